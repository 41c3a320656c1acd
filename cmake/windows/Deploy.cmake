# The DLLs the Windows programs load, copied beside them in the build folder (so the tests and
# the programs run there under Wine) and installed beside them: Qt's, its platform, style and
# image-format plugins, and the compiler's runtime that Qt and the programs link.
# Qt is shared so that a user can replace its DLLs with a build of their own (LGPL).
# Each is staged once, stripped of its symbols, in <build>/windows-dlls.
get_filename_component(VIREO_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
set(VIREO_QT_DLLS Qt6Core Qt6Gui Qt6Widgets)
set(VIREO_QT_PLUGINS platforms/qwindows styles/qwindowsvistastyle imageformats/qico)
# For the tests only: Qt Test and the offscreen platform.
set(VIREO_QT_TEST_DLLS Qt6Test)
set(VIREO_QT_TEST_PLUGINS platforms/qoffscreen)

set(VIREO_STAGED_DLLS ${CMAKE_BINARY_DIR}/windows-dlls)
# stage(<source> <subfolder> <out-var>): the stripped copy's path.
function(vireo_stage_dll source subfolder out)
    get_filename_component(name ${source} NAME)
    set(staged ${VIREO_STAGED_DLLS}/${subfolder}/${name})
    if(NOT EXISTS ${staged} OR ${source} IS_NEWER_THAN ${staged})
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "${source} is missing")
        endif()
        file(MAKE_DIRECTORY ${VIREO_STAGED_DLLS}/${subfolder})
        execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${staged} ${source} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(${out} ${staged} PARENT_SCOPE)
endfunction()

set(VIREO_SHIPPED_DLLS)
set(VIREO_TEST_ONLY_DLLS)
foreach(dll ${VIREO_QT_DLLS})
    vireo_stage_dll(${VIREO_QT_PREFIX}/bin/${dll}.dll . staged)
    list(APPEND VIREO_SHIPPED_DLLS ${staged})
endforeach()
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
        set(dll_path /usr/${VIREO_MINGW_TRIPLE}/lib/${dll})
    endif()
    vireo_stage_dll(${dll_path} . staged)
    list(APPEND VIREO_SHIPPED_DLLS ${staged})
endforeach()
foreach(plugin ${VIREO_QT_PLUGINS})
    get_filename_component(plugin_dir ${plugin} DIRECTORY)
    vireo_stage_dll(${VIREO_QT_PREFIX}/plugins/${plugin}.dll ${plugin_dir} staged)
endforeach()
foreach(dll ${VIREO_QT_TEST_DLLS})
    vireo_stage_dll(${VIREO_QT_PREFIX}/bin/${dll}.dll test staged)
    list(APPEND VIREO_TEST_ONLY_DLLS ${staged})
endforeach()
foreach(plugin ${VIREO_QT_TEST_PLUGINS})
    get_filename_component(plugin_dir ${plugin} DIRECTORY)
    vireo_stage_dll(${VIREO_QT_PREFIX}/plugins/${plugin}.dll test-${plugin_dir} staged)
endforeach()

add_custom_target(windows_dlls ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VIREO_SHIPPED_DLLS} ${VIREO_TEST_ONLY_DLLS} ${VIREO_BIN_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VIREO_STAGED_DLLS}/platforms ${VIREO_BIN_DIR}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VIREO_STAGED_DLLS}/test-platforms ${VIREO_BIN_DIR}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VIREO_STAGED_DLLS}/styles ${VIREO_BIN_DIR}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VIREO_STAGED_DLLS}/imageformats ${VIREO_BIN_DIR}/imageformats
    COMMENT "Copying Qt and the runtime beside the programs")
add_dependencies(vireo windows_dlls)
add_dependencies(vireo-cli windows_dlls)
