# kumiro-shot: renders a scene to PNG without a window.
file(GLOB SHOT_LIB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/shot/*.cpp)
list(FILTER SHOT_LIB_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
if(NOT SHOT_LIB_SOURCES)
  message(FATAL_ERROR "No kumiro-shot sources in tools/shot: kumiro-shot cannot be built")
endif()
if(NOT EXISTS ${CMAKE_SOURCE_DIR}/tools/shot/main.cpp)
  message(FATAL_ERROR "tools/shot/main.cpp is missing: kumiro-shot has no entry point")
endif()
add_library(kumiro_shot_lib STATIC ${SHOT_LIB_SOURCES})
target_include_directories(kumiro_shot_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(kumiro_shot_lib PUBLIC kumiro_core kumiro_shell PNG::PNG)
target_compile_options(kumiro_shot_lib PRIVATE ${KUMIRO_WARNINGS})
kumiro_optimise_under_sanitizers(kumiro_shot_lib)
add_executable(kumiro-shot ${CMAKE_SOURCE_DIR}/tools/shot/main.cpp)
target_link_libraries(kumiro-shot PRIVATE kumiro_shot_lib)
target_compile_options(kumiro-shot PRIVATE ${KUMIRO_WARNINGS})

if(KUMIRO_UNIT_TESTS)
  # The command line end to end: exit statuses, messages, and a picture from a real scene.
  add_test(NAME kumiro-shot.command-line
           COMMAND ${CMAKE_SOURCE_DIR}/tests/shot/cli_test.sh $<TARGET_FILE:kumiro-shot>
                   ${CMAKE_BINARY_DIR}/shot-test)
  set_tests_properties(kumiro-shot.command-line PROPERTIES SKIP_RETURN_CODE 77)

  # A restless user for a stretch of simulated time in each scene: every frame is checked. The
  # fractals paint every frame, so their stretch is shorter.
  # Each keeps a core busy for about `cost` seconds: ctest starts the longest first.
  foreach(run street:3600:10 reef:1800:40 pop:1800:15 fractals:60:150)
    string(REPLACE ":" ";" parts ${run})
    list(GET parts 0 scene)
    list(GET parts 1 seconds)
    list(GET parts 2 cost)
    add_test(NAME kumiro-shot.soak-${scene}
             COMMAND kumiro-shot --scene ${scene} --seconds ${seconds} --density 5 --soak
                     --out ${CMAKE_BINARY_DIR}/soak-${scene}.png)
    set_tests_properties(kumiro-shot.soak-${scene} PROPERTIES COST ${cost} RESOURCE_GROUPS "cores:1")
  endforeach()
endif()
