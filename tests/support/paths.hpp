#pragma once
// Where the fixtures beside the tests and the assets the build drew are (tests/support/paths.cpp).
// Functions returning literals, so namespace-scope paths built from them are safe to
// initialise in any order.

namespace kumiro::support {

const char* fixtures_path();
const char* assets_path();

}  // namespace kumiro::support
