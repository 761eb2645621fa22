// The only test source that knows where the checkout and the build folder are: every other
// test compiles to the same object in any checkout, so a compiler cache shares them.
#include "tests/support/paths.hpp"

namespace kumiro::support {

const char* fixtures_path() { return KUMIRO_FIXTURES; }
const char* assets_path() { return KUMIRO_ASSETS; }

}  // namespace kumiro::support
