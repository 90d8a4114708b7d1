# The warnings every target of ours is built with, as a target to link.
# -DCMAKE_COMPILE_WARNING_AS_ERROR=ON makes them errors.
add_library(zv71_warnings INTERFACE)
target_compile_options(zv71_warnings INTERFACE -Wall -Wextra -Wpedantic)

# g++ 12 takes some string concatenations inside libstdc++ for overlapping
# copies once it inlines them (GCC bugs 105329 and 105651, false positives
# of that release): in the tests that build many strings, at -O2 or -O3.
# g++ 14 does not. The targets where it is seen are built without the
# warning; the rest keep it.
function(zv71_quiet_false_restrict)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    foreach(target IN LISTS ARGN)
      if(TARGET ${target})
        target_compile_options(${target} PRIVATE -Wno-restrict)
      endif()
    endforeach()
  endif()
endfunction()
