# The Debian package, built with `cpack` in a configured build tree: the deb
# preset's, for a package to hand out (`cmake --workflow --preset deb`).
# dpkg-shlibdeps computes the library dependencies from the executable.

set(PYONK_PACKAGE_MAINTAINER "The pyonk developers <pyonk@example.org>" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pyonk)
set(CPACK_PACKAGE_VENDOR "The pyonk developers")
set(CPACK_PACKAGE_CONTACT "${PYONK_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PYONK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: clear the polluted Earth of drifting pollutants")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Eight pollutant names drift over a picture of a polluted Earth. Move the
launcher with the mouse and fire a missile with a click or the space key:
three missiles and sixty seconds to clear all eight and make the Earth shine
again. Every text in the game is Japanese.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The control files get the permissions that dpkg expects whatever the umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The game will not start without a font that has Japanese glyphs; the faces
# that stand in for each designed family and the opener of the home page only
# make it look as designed. The tunes were rendered when the package was
# built, so playing them needs no soundfont and no synthesiser. On a Wayland
# desktop the window needs the libdecor plugin for its title bar and close
# box, and Mesa's EGL and DRI drivers to draw.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-konatu, fonts-rocknroll, fonts-mplus, xdg-utils, \
libdecor-0-plugin-1-cairo, libegl-mesa0, libgl1-mesa-dri")

# A source package holds the sources only, never build trees or the history.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/__pycache__/")

include(CPack)
