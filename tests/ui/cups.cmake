# Printing through a real CUPS queue: cups_print.sh starts a private cupsd with a PDF file queue
# and runs cups_print_test against it. Serial, since it runs a daemon and waits for its job.
add_executable(cups_print_test cups_print_test.cpp command_fixture.h pdf_text.h)
set_target_properties(cups_print_test PROPERTIES AUTOMOC ON)
target_link_libraries(cups_print_test PRIVATE tonvera_window Qt6::Test)
add_test(NAME ui.print_cups
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cups_print.sh $<TARGET_FILE:cups_print_test>
                 ${CMAKE_CURRENT_SOURCE_DIR}/cups_print.ppd)
set_tests_properties(ui.print_cups PROPERTIES
                     ENVIRONMENT QT_QPA_PLATFORM=offscreen
                     TIMEOUT 120
                     RUN_SERIAL TRUE)
