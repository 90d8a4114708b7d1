# Debian's armhf (scripts/check-architectures.sh armhf).
set(ZV71_CROSS_DEBIAN_ARCH armhf)
set(ZV71_CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
