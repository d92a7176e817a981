kest_public_headers(KestLabel.h KestLineEdit.h KestComboBox.h)
target_sources(KestWidget PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/kestdirectionalmarks_p.h
    ${CMAKE_CURRENT_LIST_DIR}/kestelision_p.h
    ${CMAKE_CURRENT_LIST_DIR}/kestlabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestlineedit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advancedcomboview_p.h
    ${CMAKE_CURRENT_LIST_DIR}/advancedcomboview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kestcombobox.cpp)
