# Draws the example neck diagrams and the worksheet of the README into docs/: tonvera-sheet for
# each, then rsvg-convert to PNG. Run by the `diagrams` target with SHEET, RSVG, WORK and DOCS set.
if(NOT RSVG)
    message(FATAL_ERROR "rsvg-convert is missing (package librsvg2-bin; run tools/install-deps)")
endif()

# Picture name, then tonvera-sheet's arguments.
set(examples
    "diagram|--svg|Dorycka|A"
    "diagram-left-intervals|--svg|--left-handed|--labels|intervals|--frets|15|Dorycka|A"
    "diagram-seven-string|--svg|--frets|24|--tuning|B,E,A,D,G,B,E|Pentatoniczna moll|E"
    "diagram-dadgad|--svg|--tuning|D,A,D,G,A,D|--frets|17|Pentatoniczna dur|D"
    "diagram-lydian-spelled|--svg|Lidyjska|F#"
    "diagram-polish|--svg|--names|polish|Dorycka|Es"
    "diagram-box|--svg|--frets|5..9|Pentatoniczna moll|A"
    "diagram-three-per-string|--svg|--three-per-string|1|--labels|intervals|Jońska|G"
    "diagram-vertical|--svg|--vertical|--frets|0..7|Jońska|G"
    "diagram-chord|--svg|--chord|27|Jońska|C"
    "chord-box-dm7|--chord-box|Dm7|--frets|5..8"
    "position-chords|--worksheet|${DOCS}/akordy-pozycji.tonvera"
    "worksheet|--page|a4|--title|Skale kościelne|Jońska|A|Dorycka|A|Frygijska|A|Lidyjska|A"
    "worksheet-file|--worksheet|${DOCS}/lekcja.tonvera"
)
file(MAKE_DIRECTORY ${WORK})
foreach(example IN LISTS examples)
    string(REPLACE "|" ";" words "${example}")
    list(POP_FRONT words name)
    execute_process(COMMAND ${SHEET} ${words}
                    OUTPUT_FILE ${WORK}/${name}.svg RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "tonvera-sheet ${words} failed: ${status}")
    endif()
    # One and a half times the drawing's size, sharp on high-density screens too.
    execute_process(COMMAND ${RSVG} --zoom 1.5 -o ${DOCS}/${name}.png ${WORK}/${name}.svg
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "rsvg-convert ${name}.svg failed: ${status}")
    endif()
    message(STATUS "${DOCS}/${name}.png")
endforeach()
