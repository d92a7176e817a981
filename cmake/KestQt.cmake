# Picks the Qt the build uses and the names that keep a Qt 6 install apart from a Qt 5 one.
#   KEST_QT_MAJOR_VERSION  cache: 5 or 6; empty takes Qt 6 when it is installed, else Qt 5
# Sets: KEST_QT (Qt5 or Qt6, the prefix of Qt's targets), KEST_QT_MIN_VERSION,
#       KEST_NAME (KestWidget or KestWidgetQt6: library, CMake package, pkg-config
#       module and header folder).
include_guard(GLOBAL)

set(KEST_QT_MAJOR_VERSION "" CACHE STRING
    "Qt major version to build against (5 or 6); empty takes Qt 6 when installed, else Qt 5")
set_property(CACHE KEST_QT_MAJOR_VERSION PROPERTY STRINGS "" 5 6)

# A build folder configured before the choice existed stays on the Qt 5 it was made with.
if(NOT KEST_QT_MAJOR_VERSION AND NOT QT_DIR AND Qt5_DIR)
    set(KEST_QT_MAJOR_VERSION 5 CACHE STRING "" FORCE)
endif()

if(KEST_QT_MAJOR_VERSION)
    if(NOT KEST_QT_MAJOR_VERSION MATCHES "^[56]$")
        message(FATAL_ERROR "KEST_QT_MAJOR_VERSION must be 5 or 6, not '${KEST_QT_MAJOR_VERSION}'")
    endif()
    # A cached QT_DIR of the other Qt would win over the names below.
    if(QT_DIR AND NOT QT_DIR MATCHES "Qt${KEST_QT_MAJOR_VERSION}")
        unset(QT_DIR CACHE)
    endif()
    find_package(QT NAMES Qt${KEST_QT_MAJOR_VERSION} REQUIRED COMPONENTS Core)
else()
    find_package(QT NAMES Qt6 Qt5 REQUIRED COMPONENTS Core)
endif()

set(KEST_QT Qt${QT_VERSION_MAJOR})
if(QT_VERSION_MAJOR EQUAL 5)
    set(KEST_QT_MIN_VERSION 5.15)
    set(KEST_NAME KestWidget)
else()
    set(KEST_QT_MIN_VERSION 6.4)
    set(KEST_NAME KestWidgetQt${QT_VERSION_MAJOR})
endif()
