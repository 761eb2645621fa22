// The reef's fish: the wardrobe that dresses every fish species ("sprites/reef_fish_parts.*")
// and previews of it.
#include <span>

#include "art/kit/picture.hpp"
#include "art/reef/fish.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

Made make_reef_fish(const Output& out) {
    auto parts = reef_fish::build_parts();
    if (!parts) return std::unexpected(parts.error());
    auto doc = wardrobe_json(parts->wardrobe);
    if (!doc) return std::unexpected("reef fish parts: " + doc.error());
    auto picture = render(parts->atlas, reef_fish::inks().ink.palette("reef_fish_parts"));
    if (!picture) return std::unexpected("reef fish parts: " + picture.error());
    if (auto ok = write_png(out.assets / "sprites" / "reef_fish_parts.png", *picture); !ok) return ok;
    // Compact: the rule tables are long.
    const std::string text = doc->dump() + "\n";
    if (auto ok = write_file(out.assets / "sprites" / "reef_fish_parts.json",
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        !ok)
        return ok;
    return reef_fish::write_previews(out.preview / "reef_fish", *parts);
}

}  // namespace kumiro::art
