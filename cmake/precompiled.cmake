# The heavy library headers nearly every source includes (nlohmann/json comes in through the
# scene interface, fmt through the texts, GoogleTest in every test) are parsed once per target
# instead of once per source. It pays only for the two big targets, the core and the tests
# (each source 10-20% quicker); for the smaller ones making the header costs what it saves.
option(KUMIRO_PCH "Precompile the heavy library headers of each target" ON)
set(KUMIRO_COMMON_HEADERS
  <algorithm> <array> <cmath> <cstdint> <expected> <functional> <map> <memory> <optional>
  <span> <string> <string_view> <utility> <vector>
  <fmt/format.h> <nlohmann/json.hpp>)

# kumiro_precompile(target [more headers...])
function(kumiro_precompile target)
  if(KUMIRO_PCH)
    target_precompile_headers(${target} PRIVATE ${KUMIRO_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()
