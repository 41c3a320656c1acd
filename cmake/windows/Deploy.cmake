# The DLLs the Windows programs load, copied beside them in the build folder (so the tests and
# the programs run there under Wine) and installed beside them: Qt's, its platform, style and
# image-format plugins, and the compiler's runtime that Qt and the programs link.
# Qt is shared so that a user can replace its DLLs with a build of their own (LGPL).
get_filename_component(VIREO_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
set(VIREO_QT_DLLS Qt6Core Qt6Gui Qt6Widgets)
if(BUILD_TESTING)
    list(APPEND VIREO_QT_DLLS Qt6Test)
endif()
set(VIREO_QT_PLUGINS platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle imageformats/qico)

set(VIREO_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
        find_file(dll_path_${dll} ${dll} PATHS /usr/${VIREO_MINGW_TRIPLE}/lib /usr/${VIREO_MINGW_TRIPLE}/bin NO_DEFAULT_PATH)
        set(dll_path ${dll_path_${dll}})
    endif()
    if(NOT EXISTS "${dll_path}")
        message(FATAL_ERROR "The compiler's runtime ${dll} was not found")
    endif()
    list(APPEND VIREO_RUNTIME_DLLS ${dll_path})
endforeach()

set(VIREO_DEPLOY_COMMANDS)
foreach(dll ${VIREO_QT_DLLS})
    list(APPEND VIREO_DEPLOY_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy_if_different
         ${VIREO_QT_PREFIX}/bin/${dll}.dll ${VIREO_BIN_DIR})
endforeach()
foreach(plugin ${VIREO_QT_PLUGINS})
    get_filename_component(plugin_dir ${plugin} DIRECTORY)
    list(APPEND VIREO_DEPLOY_COMMANDS
         COMMAND ${CMAKE_COMMAND} -E make_directory ${VIREO_BIN_DIR}/${plugin_dir}
         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VIREO_QT_PREFIX}/plugins/${plugin}.dll
                 ${VIREO_BIN_DIR}/${plugin_dir})
endforeach()
list(APPEND VIREO_DEPLOY_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VIREO_RUNTIME_DLLS} ${VIREO_BIN_DIR})
add_custom_target(windows_dlls ALL ${VIREO_DEPLOY_COMMANDS} COMMENT "Copying Qt and the runtime beside the programs")
add_dependencies(vireo windows_dlls)
add_dependencies(vireo-cli windows_dlls)
