# Debian's i386 (scripts/check-architectures.sh i386).
set(ZV71_CROSS_DEBIAN_ARCH i386)
set(ZV71_CROSS_TRIPLET i686-linux-gnu)
set(ZV71_CROSS_MULTIARCH i386-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
# The launcher runs i386 programs on the host's own processor.
set(ZV71_CROSS_RUNS_NATIVELY ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
