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
set(TONVERA_MAN_PAGES tonvera.1 tonvera-sheet.1)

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

# Debian ships manual pages gzipped. -n leaves the name and time stamp out of the archive so
# that two builds of the same page give the same bytes.
find_program(TONVERA_GZIP gzip)
set(_tonvera_man_installed)
foreach(_page IN LISTS TONVERA_MAN_PAGES)
    if(TONVERA_GZIP)
        set(_gz ${PROJECT_BINARY_DIR}/man/${_page}.gz)
        add_custom_command(
            OUTPUT ${_gz}
            COMMAND ${CMAKE_COMMAND} -E copy ${_tonvera_data}/${_page} ${PROJECT_BINARY_DIR}/man/${_page}
            COMMAND ${TONVERA_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/man/${_page}
            DEPENDS ${_tonvera_data}/${_page}
            COMMENT "Compressing the manual page ${_page}"
            VERBATIM)
        list(APPEND _tonvera_man_installed ${_gz})
    else()
        list(APPEND _tonvera_man_installed ${_tonvera_data}/${_page})
    endif()
endforeach()
add_custom_target(tonvera-man-pages ALL DEPENDS ${_tonvera_man_installed})
install(FILES ${_tonvera_man_installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package is named tonvera, and Debian looks for the licence of a package in
# /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tonvera
        RENAME copyright)

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
