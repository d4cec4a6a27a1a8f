# The main window on the offscreen platform.
add_executable(window_test window_test.cpp)
set_target_properties(window_test PROPERTIES AUTOMOC ON)
target_link_libraries(window_test PRIVATE tonvera_window Qt6::Test)
add_test(NAME ui.window COMMAND window_test)
set_tests_properties(ui.window PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The program started without a display, or asked only for its help or version.
add_test(NAME ui.program_start
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/program_start.sh $<TARGET_FILE:tonvera>
                 ${PROJECT_VERSION})
