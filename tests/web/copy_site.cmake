# SPDX-License-Identifier: MIT
# Copies the site into the test site, all but the game's module, which the
# test site has in its test build.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
foreach(file IN LISTS files)
  if(NOT file MATCHES "^pyonk\\.(js|wasm)$")
    configure_file(${SITE}/${file} ${TEST_SITE}/${file} COPYONLY)
  endif()
endforeach()
