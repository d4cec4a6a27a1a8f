# Draws the example neck diagrams of the README into docs/: tonvera-sheet --svg for each, then
# rsvg-convert to PNG. Run by the `diagrams` target with SHEET, RSVG, WORK and DOCS set.
if(NOT RSVG)
    message(FATAL_ERROR "rsvg-convert is missing (package librsvg2-bin; run tools/install-deps)")
endif()

# Picture name, then tonvera-sheet's arguments after --svg.
set(examples
    "diagram|Dorycka|A"
    "diagram-left-intervals|--left-handed|--labels|intervals|--frets|15|Dorycka|A"
    "diagram-seven-string|--frets|24|--tuning|B,E,A,D,G,B,E|Pentatoniczna moll|E"
    "diagram-dadgad|--tuning|D,A,D,G,A,D|--frets|17|Pentatoniczna dur|D"
    "diagram-lydian-spelled|Lidyjska|F#"
    "diagram-polish|--names|polish|Dorycka|Es"
)
file(MAKE_DIRECTORY ${WORK})
foreach(example IN LISTS examples)
    string(REPLACE "|" ";" words "${example}")
    list(POP_FRONT words name)
    execute_process(COMMAND ${SHEET} --svg ${words}
                    OUTPUT_FILE ${WORK}/${name}.svg RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "tonvera-sheet --svg ${words} failed: ${status}")
    endif()
    # One and a half times the drawing's size, sharp on high-density screens too.
    execute_process(COMMAND ${RSVG} --zoom 1.5 -o ${DOCS}/${name}.png ${WORK}/${name}.svg
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "rsvg-convert ${name}.svg failed: ${status}")
    endif()
    message(STATUS "${DOCS}/${name}.png")
endforeach()
