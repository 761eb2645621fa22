# Installing Kumiro and packaging it as a .deb.
#
#   cmake --install build --prefix <prefix>     the program, its art, menu entry, icons, metainfo
#   cd build && cpack -G DEB                    kumiro_<version>_<arch>.deb
#
# The installed tree is relocatable: the program finds <prefix>/share/kumiro/assets from its
# own folder, and an SDL3 that no system package provides is carried in <prefix>/lib/kumiro
# with the program's RUNPATH pointing there.
if(NOT TARGET kumiro)
  return()
endif()

set(KUMIRO_APP_ID io.github.quillworth.Kumiro)
set(KUMIRO_PROJECT_URL "https://github.com/quillworth/kumiro" CACHE STRING
    "Kumiro's home page; the metainfo's screenshots are taken from its docs folder")
set(KUMIRO_PRIVATE_LIBDIR lib/kumiro)

target_compile_definitions(kumiro PRIVATE KUMIRO_VERSION="${PROJECT_VERSION}")

install(TARGETS kumiro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The app icons are drawn with the rest of the art but belong to the icon theme, not to the
# assets the program reads.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kumiro/assets
        PATTERN ".stamp" EXCLUDE
        PATTERN "app_icons" EXCLUDE)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/assets/app_icons/kumiro_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${KUMIRO_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KUMIRO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The metainfo shows the README's pictures that exist, the street first.
set(KUMIRO_METAINFO_SCREENSHOTS "")
set(kumiro_screenshot_type " type=\"default\"")
foreach(shot "street|Kumiro's Street" "reef|The Reef" "pop|Bubble Pop" "fractals|Fractals")
  string(REPLACE "|" ";" shot "${shot}")
  list(GET shot 0 key)
  list(GET shot 1 caption)
  if(EXISTS ${CMAKE_SOURCE_DIR}/docs/${key}.png)
    string(APPEND KUMIRO_METAINFO_SCREENSHOTS
           "    <screenshot${kumiro_screenshot_type}>\n"
           "      <caption>${caption}</caption>\n"
           "      <image>${KUMIRO_PROJECT_URL}/raw/main/docs/${key}.png</image>\n"
           "    </screenshot>\n")
    set(kumiro_screenshot_type "")
  endif()
endforeach()
string(REPLACE "'" "&apos;" KUMIRO_METAINFO_SCREENSHOTS "${KUMIRO_METAINFO_SCREENSHOTS}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/${KUMIRO_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${KUMIRO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${KUMIRO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# SDL3 from a system package is an ordinary dependency. One built from source (Debian 12 has
# no SDL3 package) travels with the program: the very library it was built against, under
# its soname, found through the program's RUNPATH.
set(kumiro_bundle_default OFF)
if(SDL3_FOUND AND NOT SDL3_PREFIX STREQUAL "/usr")
  set(kumiro_bundle_default ON)
endif()
option(KUMIRO_BUNDLE_SDL "Install the SDL3 library beside the program" ${kumiro_bundle_default})
set(kumiro_private_libs "")
if(KUMIRO_BUNDLE_SDL)
  set(kumiro_sdl "")
  foreach(library ${SDL3_LINK_LIBRARIES})
    if(library MATCHES "libSDL3\\.so")
      set(kumiro_sdl ${library})
    endif()
  endforeach()
  if(NOT kumiro_sdl)
    message(FATAL_ERROR "KUMIRO_BUNDLE_SDL: can't find the SDL3 library in '${SDL3_LINK_LIBRARIES}'")
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${kumiro_sdl} OUTPUT_VARIABLE kumiro_sdl_headers
                  RESULT_VARIABLE kumiro_objdump_failed)
  if(kumiro_objdump_failed OR NOT kumiro_sdl_headers MATCHES "SONAME +([^\n ]+)")
    message(FATAL_ERROR "KUMIRO_BUNDLE_SDL: can't read the soname of ${kumiro_sdl}")
  endif()
  set(kumiro_sdl_soname ${CMAKE_MATCH_1})
  file(REAL_PATH ${kumiro_sdl} kumiro_sdl_file)
  install(FILES ${kumiro_sdl_file} DESTINATION ${KUMIRO_PRIVATE_LIBDIR} RENAME ${kumiro_sdl_soname})
  set_target_properties(kumiro PROPERTIES INSTALL_RPATH "$ORIGIN/../${KUMIRO_PRIVATE_LIBDIR}")
  # SDL's pkg-config file adds its own folder to the RUNPATH with a linker flag, which the
  # install would keep ahead of the carried copy. The build tree still finds SDL through the
  # RUNPATH that CMake gives every program linked against a library outside the system's.
  get_target_property(kumiro_sdl_link_options PkgConfig::SDL3 INTERFACE_LINK_OPTIONS)
  if(kumiro_sdl_link_options)
    list(FILTER kumiro_sdl_link_options EXCLUDE REGEX "^-Wl,-rpath,")
    set_target_properties(PkgConfig::SDL3 PROPERTIES INTERFACE_LINK_OPTIONS "${kumiro_sdl_link_options}")
  endif()
  list(APPEND kumiro_private_libs ${kumiro_sdl_soname})
endif()

# The package.
set(CPACK_PACKAGE_NAME kumiro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quillworth)
set(CPACK_PACKAGE_CONTACT "Quillworth <kumiro@quillworth.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "living pixel-art scene in a small window on your desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Kumiro is a small desktop companion: one animated pixel-art scene in a little borderless
window that stays on top. A Japanese street with a ginger cat and her neighbours, a coral reef
with a shy octopus, a bubble shooter that plays itself, and living fractals.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KUMIRO_PROJECT_URL})
# What the program and the carried SDL link against, read from the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The carried SDL is part of the package, not a dependency (the path is inside the package).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${KUMIRO_PRIVATE_LIBDIR})
# SDL opens the window system's libraries at run time, so no binary names them: X11 is what
# a window needs; Wayland, GL and the tray's indicator library are used when present.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxext6")
if(NOT X11_FOUND)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libxcursor1, libxi6, libxrandr2, libxfixes3, libxss1, libxkbcommon0, libwayland-client0, libwayland-cursor0, libwayland-egl1, libdecor-0-0, libegl1, libgl1, libdbus-1-3, libayatana-appindicator3-1")
include(CPack)

# A check that the package builds, carries what it should and validates: cpack itself, so it
# runs only when asked for (label "package") or by the full suite.
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(APPSTREAMCLI appstreamcli)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(KUMIRO_PROGRAM_TESTS AND DPKG_DEB AND DPKG_SHLIBDEPS AND APPSTREAMCLI AND DESKTOP_FILE_VALIDATE)
  add_test(NAME package
           COMMAND ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_BINARY_DIR}
                   ${KUMIRO_APP_ID} "${kumiro_private_libs}")
  set_tests_properties(package PROPERTIES LABELS package TIMEOUT 600 RUN_SERIAL ON)
endif()
