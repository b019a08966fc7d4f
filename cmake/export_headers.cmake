# SPDX-License-Identifier: MIT
# pyonk_export_headers(<target> <folder>...)
# Gives whoever links <target> the headers of the named folders of src/, and
# only those, under the names that the sources include them by
# ("scene/form.h"). Each header is linked into a folder of the target's own
# in the build tree, and that folder becomes the target's public include
# directory: a file that includes a header of a library its target does not
# link fails to compile.
function(pyonk_export_headers target)
  set(root ${PROJECT_BINARY_DIR}/exported_headers/${target})
  file(REMOVE_RECURSE ${root})
  foreach(folder IN LISTS ARGN)
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
