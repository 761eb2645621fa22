# The letter table: which characters are letters, marks and digits, made from Unicode's own
# data (Debian's unicode-data package) when the core is built.
#   kumiro_letter_table(<library>)  gives the library the table (core/unicode.cpp includes it)
find_file(KUMIRO_UNICODE_DATA UnicodeData.txt
  PATHS /usr/share/unicode /usr/share/unicode-data NO_DEFAULT_PATH)
if(NOT KUMIRO_UNICODE_DATA)
  message(FATAL_ERROR "UnicodeData.txt not found: install the unicode-data package (scripts/setup.sh)")
endif()
set(KUMIRO_LETTER_TABLE_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../tools/unicode/letter_table.cpp)

function(kumiro_letter_table library)
  if(NOT TARGET kumiro-letter-table)
    add_executable(kumiro-letter-table ${KUMIRO_LETTER_TABLE_SOURCE})
  endif()
  set(table ${CMAKE_BINARY_DIR}/generated/core/letter_table.inc)
  add_custom_command(
    OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/core
    COMMAND kumiro-letter-table ${KUMIRO_UNICODE_DATA} ${table}
    DEPENDS kumiro-letter-table ${KUMIRO_UNICODE_DATA}
    COMMENT "Making the letter table from UnicodeData.txt")
  target_sources(${library} PRIVATE ${table})
  target_include_directories(${library} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()

# Included right after the core library is declared (the program's or the fuzzers').
foreach(core_library kumiro_core fuzz_core)
  if(TARGET ${core_library})
    kumiro_letter_table(${core_library})
  endif()
endforeach()
