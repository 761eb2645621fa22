#pragma once
// The text of a value inside a JSON text, byte for byte as it stands there. A value that a
// reader cannot use (an object with a repeated key has no faithful parsed form) can then be
// kept and written back exactly as it was found.
//
// The text is expected to be JSON that has already parsed; anything else simply finds
// nothing.
#include <optional>
#include <string_view>
#include <vector>

namespace kumiro {

// The text of the member `key` of the object `object_text` (the first, should the key
// repeat), without the white space around it; nothing when there is none.
std::optional<std::string_view> member_text(std::string_view object_text, std::string_view key);

// The texts of the elements of the array `array_text`, in order, without the white space
// around them; empty when it is not an array.
std::vector<std::string_view> element_texts(std::string_view array_text);

}  // namespace kumiro
