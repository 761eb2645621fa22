# The shell's rules (clock, settings text, gestures, menu model...) are plain code in a
# library of their own so they can be tested without a window.
file(GLOB SHELL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/rules/*.cpp)
if(NOT SHELL_SOURCES)
  message(FATAL_ERROR "No shell rule sources in app/rules: the shell cannot be built")
endif()
add_library(kumiro_shell STATIC ${SHELL_SOURCES})
target_include_directories(kumiro_shell PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(kumiro_shell PUBLIC kumiro_core PNG::PNG)
target_compile_options(kumiro_shell PRIVATE ${KUMIRO_WARNINGS})
kumiro_optimise_under_sanitizers(kumiro_shell)

if(KUMIRO_APP)
  pkg_check_modules(SDL3 IMPORTED_TARGET sdl3>=3.2)
  # The window-system layer keeps the window on every workspace and off the task bar.
  pkg_check_modules(X11 IMPORTED_TARGET x11)
endif()
file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
if(KUMIRO_APP AND NOT APP_SOURCES)
  message(FATAL_ERROR "No program sources in app: the program cannot be built")
endif()
if(KUMIRO_APP AND NOT EXISTS ${CMAKE_SOURCE_DIR}/app/main.cpp)
  message(FATAL_ERROR "app/main.cpp is missing: the program has no entry point")
endif()
if(KUMIRO_APP AND SDL3_FOUND)
  # Everything but the entry point is a library, so the tests can drive the renderer bridge
  # with SDL's software renderer.
  add_library(kumiro_app STATIC ${APP_SOURCES})
  target_include_directories(kumiro_app PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(kumiro_app PUBLIC kumiro_core PkgConfig::SDL3 PNG::PNG)
  target_compile_definitions(kumiro_app PUBLIC KUMIRO_APP_LIBRARY=1)
  target_link_libraries(kumiro_app PUBLIC kumiro_shell)
  kumiro_optimise_under_sanitizers(kumiro_app)
  if(X11_FOUND)
    target_link_libraries(kumiro_app PRIVATE PkgConfig::X11)
    target_compile_definitions(kumiro_app PRIVATE KUMIRO_X11=1)
  endif()
  target_compile_options(kumiro_app PRIVATE ${KUMIRO_WARNINGS})
  target_compile_definitions(kumiro_app PRIVATE
    KUMIRO_DATA_ASSETS="${CMAKE_INSTALL_FULL_DATADIR}/kumiro/assets")

  add_executable(kumiro ${CMAKE_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(kumiro PRIVATE kumiro_app)
  target_compile_options(kumiro PRIVATE ${KUMIRO_WARNINGS})
  if(TARGET assets)
    add_dependencies(kumiro assets)
  endif()
endif()

# The real-window checks: the program under Xvfb, driven with xdotool (label "window").
find_program(XVFB Xvfb)
find_program(XDOTOOL xdotool)
find_package(Python3 COMPONENTS Interpreter)
if(KUMIRO_PROGRAM_TESTS AND TARGET kumiro AND XVFB AND XDOTOOL AND Python3_FOUND)
  # One test per case, each on an X server of its own, so they run side by side (they mostly
  # wait for the program) and ctest names the one that fails.
  set(window_suite ${CMAKE_SOURCE_DIR}/tests/window/window_tests.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${window_suite})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${window_suite} --list
                  OUTPUT_VARIABLE window_cases RESULT_VARIABLE listed
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT listed EQUAL 0 OR NOT window_cases)
    message(FATAL_ERROR "tests/window/window_tests.py --list failed: the window cases are unknown")
  endif()
  string(REPLACE "\n" ";" window_cases "${window_cases}")
  # The longest case starts first (it sweeps the reef with hundreds of double-clicks).
  set(window_long_cases reef_friends_kept)
  foreach(case IN LISTS window_cases)
    add_test(NAME window.${case}
             COMMAND ${Python3_EXECUTABLE} ${window_suite}
                     ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_FULL_DATADIR}/kumiro/assets ${case})
    set_tests_properties(window.${case} PROPERTIES LABELS window TIMEOUT 300 SKIP_RETURN_CODE 77)
    if(case IN_LIST window_long_cases)
      set_tests_properties(window.${case} PROPERTIES COST 200)
    endif()
  endforeach()
endif()

# The same program on a Wayland desktop (weston's headless backend).
if(KUMIRO_PROGRAM_TESTS AND TARGET kumiro AND Python3_FOUND)
  add_test(NAME wayland
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/window/wayland_check.py
                   ${CMAKE_BINARY_DIR})
  set_tests_properties(wayland PROPERTIES LABELS window TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
