# Debian's s390x (scripts/check-architectures.sh s390x).
set(ZV71_CROSS_DEBIAN_ARCH s390x)
set(ZV71_CROSS_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
