kest_public_headers(KestTimeEdit.h KestStackedWidget.h)
target_sources(KestWidget PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/kesttimeedit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keststackedwidget.cpp)
