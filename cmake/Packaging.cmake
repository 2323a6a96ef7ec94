# What `cmake --install` puts in place, and the Debian package made from it.
#
# A plain install gets the program, its manual page, the README and the licence, and
# the completions for bash, zsh and fish (cli/CMakeLists.txt) where Debian's shells look
# for them under /usr/share, which the package takes as they are. The
# package also needs what Debian asks for (the copyright file, changelog.gz, the manual
# page compressed); those come from the component `debian`, which a plain install leaves
# out and the package takes instead of the component `manual`.

include(GNUInstallDirs)

install(TARGETS quorbel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_OBJCOPY)
  # A stripped install (and so the package) also drops the compilers' notes in .comment.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quorbel\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
install(FILES docs/quorbel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(QUORBEL_MAINTAINER "QUORBEL developers <dev@quorbel.invalid>")
set(debian_dir ${PROJECT_BINARY_DIR}/debian)

# The packaged changelog names the version it was written for; a release that bumps
# one without the other would ship a package whose changelog lies about it.
file(STRINGS docs/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^quorbel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "docs/changelog starts with \"${changelog_head}\", "
                      "not with version ${PROJECT_VERSION}")
endif()

# The copyright file in Debian's machine-readable format, with the text of LICENSE
# (from its grant onwards) as the licence paragraph: a blank before every line and a
# lone "." for an empty one.
file(READ LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" grant_at)
if(grant_at LESS 0)
  message(FATAL_ERROR "LICENSE does not hold the MIT grant")
endif()
string(SUBSTRING "${licence}" ${grant_at} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
file(CONFIGURE OUTPUT ${debian_dir}/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: quorbel
Upstream-Contact: @QUORBEL_MAINTAINER@

Files: *
Copyright: 2026 The QUORBEL developers
License: Expat

License: Expat
 @licence@
")

# Compressed without a name or a time stamp, so that the bytes depend on the text only.
find_program(QUORBEL_GZIP gzip REQUIRED)
set(compressed_docs)
foreach(doc docs/changelog docs/quorbel.1)
  get_filename_component(name ${doc} NAME)
  add_custom_command(
    OUTPUT ${debian_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${doc} ${debian_dir}/${name}
    COMMAND ${QUORBEL_GZIP} -9nf ${debian_dir}/${name}
    DEPENDS ${doc}
    VERBATIM)
  list(APPEND compressed_docs ${debian_dir}/${name}.gz)
endforeach()
add_custom_target(quorbel_debian_docs ALL DEPENDS ${compressed_docs})

install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian_dir}/quorbel.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME quorbel)
set(CPACK_PACKAGE_CONTACT "${QUORBEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "QUORBEL is a keyboard-driven calculator that runs in a text terminal as an
80 x 25 PC console. From its main menu, single keys choose one of nine
calculators: antenna element lengths, coax stub lengths, Ohm's law, electrical
power, efficiency, radio horizon, the resistor colour code both ways and
air-core coil inductance. Entries are typed in a line editor, and results are
shown rounded to two decimals.

With redirected input and output it can be driven from scripts: every byte
read is a key, and the screens are written as plain text lines. Named on the
command line, a calculation is answered without a screen, one result a line
or as JSON, with whole tables read from standard input.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
