# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (GCC, posix thread model: the
# default win32 model has no std::thread). Used by scripts/build-windows for Qt, GoogleTest,
# libpng and VIREO alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VIREO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VIREO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VIREO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VIREO_MINGW_TRIPLE}-windres)
# Libraries and headers come from the mingw root and the prefixes named in CMAKE_PREFIX_PATH
# (the cross-built Qt, GoogleTest and libpng), never from the Linux system; programs (moc, rcc)
# from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VIREO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
