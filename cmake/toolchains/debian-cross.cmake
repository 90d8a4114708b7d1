# A cross build with Debian's cross compiler for ZV71_CROSS_TRIPLET (each
# architecture's file here names it, and ZV71_CROSS_MULTIARCH where its
# libraries' folder is named otherwise), against ZV71_CROSS_ROOT: an
# unpacked root of that architecture's packages, as
# scripts/check-architectures.sh makes it. The compiler's own C and C++ libraries come first; the root adds
# the rest. Programs of the target run through ZV71_CROSS_LAUNCHER, which is
# how CTest, test discovery and custom commands start them.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm64.cmake \
#         -DZV71_CROSS_ROOT=/path/to/root -DZV71_CROSS_LAUNCHER=/path/to/run ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ZV71_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZV71_CROSS_TRIPLET}-g++)
# The folder of the target's libraries, where it is not named as the compiler is.
if(NOT ZV71_CROSS_MULTIARCH)
  set(ZV71_CROSS_MULTIARCH ${ZV71_CROSS_TRIPLET})
endif()
set(CMAKE_LIBRARY_ARCHITECTURE ${ZV71_CROSS_MULTIARCH})

# try_compile reads this file again in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZV71_CROSS_ROOT ZV71_CROSS_LAUNCHER)
foreach(setting IN ITEMS ZV71_CROSS_ROOT ZV71_CROSS_LAUNCHER)
  if(NOT ${setting} OR NOT EXISTS "${${setting}}")
    message(FATAL_ERROR "${setting} must name an existing path (now '${${setting}}')")
  endif()
endforeach()

set(CMAKE_SYSROOT "${ZV71_CROSS_ROOT}")
# Libraries, headers and packages from the root only; programs (moc, scdoc,
# gzip) from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ZV71_CROSS_LAUNCHER}")

# Qt's build tools (moc, rcc, uic) are the host's, from its qt6-base-dev.
set(QT_HOST_PATH /usr)
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                OUTPUT_VARIABLE zv71_host_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${zv71_host_multiarch}/cmake)
# pkg-config reads the target's .pc files, their paths inside the root.
set(ENV{PKG_CONFIG_LIBDIR} "${ZV71_CROSS_ROOT}/usr/lib/${ZV71_CROSS_MULTIARCH}/pkgconfig:${ZV71_CROSS_ROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ZV71_CROSS_ROOT}")
