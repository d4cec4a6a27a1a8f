# The neck picture and the icons as resources, and the JPEG decoder that reads the picture.
#
# The pictures are drawn by tools/neckart (target make-assets) and committed, so a normal
# build neither needs nor runs the generator. The resources live in the same static library
# as the decoder; Qt links their registration into every program that links the library.
add_library(tonvera_neck STATIC
    neck_picture.cpp
    neck_picture.h
)
target_include_directories(tonvera_neck PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_link_libraries(tonvera_neck
    PUBLIC Qt6::Gui
    PRIVATE JPEG::JPEG
)
qt_add_resources(tonvera_neck tonvera_pictures
    PREFIX /tonvera
    BASE ${PROJECT_SOURCE_DIR}/assets
    FILES
        ${PROJECT_SOURCE_DIR}/assets/neck.jpg
        ${PROJECT_SOURCE_DIR}/assets/neck@2x.jpg
        ${PROJECT_SOURCE_DIR}/assets/icon-32.png
        ${PROJECT_SOURCE_DIR}/assets/icon-64.png
        ${PROJECT_SOURCE_DIR}/assets/icon-128.png
        ${PROJECT_SOURCE_DIR}/assets/icon-256.png
)
# The window links the pictures under this name.
add_library(tonvera_ui_assets ALIAS tonvera_neck)
