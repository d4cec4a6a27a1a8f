# The main window on the offscreen platform.
add_executable(window_test window_test.cpp)
set_target_properties(window_test PROPERTIES AUTOMOC ON)
target_link_libraries(window_test PRIVATE tonvera_window Qt6::Test)
add_test(NAME ui.window COMMAND window_test)
set_tests_properties(ui.window PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The desktop's own save dialog, started as the program starts it.
add_executable(desktop_dialogs_test desktop_dialogs_test.cpp)
set_target_properties(desktop_dialogs_test PROPERTIES AUTOMOC ON)
target_link_libraries(desktop_dialogs_test PRIVATE tonvera_window Qt6::Test)
add_test(NAME ui.desktop_dialogs COMMAND desktop_dialogs_test)
set_tests_properties(ui.desktop_dialogs PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C;LC_ALL=C;LANGUAGE=;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/desktop_dialogs_config")

# The real program under openbox in a private X server, as the window manager sees it.
add_test(NAME ui.window_manager
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window_manager.sh $<TARGET_FILE:tonvera>)
set_tests_properties(ui.window_manager PROPERTIES TIMEOUT 120
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp")
