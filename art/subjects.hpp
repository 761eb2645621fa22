#pragma once
// artgen's subjects. Each one draws its pictures, writes them with their metadata under the
// assets folder and its previews under the preview folder. Adding a subject is one file
// (art/{subject}.cpp) and one line here plus one line in art/main.cpp.
#include <expected>
#include <filesystem>
#include <string>

namespace kumiro::art {

struct Output {
    std::filesystem::path assets;
    std::filesystem::path preview;
};

using Made = std::expected<void, std::string>;

Made make_font(const Output& out);    // sprites/font.json, sprites/font.png
Made make_icons(const Output& out);   // sprites/fractal_icon.png
Made make_street(const Output& out);  // scene/*, sprites/trees*, sprites/train*
Made make_pop(const Output& out);     // sprites/pop.json, sprites/pop.png
Made make_cat(const Output& out);     // sprites/cat.json, sprites/cat.png
Made make_street_props(const Output& out);  // sprites/fx, toy, leaf, bubbles (.json, .png)
Made make_people(const Output& out);  // sprites/people.json, people_parts.*, people_{kind}.*
Made make_reef(const Output& out);    // reef/*, sprites/reef_kelp, turtle, whale, seahorse, icon
Made make_reef_fish(const Output& out);  // sprites/reef_fish_parts.json, reef_fish_parts.png
Made make_reef_critters(const Output& out);  // sprites/reef_{slug,crab,...,star}_parts.*
Made make_reef_octopus(const Output& out);  // sprites/reef_octopus.*, reef_octopus_parts.*
Made make_app_icons(const Output& out);  // app_icons/kumiro_{16,32,48,64,128,256}.png

}  // namespace kumiro::art
