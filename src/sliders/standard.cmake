kest_public_headers(KestCustomSlider.h KestDoubleSlider.h KestSliderMagneticPoint.h KestSliderButton.h)
target_sources(KestWidget PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/kestfocusgatedwheel_p.h
    ${CMAKE_CURRENT_LIST_DIR}/kestfocusgatedwheel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestcustomslider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestdoubleslider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestslidermagneticpoint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestdropshadow_p.h
    ${CMAKE_CURRENT_LIST_DIR}/kestdropshadow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestsliderbutton.cpp)
if(WIN32)
    # GetClassLongW/SetClassLongW for the pop-up's drop shadow.
    target_link_libraries(KestWidget PRIVATE user32)
endif()
