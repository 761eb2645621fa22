#pragma once
// Preview pictures to look at: contact sheets, animation strips, labelled stacks. They go to
// the preview folder, never to the assets.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "art/kit/picture.hpp"
#include "art/kit/sheet.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

inline constexpr Rgba preview_paper = hex(0x2b2a33);
inline constexpr Rgba preview_ink = hex(0xe8e4d8);

Made write_preview(const std::filesystem::path& path, const Picture& p);

// Every frame at 3x on a checker-free dark paper, each with its name under it.
Picture contact_sheet(const SheetSpec& plan, const PackedSheet& packed, const Palette& palette);
// The steps of one animation side by side at 3x, each labelled with its frame and ms.
Picture anim_strip(const SheetSpec& plan, const PackedSheet& packed, const Palette& palette,
                   const std::string& anim);
// Contact sheets per palette and a strip per animation, as
// "{name}_{palette}.png" and "{name}_anim_{anim}.png" under `folder`.
Made write_sheet_previews(const std::filesystem::path& folder, const SheetSpec& plan,
                          const PackedSheet& packed, const std::vector<Palette>& palettes);

// Pictures stacked top to bottom, each under its caption.
Picture captioned_stack(const std::vector<std::pair<std::string, Picture>>& items);

Picture font_preview();

}  // namespace kumiro::art
