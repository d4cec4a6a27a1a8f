# The real program started and quit under valgrind in a private X server. Not in the sanitizer
# build: valgrind and AddressSanitizer do not run together.
if(NOT TONVERA_SANITIZE)
    add_test(NAME ui.valgrind_start_quit
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/valgrind_start_quit.sh $<TARGET_FILE:tonvera>
                     ${CMAKE_CURRENT_SOURCE_DIR}/valgrind.supp)
    set_tests_properties(ui.valgrind_start_quit PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()
