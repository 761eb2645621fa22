/*
 * Supplies make_street, which ignores its Output argument and returns a default-constructed Made.
 */
#include "art/subjects.hpp"
namespace kumiro::art {
Made make_street(const Output&) { return {}; }
}
