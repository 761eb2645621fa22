// The reef's scene file, "reef/scene.json".
// The entry point is shared with the regression test: fuzz/entries.hpp.
#include "fuzz/entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kumiro::fuzz::run(kumiro::fuzz::reef_scene, data, size);
}
