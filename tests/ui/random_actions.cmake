# Random user actions against a reference model. TONVERA_SEED and TONVERA_ACTIONS override the
# fixed seed and the number of actions.
add_executable(random_actions_test random_actions_test.cpp command_fixture.h)
set_target_properties(random_actions_test PROPERTIES AUTOMOC ON)
target_link_libraries(random_actions_test PRIVATE tonvera_window Qt6::Test)
add_test(NAME ui.random_actions COMMAND random_actions_test)
set_tests_properties(ui.random_actions PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 900)
