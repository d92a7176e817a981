kest_add_test(tst_kestlabel ${CMAKE_CURRENT_LIST_DIR}/tst_kestlabel.cpp)
kest_add_test(tst_kestlineedit ${CMAKE_CURRENT_LIST_DIR}/tst_kestlineedit.cpp)
kest_add_test(tst_kestcombobox ${CMAKE_CURRENT_LIST_DIR}/tst_kestcombobox.cpp)
kest_add_test(tst_hugeinputs ${CMAKE_CURRENT_LIST_DIR}/tst_hugeinputs.cpp)
