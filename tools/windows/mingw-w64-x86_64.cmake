# Cross compiling for 64-bit Windows with MinGW-w64. The posix thread model is
# taken on purpose: the win32 one has no std::thread or std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WIN_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WIN_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WIN_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${WIN_TRIPLE}-windres)
set(CMAKE_AR ${WIN_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${WIN_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the MinGW sysroot and the dependency cache
# (added through CMAKE_PREFIX_PATH), never from the Linux host; programs (moc,
# the host tools) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${WIN_TRIPLE})
# The dependency cache's prefixes (tools/windows/deps.sh) count as roots too.
if(WIN_DEPS_PREFIXES)
    list(APPEND CMAKE_FIND_ROOT_PATH ${WIN_DEPS_PREFIXES})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WIN_DEPS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine runs the freshly built test programs when a build step needs to.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
