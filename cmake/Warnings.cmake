# The warnings every target of ours is built with, as a target to link.
# -DCMAKE_COMPILE_WARNING_AS_ERROR=ON makes them errors.
add_library(zv71_warnings INTERFACE)
target_compile_options(zv71_warnings INTERFACE -Wall -Wextra -Wpedantic)
# g++ 12 at -O3 reports string concatenation inside libstdc++ as overlapping
# copies (a false positive of that release), so Release builds stay quiet.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zv71_warnings INTERFACE -Wno-restrict)
endif()
