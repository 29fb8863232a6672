# Run by cpack once it has made the package (CPACK_POST_BUILD_SCRIPTS). The members of a .deb, an
# ar archive, take the modes of the files cpack made them from, which the packager's umask
# decides: each member's mode is set to 100644, as dpkg-deb gives it, so that the package is the
# same bytes whoever makes it. An ar archive: "!<arch>\n", then each member's 60-byte header
# (its mode in octal at byte 40, 8 bytes; its size in decimal at byte 48, 10 bytes) and its
# bytes, padded to an even length.
set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/deb-member-mode")
file(WRITE "${mode_file}" "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" size)
  set(offset 8)
  while(offset LESS size)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_offset "${offset} + 40")
    execute_process(
      COMMAND dd "of=${package}" bs=1 "seek=${mode_offset}" count=8 conv=notrunc status=none
      INPUT_FILE "${mode_file}"
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${package}: the mode of the member at byte ${offset} cannot be set")
    endif()
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
file(REMOVE "${mode_file}")
