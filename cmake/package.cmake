# The Debian package: `cpack -G DEB` in the build folder (or the `package` target) packs what
# `cmake --install` installs, under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tonvera)
set(CPACK_PACKAGE_VENDOR "Zespół Tonvera")
set(CPACK_PACKAGE_CONTACT "${TONVERA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shows where the notes of a scale lie on the guitar neck")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build is RelWithDebInfo; the package carries the programs without their debug sections.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME tonvera)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TONVERA_MAINTAINER}")
# A Debian revision makes it a non-native package, whose changelog.Debian.gz is its own history
# beside the upstream changelog.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TONVERA_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack adds the summary above this as the first line of the Description field. Debian's
# tools show the description in 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tonvera shows where the notes of a chosen scale in a chosen key lie on
the neck of a six-string guitar in standard tuning, frets 0 to 12, over
a picture of the neck. It knows 62 scales; clicking a note on the neck
makes it the key. The scale can be printed or exported as a plain-text
scale sheet with a tablature.
.
The package also holds tonvera-sheet, which prints the same sheet on the
command line, draws the scale as an SVG neck diagram for print and the
web, finds the scales that hold a set of notes, and plays a scale as a
MIDI file or, through FluidSynth, as a WAV file. The user interface is in
Polish.")
# Depends is worked out by dpkg-shlibdeps from the libraries the programs link, so it follows
# the Qt and libc the package was built against; to that come what the window reads at run time
# without linking it: the stand-in for its designed font and Qt's Polish texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# tonvera-sheet --svg writes SVG; rsvg-convert is what its manual page uses for PDF and PNG.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS librsvg2-bin)
# Without Qt's Wayland platform plugin a Wayland desktop runs the window through Xwayland. Debian's
# Qt 6 programs recommend it rather than depend on it (the window still runs on X11 without it),
# and apt installs what a package recommends.
# tonvera-sheet --wav plays through libfluidsynth3, which it opens only then instead of linking
# it (linked, it and the sixty libraries it needs were loaded at every run), so dpkg-shlibdeps
# does not see it; its version is the one dpkg-shlibdeps asked for while it was linked, the
# oldest whose symbols file has every function opened. It plays with any General MIDI
# SoundFont: the small timgm6mb first; sf2-soundfont-gm is the virtual package of the others
# (fluid-soundfont-gm, ...). Without either, only --wav fails, with a line that says what to
# install, so both are recommended rather than needed.
# Tonvera Arkusze opens librsvg and cairo when it exports or prints a page, and libpulse-simple
# when it plays a scale; without them only that command fails, naming the package.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, libfluidsynth3 (>= 2.0.5), timgm6mb-soundfont | sf2-soundfont-gm, librsvg2-2, libcairo2, libpulse0")
# The window opens libcups when it checks a print job instead of linking it (it is heavy to load
# at every start), so dpkg-shlibdeps does not see it either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2 (>= 2.1.0), qt6-translations-l10n (>= 6.4.2), libcups2 (>= 2.4.2)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# `package_source` must not sweep up build folders or the repository itself.
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/" "/out/")

include(CPack)
