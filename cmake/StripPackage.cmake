# Run by CPack on the staged files before it packs them: strips the
# programs as Debian's dh_strip does.
# A cross build names the target's strip.
if(CPACK_ZV71_STRIP)
  set(ZV71_STRIP "${CPACK_ZV71_STRIP}")
else()
  find_program(ZV71_STRIP NAMES strip REQUIRED)
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(
      COMMAND "${ZV71_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded "${file}"
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "strip failed on ${file}")
    endif()
  endif()
endforeach()
