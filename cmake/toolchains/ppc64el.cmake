# Debian's ppc64el (scripts/check-architectures.sh ppc64el).
set(ZV71_CROSS_DEBIAN_ARCH ppc64el)
set(ZV71_CROSS_TRIPLET powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
