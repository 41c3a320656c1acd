# What `cmake --install` lays out for Windows, and the packages cpack builds from it
# (`cpack -G "ZIP;NSIS"`, scripts/build-windows): one folder that runs as it is.
#   vireo.exe, vireo-cli.exe, Qt's and the compiler runtime's DLLs
#   platforms/, styles/, imageformats/   Qt's plugins
#   language.dat, lang/, presets, images, firmware/   the data, found beside the executable
#   licenses/                            the licences of Qt, its bundled libraries and the runtime
#   README.txt                           where settings and backups go, the driver, the latency
set(VIREO_WINDOWS_ROOT .)

install(TARGETS vireo vireo-cli RUNTIME DESTINATION ${VIREO_WINDOWS_ROOT})
install(FILES ${VIREO_SHIPPED_DLLS} DESTINATION ${VIREO_WINDOWS_ROOT})
foreach(plugin_dir platforms styles imageformats)
    install(DIRECTORY ${VIREO_STAGED_DLLS}/${plugin_dir} DESTINATION ${VIREO_WINDOWS_ROOT})
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${VIREO_WINDOWS_ROOT}
        PATTERN "*.py" EXCLUDE
        PATTERN "icons" EXCLUDE
        PATTERN "linux" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/docs/windows/README.txt DESTINATION ${VIREO_WINDOWS_ROOT})
# The user guide's pictures are taken of the window by a Linux build (they cannot be taken in a
# cross build): those of the Linux build of this tree, which CI makes first.
set(VIREO_GUIDE_PICTURES_DIR ${CMAKE_SOURCE_DIR}/build/bin/guide CACHE PATH "bin/guide of a Linux build of VIREO")
if(EXISTS ${VIREO_GUIDE_PICTURES_DIR}/en/images/control.png)
    install(DIRECTORY ${VIREO_GUIDE_PICTURES_DIR}/ DESTINATION ${VIREO_WINDOWS_ROOT}/guide
            FILES_MATCHING PATTERN "*.png")
else()
    message(WARNING "No pictures for the user guide in ${VIREO_GUIDE_PICTURES_DIR}: build on Linux first")
endif()
install(DIRECTORY ${VIREO_QT_PREFIX}/licenses/ DESTINATION licenses/Qt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright DESTINATION licenses RENAME mingw-w64-winpthreads.txt)
if(EXISTS "${VIREO_PNG_LICENSE}")
    install(FILES ${VIREO_PNG_LICENSE} DESTINATION licenses RENAME libpng.txt)
endif()

# --- Packages: vireo-<version>-windows-x64.zip and vireo-<version>-windows-x64-setup.exe.
set(CPACK_PACKAGE_NAME VIREO)
set(CPACK_PACKAGE_VENDOR "The VIREO project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration tool for the KALM07 flybarless gyro unit")
set(CPACK_PACKAGE_FILE_NAME vireo-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY VIREO)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY VIREO)
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_STRIP_FILES ON)
# NSIS: our own template (cmake/windows/NSIS.template.in): a per-user install into
# %LOCALAPPDATA%\Programs\VIREO without administrator rights, a Start-menu entry, an
# uninstaller; an upgrade removes the old program files first and never touches the user's
# settings (%APPDATA%\vireo) or backups (%LOCALAPPDATA%\vireo).
set(CPACK_NSIS_PACKAGE_NAME "VIREO ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "VIREO")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MUI_ICON ${VIREO_ICO})
set(CPACK_NSIS_MUI_UNIICON ${VIREO_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME vireo.exe)
set(CPACK_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake/windows)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/windows/CPackOptions.cmake)
include(CPack)
