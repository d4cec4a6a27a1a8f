# What `cmake --install` adds next to the two programs: the desktop entry, the AppStream
# metainfo, the icon in every size the project draws and as SVG, the manual pages and the
# licence.
# Included from the top-level CMakeLists.txt once every target exists.

# Desktop environments and software centres match the desktop entry, the metainfo and the
# icon by this one name, so every installed data file carries it.
set(TONVERA_APP_ID io.github.tonvera.Tonvera)
# The sizes tools/neckart draws (assets/icon-<N>.png, N x N pixels); the hicolor theme
# requires 48, and desktops look for 16, 24 and 32 in menus and panels.
set(TONVERA_ICON_SIZES 16 24 32 48 64 128 256)
set(TONVERA_MAN_PAGES tonvera.1 tonvera-sheet.1 tonvera-arkusze.1)

set(_tonvera_data ${PROJECT_SOURCE_DIR}/data)

install(FILES ${_tonvera_data}/${TONVERA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_tonvera_data}/${TONVERA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(_size IN LISTS TONVERA_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            RENAME ${TONVERA_APP_ID}.png)
endforeach()
# The same close-up, for any other size a desktop wants.
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TONVERA_APP_ID}.svg)

# Debian ships manual pages and changelogs gzipped. -n leaves the name and time stamp out of
# the archive so that two builds of the same file give the same bytes. Without gzip the files
# install as they are.
find_program(TONVERA_GZIP gzip)
function(tonvera_gzipped source name out_var)
    if(NOT TONVERA_GZIP)
        set(${out_var} ${source} PARENT_SCOPE)
        return()
    endif()
    set(_plain ${PROJECT_BINARY_DIR}/gz/${name})
    add_custom_command(
        OUTPUT ${_plain}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${_plain}
        COMMAND ${TONVERA_GZIP} -9 -n -f ${_plain}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    set(${out_var} ${_plain}.gz PARENT_SCOPE)
endfunction()

set(_tonvera_man_installed)
foreach(_page IN LISTS TONVERA_MAN_PAGES)
    tonvera_gzipped(${_tonvera_data}/${_page} ${_page} _gz)
    list(APPEND _tonvera_man_installed ${_gz})
endforeach()
install(FILES ${_tonvera_man_installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The upstream changelog and the package's own. The package's names the version it is built as.
set(TONVERA_DEB_RELEASE 1)
set(TONVERA_DEB_VERSION ${PROJECT_VERSION}-${TONVERA_DEB_RELEASE})
set(TONVERA_MAINTAINER "Zespół Tonvera <kontakt@tonvera.example>")
configure_file(${_tonvera_data}/changelog.Debian.in ${PROJECT_BINARY_DIR}/changelog.Debian @ONLY)
tonvera_gzipped(${_tonvera_data}/changelog changelog _changelog)
tonvera_gzipped(${PROJECT_BINARY_DIR}/changelog.Debian changelog.Debian _changelog_debian)
add_custom_target(tonvera-doc-files ALL
    DEPENDS ${_tonvera_man_installed} ${_changelog} ${_changelog_debian})
install(FILES ${_changelog} ${_changelog_debian} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tonvera)

# The Debian package is named tonvera, and Debian looks for the licence of a package in
# /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tonvera
        RENAME copyright)

# What lintian is told to leave alone, each with its reason in the file.
install(FILES ${_tonvera_data}/tonvera.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME tonvera)

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
