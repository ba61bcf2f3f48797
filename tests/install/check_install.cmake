cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix and checks what a user gets: the program, its helper, the
# command-line export, a menu entry that starts it with its icons, the software centre's entry,
# manual pages, the handbook, licence and changelog, and nothing of the build besides.
#   cmake -DBUILD=<build folder> -DSOURCE=<source folder> -DPREFIX=<empty folder> -DLIBEXEC=<libexec dir>
#         -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(expected
    bin/VindelV40
    bin/vindel-export
    ${LIBEXEC}/vindel/vindel-mdb-import
    share/applications/de.vindel.VindelV40.desktop
    share/metainfo/de.vindel.VindelV40.metainfo.xml
    share/icons/hicolor/scalable/apps/vindel.svg
    share/man/man1/VindelV40.1.gz
    share/man/man1/vindel-export.1.gz
    share/doc/vindel/changelog.gz
    share/doc/vindel/copyright)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/vindel.png)
endforeach()
# The handbook, every page and picture of it.
file(GLOB_RECURSE handbook RELATIVE "${SOURCE}/docs" "${SOURCE}/docs/handbuch/*")
foreach(f ${handbook})
  list(APPEND expected share/doc/vindel/${f})
endforeach()
foreach(f ${expected})
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
foreach(f bin/VindelV40 bin/vindel-export ${LIBEXEC}/vindel/vindel-mdb-import)
  execute_process(COMMAND test -x "${PREFIX}/${f}" RESULT_VARIABLE notExecutable)
  if(notExecutable)
    message(FATAL_ERROR "not executable: ${f}")
  endif()
endforeach()

# Nothing else: no tests, benchmarks or tools, and no build-folder marker (which would make the
# installed program keep its data in /usr/bin).
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed files differ:\n  got ${installed}\n  expected ${expected}")
endif()

file(STRINGS "${PREFIX}/share/applications/de.vindel.VindelV40.desktop" entry)
foreach(line "Type=Application" "Exec=VindelV40" "Icon=vindel" "Name=Pflanzen-Datenbank")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "de.vindel.VindelV40.desktop lacks ${line}")
  endif()
endforeach()
# The software centre's entry names the same menu entry.
file(READ "${PREFIX}/share/metainfo/de.vindel.VindelV40.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">de.vindel.VindelV40.desktop</launchable>")
  message(FATAL_ERROR "the metainfo does not launch de.vindel.VindelV40.desktop")
endif()
message(STATUS "installed as expected into ${PREFIX}")
file(REMOVE_RECURSE "${PREFIX}")
