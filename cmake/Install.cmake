# What `cmake --install build --prefix P` lays out, and the packages cpack builds from it:
#   P/bin/                              the programs
#   P/share/vireo/                      their data: language files, presets, images, demo firmware
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/, P/share/mime/packages/
#                                       the desktop's entries; parameter files (.gdt) open with vireo
#   P/share/man/man1/                   vireo(1), vireo-cli(1)
#   P/share/doc/vireo/                  README.md, copyright, changelog.gz
#   P/lib/udev/rules.d/                 access to the FTDI adapters for the user at the seat
# The programs find the data beside themselves first (the build folder) and then in
# ../share/vireo (see src/app/DataFolder.h).
include(GNUInstallDirs)

set(VIREO_APP_ID io.github.vireo.vireo)
set(VIREO_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/vireo)

# The programs, one line each.
install(TARGETS vireo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kalm07-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vireo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/vireo.1 ${CMAKE_SOURCE_DIR}/docs/vireo-cli.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The documents, as Debian keeps them: the changelog compressed (gzip -9n: no name, no time).
set(VIREO_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vireo)
find_program(VIREO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
                   COMMAND ${VIREO_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/docs/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
                   DEPENDS ${CMAKE_SOURCE_DIR}/docs/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${VIREO_DOC_DESTINATION})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${VIREO_DATA_DESTINATION}
        PATTERN "*.py" EXCLUDE
        PATTERN "icons" EXCLUDE
        PATTERN "linux" EXCLUDE)

# The user guide: its text came with assets/guide, its pictures are made by the build. It is
# also the package's document (share/doc/vireo/guide, a link to the same files).
install(DIRECTORY ${VIREO_BIN_DIR}/guide/ DESTINATION ${VIREO_DATA_DESTINATION}/guide FILES_MATCHING PATTERN "*.png")
install(CODE "
    set(doc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
    file(MAKE_DIRECTORY \"\${doc}\")
    file(CREATE_LINK ../../vireo/guide \"\${doc}/guide\" SYMBOLIC)
")

configure_file(${CMAKE_SOURCE_DIR}/assets/linux/${VIREO_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${VIREO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/assets/linux/${VIREO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${VIREO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/vireo-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vireo.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/vireo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Parameter files: their MIME type (*.gdt), shown with the program's logo.
install(FILES ${CMAKE_SOURCE_DIR}/assets/linux/${VIREO_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${VIREO_APP_ID}.xml)
foreach(size 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/vireo-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
            RENAME application-x-vireo-parameters.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/vireo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-vireo-parameters.svg)
# Not under CMAKE_INSTALL_LIBDIR (lib/x86_64-linux-gnu on Debian): udev reads lib/udev/rules.d.
install(FILES ${CMAKE_SOURCE_DIR}/assets/linux/60-vireo.rules DESTINATION lib/udev/rules.d)

# --- Packages: `cpack -G DEB` and `cpack -G TGZ` in the build folder.
set(CPACK_PACKAGE_NAME vireo)
set(CPACK_PACKAGE_VENDOR "The VIREO project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration tool for the KALM07 flybarless gyro unit")
# Lines of at most 79 characters: dpkg shows the extended description as it is written, each
# line indented by one blank.
set(CPACK_PACKAGE_DESCRIPTION
    "VIREO reads, edits and writes the gains and options of the KALM07 flybarless\n\
gyro unit of radio-controlled helicopters over its USB-serial (FTDI) adapter,\n\
shows its live gain status, saves and opens parameter files, resets the unit\n\
to helicopter presets and updates its firmware. vireo-cli does the same from a\n\
terminal; the unit simulator kalm07-sim lets one try both without a unit.")
set(CPACK_PACKAGE_CONTACT "The VIREO project <vireo@example.org>")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The libraries the programs link, from the binaries (dpkg-shlibdeps, from dpkg-dev) ...
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ... and what they load without linking it: Qt's X11/Wayland platform plugins, and the
# Japanese font the default language's captions are drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
include(CPack)
