# Export and printing through the real commands, with the dialogs answered by the tests.
add_executable(export_test export_test.cpp command_fixture.h)
set_target_properties(export_test PROPERTIES AUTOMOC ON)
target_link_libraries(export_test PRIVATE tonvera_window Qt6::Test)
# Folder permissions do not bind root, so as root the test runs as an unprivileged user; it is
# given a small file system of its own to fill.
add_test(NAME ui.export
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/small_fs.sh ${CMAKE_CURRENT_SOURCE_DIR}/run_unprivileged.sh
                 $<TARGET_FILE:export_test>)
set_tests_properties(ui.export PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=/tmp;XDG_RUNTIME_DIR=")

add_executable(print_test print_test.cpp command_fixture.h pdf_text.h)
set_target_properties(print_test PROPERTIES AUTOMOC ON)
target_link_libraries(print_test PRIVATE tonvera_window Qt6::Test)
add_test(NAME ui.print COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/small_fs.sh $<TARGET_FILE:print_test>)
set_tests_properties(ui.print PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
