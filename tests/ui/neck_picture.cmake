# Tests of the neck picture, its decoder and the generator that draws it.

add_executable(tonvera_neck_picture_test neck_picture_test.cpp)
set_target_properties(tonvera_neck_picture_test PROPERTIES AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Svg)
target_link_libraries(tonvera_neck_picture_test PRIVATE tonvera_neck Qt6::Svg Qt6::Test)
# The icons the desktop's theme gets are installed from here, not built into the program.
target_compile_definitions(tonvera_neck_picture_test PRIVATE
    TONVERA_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
add_test(NAME ui.neck_picture COMMAND tonvera_neck_picture_test)
set_tests_properties(ui.neck_picture PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The committed pictures can only be rebuilt faithfully if the generator draws the same bytes
# every time.
add_test(NAME tools.make_assets_is_reproducible
    COMMAND ${CMAKE_COMMAND}
            -DGENERATOR=$<TARGET_FILE:tonvera-make-assets>
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/make-assets-twice
            -P ${CMAKE_CURRENT_SOURCE_DIR}/make_assets_twice.cmake
)
set_tests_properties(tools.make_assets_is_reproducible PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The picture as the window shows it, at the ordinary density and at twice it.
add_executable(neck_view_test neck_view_test.cpp)
set_target_properties(neck_view_test PROPERTIES AUTOMOC ON)
target_link_libraries(neck_view_test PRIVATE tonvera_window Qt6::Test)
add_test(NAME ui.neck_view COMMAND neck_view_test)
add_test(NAME ui.neck_view_scale2 COMMAND neck_view_test)
set_tests_properties(ui.neck_view PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
set_tests_properties(ui.neck_view_scale2 PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
