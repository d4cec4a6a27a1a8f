# The main window, its fretboard and the About dialog, and the program that shows them.
add_library(tonvera_window STATIC
    access_keys.cpp
    application.cpp
    command_dialogs.cpp
    command_errors.cpp
    desktop_fonts.cpp
    frame_placement.cpp
    neck_view.cpp
    note_button.cpp
    sheet_file.cpp
    sheet_printer.cpp
    tform1.cpp
    tform2.cpp
)
set_target_properties(tonvera_window PROPERTIES AUTOMOC ON)
target_include_directories(tonvera_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_link_libraries(tonvera_window PUBLIC
    tonvera_output tonvera_column_menu tonvera_ui_assets Qt6::Widgets Qt6::PrintSupport)

add_executable(tonvera main.cpp)
target_link_libraries(tonvera PRIVATE tonvera_window)
install(TARGETS tonvera RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
