# SPDX-License-Identifier: MIT
# Installs what tests/web/package-lock.json pins into DIR/node_modules with
# npm ci, in the build tree so that the source tree stays as git has it; does
# nothing when DIR already holds that very lockfile's install. Scripts are
# never run: nothing that a package might download at install (a browser of
# its own, say) comes in; the tests drive Debian's browsers.
#   cmake -DNPM=npm -DSOURCE=tests/web -DDIR=build/web/tests/web/node -P npm_ci.cmake
if(NOT NPM)
  message(FATAL_ERROR "no npm to install the browser tests' puppeteer-core with: tools/setup test installs it")
endif()
foreach(name NPM SOURCE DIR)
  if(NOT ${name})
    message(FATAL_ERROR "npm_ci.cmake needs -D${name}=...")
  endif()
endforeach()

set(stamp ${DIR}/node_modules/.pyonk-installed-lock.json)
if(EXISTS ${stamp})
  file(SHA256 ${stamp} installed)
  file(SHA256 ${SOURCE}/package-lock.json wanted)
  if(installed STREQUAL wanted)
    return()
  endif()
endif()

file(MAKE_DIRECTORY ${DIR})
configure_file(${SOURCE}/package.json ${DIR}/package.json COPYONLY)
configure_file(${SOURCE}/package-lock.json ${DIR}/package-lock.json COPYONLY)
execute_process(COMMAND ${NPM} ci --ignore-scripts --no-audit --no-fund
                WORKING_DIRECTORY ${DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "npm ci in ${DIR} failed")
endif()
configure_file(${SOURCE}/package-lock.json ${stamp} COPYONLY)
