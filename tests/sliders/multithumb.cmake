foreach(name tst_kestmagnet tst_kestslider tst_kesttimelineslider tst_kestsliderhidpi tst_kestslidergroovepixels)
    kest_add_test(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
    # Mouse events through the window system, so that a press grabs the pointer as a real one does.
    target_compile_definitions(${name} PRIVATE QTEST_QPA_MOUSE_HANDLING)
endforeach()
kest_add_test(tst_kestslidermanythumbs ${CMAKE_CURRENT_LIST_DIR}/tst_kestslidermanythumbs.cpp)
