# artgen and its drawing kit. The kit is a library so its pieces can be tested.
file(GLOB_RECURSE ARTKIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/kit/*.cpp)
if(NOT ARTKIT_SOURCES)
  message(FATAL_ERROR "No drawing kit sources in art/kit: artgen cannot be built")
endif()
add_library(kumiro_artkit STATIC ${ARTKIT_SOURCES})
target_include_directories(kumiro_artkit PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(kumiro_artkit PUBLIC PNG::PNG nlohmann_json::nlohmann_json fmt::fmt)
target_compile_options(kumiro_artkit PRIVATE ${KUMIRO_WARNINGS})
kumiro_optimise_under_sanitizers(kumiro_artkit)

# artgen: the entry point and the subjects at the top, each subject's pieces in its folder
# (cat, font, people, reef, street); the kit is the library above.
file(GLOB_RECURSE ARTGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/*.cpp)
list(FILTER ARTGEN_SOURCES EXCLUDE REGEX "/art/kit/")
if(NOT ARTGEN_SOURCES)
  message(FATAL_ERROR "No artgen sources in art: the assets cannot be drawn")
endif()
add_executable(artgen ${ARTGEN_SOURCES})
target_link_libraries(artgen PRIVATE kumiro_artkit)
target_compile_options(artgen PRIVATE ${KUMIRO_WARNINGS})
# The font's sources beyond the hand-drawn glyphs: Unicode's decompositions (which accent on
# which letter) and the Misaki bitmap font, read when the assets are drawn.
find_package(Freetype REQUIRED)
find_file(KUMIRO_MISAKI_FONT misaki_gothic.ttf
  PATHS /usr/share/fonts/truetype/misaki NO_DEFAULT_PATH)
if(NOT KUMIRO_MISAKI_FONT)
  message(FATAL_ERROR "misaki_gothic.ttf not found: install the fonts-misaki package (scripts/setup.sh)")
endif()
target_link_libraries(artgen PRIVATE Freetype::Freetype)
target_compile_definitions(artgen PRIVATE
  KUMIRO_MISAKI_FONT="${KUMIRO_MISAKI_FONT}" KUMIRO_UNICODE_DATA="${KUMIRO_UNICODE_DATA}")

set(KUMIRO_ASSETS_FROM "" CACHE PATH
    "Another build folder's drawn assets to use here (linked as assets) instead of drawing them")
if(KUMIRO_ASSETS_FROM)
  # A second build of the same checkout (the sanitizer build of the tests) reads the pictures
  # the first one drew rather than building and running artgen again.
  file(CREATE_LINK ${KUMIRO_ASSETS_FROM} ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
else()
  # The stamp stands for the whole folder; artgen rewrites every file on each run.
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/assets/scene/scene.json ${CMAKE_BINARY_DIR}/assets/.stamp
    COMMAND artgen ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/art-preview
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets/.stamp
    DEPENDS artgen ${KUMIRO_MISAKI_FONT} ${KUMIRO_UNICODE_DATA}
    COMMENT "Drawing the assets")
  add_custom_target(assets ALL DEPENDS ${CMAKE_BINARY_DIR}/assets/.stamp)
endif()
