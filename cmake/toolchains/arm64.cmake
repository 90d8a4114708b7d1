# Debian's arm64 (scripts/check-architectures.sh arm64).
set(ZV71_CROSS_DEBIAN_ARCH arm64)
set(ZV71_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
