// Placeholder until this subject's art is drawn.
#include "art/subjects.hpp"

namespace kumiro::art {

Made make_street_props(const Output&) { return {}; }

}  // namespace kumiro::art
