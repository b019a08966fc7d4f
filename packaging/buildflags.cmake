# Debian's compiler and linker flags for a package build, as dpkg-buildflags
# gives them, with every hardening feature on: fortified functions, stack
# protector, format checks, read-only relocations bound at load time. They
# come after the build type's flags, so Debian's optimisation level (and
# DEB_BUILD_OPTIONS) win. Debug info is left out: the package ships a stripped
# executable and no debug-symbol package, so it would only slow the build.

find_program(PYONK_DPKG_BUILDFLAGS_COMMAND dpkg-buildflags REQUIRED)

function(pyonk_dpkg_buildflags kind out)
  # dpkg-buildflags maps the current directory to "." in the debug paths, so
  # it is asked from the top of the sources.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_${kind}_MAINT_STRIP=-g
            ${PYONK_DPKG_BUILDFLAGS_COMMAND} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

pyonk_dpkg_buildflags(CPPFLAGS pyonk_cppflags)
pyonk_dpkg_buildflags(CXXFLAGS pyonk_cxxflags)
pyonk_dpkg_buildflags(LDFLAGS pyonk_ldflags)
add_compile_options(${pyonk_cppflags} ${pyonk_cxxflags})
add_link_options(${pyonk_ldflags})
string(JOIN " " shown_compile ${pyonk_cppflags} ${pyonk_cxxflags})
string(JOIN " " shown_link ${pyonk_ldflags})
message(STATUS "dpkg-buildflags: compiling with ${shown_compile}, linking with ${shown_link}")
