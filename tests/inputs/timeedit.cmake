kest_add_test(tst_kesttimeedit ${CMAKE_CURRENT_LIST_DIR}/tst_kesttimeedit.cpp)
kest_add_test(tst_keststackedwidget ${CMAKE_CURRENT_LIST_DIR}/tst_keststackedwidget.cpp)
