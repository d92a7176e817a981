# Decides whether the Python bindings can be built: the PyQt flavour of the Qt
# build must be installed with its .sip files, and sip-build with it. A static
# library build has none: the module loads the shared library.
if(EXISTS /usr/bin/python3)
    set(_kest_python /usr/bin/python3)
else()
    find_program(_kest_python python3)
endif()
set(KEST_PYTHON ${_kest_python} CACHE FILEPATH "Python interpreter the bindings are built for")
set(_kest_pyqt Py${KEST_QT})
execute_process(COMMAND ${KEST_PYTHON} -c
    "import os, sipbuild, ${_kest_pyqt}.QtCore as m; assert os.path.isdir(os.path.join(os.path.dirname(m.__file__), 'bindings'))"
    RESULT_VARIABLE _kest_no_python OUTPUT_QUIET ERROR_QUIET)
if(_kest_no_python EQUAL 0 AND (NOT DEFINED BUILD_SHARED_LIBS OR BUILD_SHARED_LIBS))
    set(_kest_python_default ON)
else()
    set(_kest_python_default OFF)
endif()
option(KEST_BUILD_PYTHON "Build the ${_kest_pyqt} bindings" ${_kest_python_default})
