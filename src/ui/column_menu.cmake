# the three-column drop-down menu
add_library(tonvera_column_menu STATIC
    ${CMAKE_CURRENT_LIST_DIR}/column_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/column_menu.h
)
set_target_properties(tonvera_column_menu PROPERTIES AUTOMOC ON)
target_include_directories(tonvera_column_menu PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(tonvera_column_menu PUBLIC Qt6::Widgets)
