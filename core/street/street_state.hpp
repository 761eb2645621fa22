#pragma once
// The street as one plain record: everything the scene's parts (the stage, the cat, the
// crowd, the town, the friendships) work on, read from the assets once by `open_street`.
// `Street` adapts it to a scene; tests read it.
#include <array>
#include <cstdint>
#include <expected>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets.hpp"
#include "core/draw.hpp"
#include "core/friends.hpp"
#include "core/scene.hpp"
#include "core/sky.hpp"
#include "core/street/cat.hpp"
#include "core/street/crowd.hpp"
#include "core/street/stage.hpp"
#include "core/street/town.hpp"

namespace kumiro::street {

// What a backdrop layer is to the drawing, found once by its name.
// The lamplight is the lamps' own light, the same picture in every palette, laid over the
// street as strongly as the hour asks rather than cross-faded.
enum class LayerRole : std::uint8_t {
    Plain,
    Sky,
    Houses,
    Line,
    Near,
    Lamplight,
    CloudsNear,
    CloudsFar
};

// The train's cars from its head, by frame name; each has a lit twin "<car>_lit".
inline constexpr std::array<std::string_view, 6> train_cars = {"head",  "motor", "mid",
                                                               "motor", "mid",   "tail"};

// The pictures as read: the sheets, the image numbers, and the frame names drawing looks up.
struct StreetArt {
    SceneMeta meta;  // layers, trees, train and palettes
    Sheet fx;
    Sheet toy;
    Sheet leaf;
    Sheet train;
    Sheet trees;
    std::vector<LayerRole> roles;                         // per layer
    std::vector<std::array<std::string, 4>> tree_frames;  // per tree, per sway
    std::vector<std::string> lit_cars;                    // per car of the train
    Images images;
    std::vector<std::vector<std::uint32_t>> layer_images;  // per layer, per palette
    std::vector<std::uint32_t> tree_images;                // per palette
    std::vector<std::uint32_t> train_images;               // per palette
    std::uint32_t cat_image = 0;
    std::uint32_t fx_image = 0;
    std::uint32_t toy_image = 0;
    std::uint32_t leaf_image = 0;
};

struct StreetState {
    Stage stage;
    Cat cat;
    Crowd crowd;
    StreetArt art;

    // The town, fixed by the seed: the windows that light up, the stars and the moon.
    std::vector<Window> windows{};
    std::vector<Star> stars{};
    std::vector<MoonPixel> moon{};

    // Friends: the circle and its news live in the bonds.
    Bonds bonds{};
    // Persons already welcomed on this visit (closeness bonus, a wave): a friend who comes
    // back later is welcomed again.
    std::set<std::uint32_t> seen{};
    // Persons summoned and on their way to the middle of the view.
    std::set<std::uint32_t> on_their_way{};

    std::string last_input = "-";
    double hour = 18.6;
    Light light{};
    Calendar calendar{0, 1, 10};
    std::uint32_t density = 2;
    bool petting = false;

    // The backdrop layers scroll by the camera's whole travel, not its position along the
    // loop: a layer slower than the street would otherwise jump back by (1 − parallax) of
    // the street's length whenever the camera wraps.
    double camera_seen = 0;
    double camera_travel = 0;
};

// Reads "scene/scene.json", the sheets, the people and their wardrobe through `loader`;
// fails with the loader's or a reader's message.
std::expected<StreetState, std::string> open_street(const Loader& loader, std::uint64_t seed);

// Adds the distance the camera moved since last time to its whole travel.
void follow_camera(StreetState& street);

}  // namespace kumiro::street
