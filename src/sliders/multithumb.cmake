kest_public_headers(KestMagnet.h KestSliderThumb.h KestSlider.h KestTimelineSlider.h)
target_sources(KestWidget PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/kestmagnet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestsliderthumb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestslider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestslidergroove.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestslidergroove_p.h
    ${CMAKE_CURRENT_LIST_DIR}/kesttimelineslider.cpp)
