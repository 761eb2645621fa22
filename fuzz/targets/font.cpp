// The pixel font, "sprites/font.json".
// The entry point is shared with the regression test: fuzz/entries.hpp.
#include "fuzz/entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kumiro::fuzz::run(kumiro::fuzz::font, data, size);
}
