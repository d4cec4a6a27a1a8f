# tests of the three-column menu
add_executable(tonvera_column_menu_test
    ${CMAKE_CURRENT_LIST_DIR}/column_menu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/column_menu_fixture.h
)
set_target_properties(tonvera_column_menu_test PROPERTIES AUTOMOC ON)
target_link_libraries(tonvera_column_menu_test PRIVATE tonvera_column_menu Qt6::Test)
add_test(NAME column_menu COMMAND tonvera_column_menu_test)
set_tests_properties(column_menu PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# For looking at the menu by eye (not a test): tonvera_column_menu_demo [--shot file.png]
add_executable(tonvera_column_menu_demo
    ${CMAKE_CURRENT_LIST_DIR}/column_menu_demo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/column_menu_fixture.h
)
target_link_libraries(tonvera_column_menu_demo PRIVATE tonvera_column_menu)
