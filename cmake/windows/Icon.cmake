# The program icon for the resource files: the drawn desktop icons in one .ico.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VIREO_ICO ${CMAKE_BINARY_DIR}/vireo.ico)
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/windows/make_ico.py ${VIREO_ICO}
                        ${CMAKE_SOURCE_DIR}/assets/icons/vireo-48.png ${CMAKE_SOURCE_DIR}/assets/icons/vireo-64.png
                        ${CMAKE_SOURCE_DIR}/assets/icons/vireo-128.png ${CMAKE_SOURCE_DIR}/assets/icons/vireo-256.png
                COMMAND_ERROR_IS_FATAL ANY)
