kest_public_headers(KestSpinBox.h KestDoubleSpinBox.h)
target_sources(KestWidget PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/kestspinbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestdoublespinbox.cpp)
