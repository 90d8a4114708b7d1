# Debian's riscv64 (scripts/check-architectures.sh riscv64).
set(ZV71_CROSS_DEBIAN_ARCH riscv64)
set(ZV71_CROSS_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
