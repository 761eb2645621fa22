// Placeholder until this subject's art is drawn.
#include "art/subjects.hpp"

namespace kumiro::art {

Made make_people(const Output&) { return {}; }

}  // namespace kumiro::art
