/*
 * Builds the table of street characters and draws any frame of one. Named residents carry fixed
 * outfits, colours, schedules and acts; passers-by also carry weighted wardrobe choices per
 * dimension. make_kinds fills the list once behind kinds(), and kind_frames lists every frame a
 * kind needs. kind_frame then poses the kind's rig, paints its extra (a trolley, a partner, a
 * child on the rack) and paints draw_person's layers with the kind's tints. Outfits are Choice
 * arrays built from choice names through choice_index, and tints are twelve colours in slot order.
 */
#include "art/people/kinds.hpp"

#include <algorithm>
#include <initializer_list>

#include "art/people/parts.hpp"
#include "art/people/pen.hpp"

namespace kumiro::art::people {

namespace {

// Unnamed dimensions stay 0, which is short hair, tshirt and pants for the first three dimensions
// and none, off or free for the rest. An unknown name clamps from -1 to 0. look({{d_hat, "cap"}})
// sets hat to 1 and leaves all else 0.
Choice look(std::initializer_list<std::pair<Dim, const char*>> picks) {
    Choice c{};
    for (const auto& [d, name] : picks) c[d] = std::max(0, choice_index(d, name));
    return c;
}

// white, skin, hair, top, shirt, bottom, shoes, bag, hat, accent, trim, dog
std::array<Rgba, 12> colours(std::initializer_list<std::uint32_t> rgb) {
    // Every slot starts white, then the given values overwrite slots in order from 0. Three values
    // set white, skin and hair and leave the other nine white.
    std::array<Rgba, 12> out;
    out.fill(hex(0xffffff));
    std::size_t i = 0;
    for (std::uint32_t v : rgb) out[i++] = hex(v);
    return out;
}

using Weights = std::vector<std::pair<std::string, double>>;
using Wear = std::vector<std::pair<std::string, Weights>>;

// A single choice with weight 1, so that dimension has only one possible pick.
Weights fixed(const char* piece) { return {{piece, 1.0}}; }

// kinds() keeps push order: ten named residents first, then thirteen passers-by.
std::vector<KindArt> make_kinds() {
    std::vector<KindArt> out;

    // ---- residents
    {
        KindArt k;
        k.name = "fumi";
        k.named = true;
        k.speed = 14;
        k.step = 1.5;
        k.likes = 0.95;
        k.pets = true;
        k.talks = true;
        // Each quirk here is also listed in acts, and kind_frames builds frames from acts alone.
        k.quirks = {"back_stretch"};
        k.acts = {"wave", "bow", "back_stretch", "beckon", "pet_low", "talk"};
        k.schedule = {{"daily", 9.5, 11.5, 0.8}, {"daily", 15.5, 17.5, 0.7}};
        // Every kind in this table with pet_low among its acts sets hand_low, and every one with
        // pet_high sets hand_high.
        k.hand_low = true;
        k.build = Build::elder;
        // Dimensions not named keep choice 0: no hat, bag, carry, eyewear, mask or dog, and a free
        // hand.
        k.look = look({{d_hair, "bun"}, {d_top, "cardigan"}, {d_bottom, "long_skirt"}, {d_socks, "on"}});
        // Twelve colours in slot order, white through dog. The white slot is white in every table
        // here, so own-colour pieces keep their inks.
        k.tints = colours({0xffffff, 0xeac3a2, 0xd8d4cc, 0x8a6d7a, 0xf2e3c8, 0x5a5048, 0x6b5a50,
                           0x6b4a33, 0xd9cdb8, 0xc2463b, 0xd9cdb8, 0xffffff});
        // kind_frame draws a trolley behind this kind and, outside back_stretch frames, puts the
        // far hand on its handle.
        k.extra = Extra::cart;
        out.push_back(k);
    }
    {
        KindArt k;
        k.name = "couple";
        k.named = true;
        k.speed = 18;
        k.step = 2;
        k.likes = 0.8;
        k.talks = true;
        k.acts = {"wave", "bow", "photo", "talk"};
        k.schedule = {{"weekend", 17.5, 20.5, 0.7}, {"weekday", 18, 20.5, 0.35}};
        k.look = look({{d_hair, "short"}, {d_top, "shirt"}, {d_bottom, "pants"}});
        k.tints = colours({0xffffff, 0xdcae8a, 0x2b2522, 0x7fa6b8, 0xf4f1ea, 0x3b4150, 0x6b5a50,
                           0x3a302c, 0x3b4a5e, 0xe8a33c, 0xe8e4dc, 0xffffff});
        // look2 and tints2 dress the partner that Extra::couple paints beside the main figure.
        k.look2 = look({{d_hair, "long"}, {d_top, "dress"}, {d_bottom, "skirt"}});
        k.tints2 = colours({0xffffff, 0xf3d2b5, 0x4a3426, 0xe8a87c, 0xf4f1ea, 0xe8a87c, 0xf4f1ea,
                            0x8a3f3a, 0xe8c547, 0xe86f9a, 0xf2a6a6, 0xffffff});
        k.extra = Extra::couple;
        out.push_back(k);
    }
    {
        KindArt k;
        k.name = "teen";
        k.named = true;
        // Residents set mode by hand, while passer derives it from the rig. Poses come from body,
        // not mode.
        k.mode = "escooter";
        k.speed = 44;
        k.step = 5;
        k.likes = 0.7;
        k.acts = {"wave", "photo"};
        k.schedule = {{"daily", 16, 21, 0.6}};
        k.body = Rig::escooter;
        k.look = look({{d_hair, "crop"}, {d_top, "hoodie"}, {d_bottom, "pants"}, {d_ears, "headphones"}});
        k.tints = colours({0xffffff, 0xc99572, 0x1f1c1c, 0x5bc28a, 0xf4f1ea, 0x2f3440, 0xf4f1ea,
                           0x2b2b2e, 0x2f3440, 0xe8574a, 0x2f3440, 0xffffff});
        out.push_back(k);
    }
    {
        KindArt k;
        k.name = "mom";
        k.named = true;
        k.mode = "bike";
        k.speed = 50;
        k.step = 6;
        k.likes = 0.6;
        k.acts = {"wave"};
        k.schedule = {{"weekday", 8, 9, 0.8}, {"weekday", 15, 17, 0.6}};
        k.body = Rig::bike;
        k.look = look({{d_hair, "bob"}, {d_top, "cardigan"}, {d_bottom, "pants"}, {d_bag, "shoulder"}});
        k.tints = colours({0xffffff, 0xf6dcc4, 0x3a2c25, 0xa9c7a0, 0xf4f1ea, 0x4a5a70, 0xe8d0c0,
                           0x6b4a33, 0xf4f1ea, 0xf2d36b, 0xe8e4dc, 0xffffff});
        // Extra::child_seat adds a helmeted child on a seat behind the rider.
        k.extra = Extra::child_seat;
        out.push_back(k);
    }
    {
        KindArt k;
        k.name = "kid_a";
        k.named = true;
        k.speed = 18;
        k.step = 1.5;
        k.likes = 0.9;
        k.kid = true;
        // Names another entry in this same list, defined just below.
        k.companion = "kid_b";
        k.quirks = {"hop_wave"};
        k.acts = {"wave", "hop_wave", "pet_low", "beckon"};
        k.schedule = {{"weekday", 15, 16.5, 0.8}};
        k.hand_low = true;
        k.body = Rig::kid;
        k.build = Build::kid;
        k.look = look({{d_hair, "short"}, {d_top, "tshirt"}, {d_bottom, "shorts"}, {d_hat, "cap"},
                       {d_socks, "on"}, {d_bag, "randoseru"}});
        k.tints = colours({0xffffff, 0xf3d2b5, 0x2b2522, 0x9fb8d8, 0xf4f1ea, 0x3b4150, 0xf4f1ea,
                           0x2b2b2e, 0xf2c84b, 0xe8574a, 0xf4f1ea, 0xffffff});
        out.push_back(k);
    }
    {
        KindArt k;
        k.name = "kid_b";
        k.named = true;
        k.mode = "scooter";
        k.speed = 20;
        k.step = 3;
        k.likes = 0.85;
        k.kid = true;
        k.acts = {"wave", "hop_wave"};
        k.body = Rig::scooter;
        k.build = Build::kid;
        k.look = look({{d_hair, "ponytail"}, {d_top, "hoodie"}, {d_bottom, "skirt"}, {d_socks, "on"},
                       {d_bag, "randoseru"}});
        k.tints = colours({0xffffff, 0xeac3a2, 0x3a2c25, 0xf07ab0, 0xf4f1ea, 0x3b4150, 0xe8574a,
                           0xe8574a, 0xf4f1ea, 0xf2d36b, 0xf4f1ea, 0xffffff});
        out.push_back(k);
    }
    {
        KindArt k;
        k.name = "grandpa";
        k.named = true;
        k.speed = 17;
        k.step = 2;
        k.likes = 0.85;
        k.pets = true;
        k.talks = true;
        // The outfit picks carry dog, hold leash and a shiba. With the default walker body,
        // draw_group then draws both dog and leash.
        k.dog = true;
        k.quirks = {"tug"};
        k.acts = {"wave", "bow", "tug", "pet_low", "beckon", "talk"};
        k.schedule = {{"daily", 6, 7.5, 0.8}, {"daily", 17, 18.5, 0.8}};
        k.hand_low = true;
        k.look = look({{d_hair, "bald"}, {d_top, "sweater"}, {d_bottom, "pants"}, {d_hat, "cap"},
                       {d_carry, "dog"}, {d_hold, "leash"}, {d_dog, "shiba"}, {d_eyewear, "glasses"}});
        // The last entry tints the dog slot; most tables here leave it white because they draw no
        // dog.
        k.tints = colours({0xffffff, 0xdcae8a, 0xd8d4cc, 0x5d6b5a, 0xf2e3c8, 0x6b6f78, 0x3b3030,
                           0x3a302c, 0x4e5b4a, 0xc2463b, 0xe8e4dc, 0xd9894a});
        out.push_back(k);
    }
    {
        KindArt k;
        k.name = "salaryman";
        k.named = true;
        k.speed = 28;
        k.step = 2;
        k.likes = 0.6;
        k.pets = true;
        k.quirks = {"phone_bow"};
        k.acts = {"bow", "phone_bow", "wave", "pet_high", "pet_low"};
        k.schedule = {{"weekday", 7.5, 8.75, 0.85}, {"weekday", 18.5, 21, 0.7}};
        k.hand_low = true;
        k.hand_high = true;
        k.look = look({{d_hair, "short"}, {d_top, "suit_tie"}, {d_bottom, "pants"}, {d_bag, "briefcase"}});
        k.tints = colours({0xffffff, 0xeac3a2, 0x1f1c1c, 0x2f3440, 0xf4f1ea, 0x2f3440, 0x3b3030,
                           0x3a302c, 0x2f3440, 0x8a3f3a, 0xe8e4dc, 0xffffff});
        out.push_back(k);
    }
    // One outfit and one colour table shared by the walking and cycling schoolgirl.
    const Choice schoolgirl = look({{d_hair, "long"}, {d_top, "sailor"}, {d_bottom, "pleated"},
                                    {d_socks, "on"}});
    const auto schoolgirl_colours = colours({0xffffff, 0xf3d2b5, 0x2b2522, 0xf4f1ea, 0x283458, 0x283458,
                                             0x3b3030, 0x3a302c, 0x2f3440, 0xc2463b, 0xe8e4dc, 0xffffff});
    {
        KindArt k;
        k.name = "schoolgirl";
        k.named = true;
        k.speed = 22;
        k.step = 2;
        k.likes = 0.8;
        k.pets = true;
        k.talks = true;
        k.quirks = {"phone_look"};
        k.acts = {"wave", "phone_look", "photo", "pet_low"};
        k.schedule = {{"weekday", 15.5, 17, 0.8}};
        k.hand_low = true;
        k.look = schoolgirl;
        k.tints = schoolgirl_colours;
        out.push_back(k);
    }
    {
        KindArt k;
        k.name = "schoolgirl_bike";
        k.named = true;
        k.mode = "bike";
        k.speed = 48;
        k.step = 6;
        k.likes = 0.8;
        k.acts = {"wave"};
        k.schedule = {{"weekday", 7.25, 8.25, 0.8}};
        // Same outfit on a bike body, so kind_frames gives it ride frames instead of walk frames.
        k.body = Rig::bike;
        k.look = schoolgirl;
        k.tints = schoolgirl_colours;
        out.push_back(k);
    }

    // ---- passers-by
    const auto passer = [&](const char* name, Rig rig, const char* label) {
        // rig and body get the same rig, and build comes from rig_build. Walkers get mode "walk"
        // and riders the rig's name. All passers start from the mannequin tints.
        KindArt k;
        k.name = name;
        k.rig = rig;
        k.body = rig;
        k.build = rig_build(rig);
        k.label = label;
        // The palette is set to a default Profile so the blocks below can change single fields
        // through ->.
        k.palette = Profile{};
        k.mode = rides(rig) ? std::string(rig_name(rig)) : "walk";
        k.tints = mannequin_tints();
        return k;
    };
    {
        KindArt k = passer("local", Rig::walker, "local");
        k.palette->female = true;
        k.speed = 21;
        k.likes = 0.6;
        k.pets = true;
        k.talks = true;
        k.quirks = {"sneeze"};
        k.acts = {"wave", "bow", "talk", "sneeze", "pet_low", "pet_high", "beckon"};
        k.hand_low = k.hand_high = true;
        k.weight = 1.2;
        // Each entry names a dims() dimension and weights choices from its list. Dimensions
        // missing here, such as ears and dog, get no weights.
        k.wear = Wear{
            {"hair", {{"bob", 3}, {"long", 2}, {"bun", 2}, {"ponytail", 2}, {"short", 1}}},
            {"top", {{"tshirt", 2}, {"shirt", 1.5}, {"dress", 1.5}, {"cardigan", 2}, {"sweater", 1.5},
                     {"coat", 1.5}, {"puffer", 1}, {"yukata", 0.4}, {"hoodie", 0.6}}},
            {"bottom", {{"skirt", 2}, {"long_skirt", 2}, {"pants", 2}, {"shorts", 0.5}}},
            {"hat", {{"none", 6}, {"sun", 1}, {"straw", 0.6}, {"bucket", 0.7}, {"beanie", 0.7}}},
            {"mask", {{"off", 4}, {"on", 1}}},
            {"socks", {{"off", 3}, {"on", 1}}},
            {"scarf", {{"off", 4}, {"on", 1}}},
            {"carry", {{"none", 5}, {"parasol", 1.5}, {"ice_cream", 0.5}, {"conbini_bag", 1}, {"flowers", 0.6}}},
            {"bag", {{"none", 2}, {"tote", 2}, {"shoulder", 2}}},
            {"eyewear", {{"none", 6}, {"glasses", 1.5}, {"sunglasses", 0.6}}},
            {"hold", fixed("free")},
        };
        // Every choice named by a passer's look in this table also appears in its wear with a
        // weight.
        k.look = look({{d_hair, "bob"}, {d_top, "cardigan"}, {d_bottom, "skirt"}, {d_bag, "tote"}});
        out.push_back(k);
    }
    {
        KindArt k = passer("local_man", Rig::walker, "local");
        k.speed = 23;
        k.likes = 0.5;
        k.pets = true;
        k.talks = true;
        k.quirks = {"sneeze"};
        k.acts = {"wave", "bow", "talk", "sneeze", "pet_low", "beckon"};
        k.hand_low = true;
        k.wear = Wear{
            {"hair", {{"short", 4}, {"crop", 3}, {"bald", 0.6}}},
            {"top", {{"tshirt", 2}, {"shirt", 2}, {"sweater", 1.5}, {"hoodie", 1.5}, {"coat", 1},
                     {"puffer", 1}, {"cardigan", 0.6}, {"yukata", 0.2}}},
            {"bottom", {{"pants", 4}, {"shorts", 1}}},
            {"hat", {{"none", 5}, {"cap", 1.5}, {"bucket", 0.6}, {"beanie", 0.6}, {"straw", 0.3}}},
            {"mask", {{"off", 4}, {"on", 1}}},
            {"socks", {{"off", 1}, {"on", 2}}},
            {"scarf", {{"off", 5}, {"on", 1}}},
            {"carry", {{"none", 6}, {"conbini_bag", 1.5}, {"ice_cream", 0.4}}},
            {"bag", {{"none", 3}, {"shoulder", 1}, {"backpack", 1}}},
            {"eyewear", {{"none", 5}, {"glasses", 2}, {"sunglasses", 0.6}}},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "short"}, {d_top, "shirt"}, {d_bottom, "pants"}});
        out.push_back(k);
    }
    {
        KindArt k = passer("dog_walker", Rig::walker, "local w/ dog");
        k.speed = 20;
        k.likes = 0.7;
        k.pets = true;
        k.talks = true;
        // carry and hold are fixed to dog and leash, and the dog weights name no none, so each
        // listed pick gives a walked dog.
        k.dog = true;
        k.quirks = {"tug"};
        k.acts = {"wave", "bow", "tug", "talk", "pet_low"};
        k.hand_low = true;
        k.wear = Wear{
            {"hair", {{"short", 2}, {"bob", 2}, {"ponytail", 2}, {"crop", 1}, {"long", 1}}},
            {"top", {{"tshirt", 2}, {"hoodie", 2}, {"sweater", 1.5}, {"coat", 1}, {"puffer", 1}, {"cardigan", 1}}},
            {"bottom", {{"pants", 4}, {"shorts", 1}}},
            {"hat", {{"none", 4}, {"cap", 1.5}, {"bucket", 1}, {"beanie", 0.8}}},
            {"mask", {{"off", 5}, {"on", 1}}},
            {"socks", {{"off", 2}, {"on", 1}}},
            {"scarf", {{"off", 4}, {"on", 1}}},
            {"carry", fixed("dog")},
            {"hold", fixed("leash")},
            {"dog", {{"shiba", 3}, {"corgi", 2}, {"poodle", 2}, {"dachshund", 2}}},
            {"bag", {{"none", 4}, {"shoulder", 1}}},
            {"eyewear", {{"none", 5}, {"glasses", 1.5}, {"sunglasses", 0.5}}},
        };
        k.look = look({{d_hair, "short"}, {d_top, "hoodie"}, {d_bottom, "pants"}, {d_carry, "dog"},
                       {d_hold, "leash"}, {d_dog, "shiba"}});
        out.push_back(k);
    }
    {
        KindArt k = passer("shopper", Rig::walker, "shopper w/ negi");
        k.palette->female = true;
        k.speed = 19;
        k.likes = 0.6;
        k.pets = true;
        k.talks = true;
        k.acts = {"wave", "bow", "talk", "pet_low"};
        k.hand_low = true;
        k.weight = 0.8;
        // Carry is fixed to the leek, matching the label.
        k.wear = Wear{
            {"hair", {{"bob", 3}, {"bun", 2}, {"short", 1.5}, {"long", 1}}},
            {"top", {{"cardigan", 2}, {"sweater", 1.5}, {"shirt", 1.5}, {"tshirt", 1}, {"coat", 1}, {"puffer", 1}}},
            {"bottom", {{"long_skirt", 2}, {"pants", 2}, {"skirt", 1}}},
            {"hat", {{"none", 5}, {"sun", 1}, {"bucket", 0.5}}},
            {"mask", {{"off", 3}, {"on", 1}}},
            {"scarf", {{"off", 4}, {"on", 1}}},
            {"carry", fixed("negi")},
            {"bag", {{"none", 2}, {"tote", 1}, {"shoulder", 1}}},
            {"eyewear", {{"none", 4}, {"glasses", 1.5}}},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "bob"}, {d_top, "cardigan"}, {d_bottom, "long_skirt"}, {d_carry, "negi"}});
        out.push_back(k);
    }
    {
        // A runner rig with a sport palette. Carry and bag are fixed to none, and socks are fixed
        // on.
        KindArt k = passer("jogger", Rig::runner, "jogger");
        k.palette->sport = true;
        k.speed = 45;
        k.step = 3.5;
        k.likes = 0.4;
        k.acts = {"wave"};
        k.weight = 0.7;
        k.wear = Wear{
            {"hair", {{"short", 2}, {"ponytail", 3}, {"crop", 2}}},
            {"top", {{"tshirt", 3}, {"hoodie", 2}, {"puffer", 0.4}}},
            {"bottom", {{"shorts", 3}, {"pants", 1.5}}},
            {"hat", {{"none", 3}, {"cap", 2}, {"beanie", 0.6}}},
            {"ears", {{"none", 2}, {"headphones", 2}}},
            {"socks", fixed("on")},
            {"eyewear", {{"none", 3}, {"sunglasses", 1}}},
            {"carry", fixed("none")},
            {"bag", fixed("none")},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "ponytail"}, {d_top, "tshirt"}, {d_bottom, "shorts"}, {d_socks, "on"}});
        out.push_back(k);
    }
    {
        // A suit palette; only suit and suit_tie have top weights, and the hat is fixed to none.
        KindArt k = passer("office", Rig::walker, "office worker");
        k.palette->suit = true;
        k.speed = 27;
        k.likes = 0.5;
        k.pets = true;
        k.quirks = {"phone_bow"};
        k.acts = {"bow", "phone_bow", "wave", "pet_high"};
        k.hand_high = true;
        k.weight = 1.1;
        k.wear = Wear{
            {"hair", {{"short", 3}, {"crop", 2}, {"bob", 1.5}, {"bun", 1}}},
            {"top", {{"suit", 2}, {"suit_tie", 3}}},
            {"bottom", {{"pants", 4}, {"skirt", 1.5}}},
            {"mask", {{"off", 3}, {"on", 1}}},
            {"scarf", {{"off", 4}, {"on", 1}}},
            {"bag", {{"briefcase", 3}, {"shoulder", 1.5}, {"backpack", 1}}},
            {"eyewear", {{"none", 3}, {"glasses", 2}}},
            {"hat", fixed("none")},
            {"carry", fixed("none")},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "short"}, {d_top, "suit_tie"}, {d_bottom, "pants"}, {d_bag, "briefcase"}});
        out.push_back(k);
    }
    {
        // An elder palette; glasses outweigh none.
        KindArt k = passer("elder", Rig::walker, "retiree");
        k.palette->age = "elder";
        k.speed = 16;
        k.likes = 0.7;
        k.pets = true;
        k.talks = true;
        k.quirks = {"back_stretch"};
        k.acts = {"wave", "bow", "back_stretch", "talk", "pet_low", "beckon"};
        k.hand_low = true;
        k.weight = 0.9;
        k.wear = Wear{
            {"hair", {{"bald", 2}, {"short", 2}, {"crop", 2}, {"bun", 2}, {"bob", 1}}},
            {"top", {{"cardigan", 3}, {"sweater", 2}, {"shirt", 2}, {"coat", 1.5}, {"puffer", 0.8}, {"yukata", 0.3}}},
            {"bottom", {{"pants", 3}, {"long_skirt", 1.5}}},
            {"hat", {{"none", 3}, {"cap", 1.5}, {"sun", 1}, {"bucket", 1}, {"beanie", 1}}},
            {"mask", {{"off", 3}, {"on", 1.5}}},
            {"scarf", {{"off", 3}, {"on", 1}}},
            {"carry", {{"none", 4}, {"conbini_bag", 1}, {"negi", 0.6}, {"parasol", 0.8}, {"flowers", 0.5}}},
            {"bag", {{"none", 3}, {"tote", 1}, {"shoulder", 1}}},
            {"eyewear", {{"none", 2}, {"glasses", 3}}},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "bald"}, {d_top, "cardigan"}, {d_bottom, "pants"}, {d_hat, "cap"},
                       {d_eyewear, "glasses"}});
        out.push_back(k);
    }
    {
        KindArt k = passer("student", Rig::walker, "student");
        k.speed = 24;
        k.likes = 0.6;
        k.talks = true;
        k.quirks = {"phone_look"};
        k.acts = {"wave", "phone_look", "photo", "talk"};
        k.wear = Wear{
            {"hair", {{"short", 2}, {"crop", 1}, {"bob", 2}, {"long", 2}, {"ponytail", 1.5}}},
            {"top", {{"hoodie", 3}, {"tshirt", 2}, {"sweater", 1.5}, {"shirt", 1}, {"puffer", 1}, {"coat", 1}}},
            {"bottom", {{"pants", 3}, {"skirt", 1}, {"shorts", 1}}},
            {"hat", {{"none", 4}, {"cap", 1}, {"beanie", 1}, {"bucket", 0.6}}},
            {"ears", {{"none", 2}, {"headphones", 1.5}}},
            {"mask", {{"off", 4}, {"on", 1}}},
            {"scarf", {{"off", 4}, {"on", 1}}},
            {"carry", {{"none", 6}, {"ice_cream", 0.6}, {"conbini_bag", 0.8}}},
            {"bag", {{"backpack", 3}, {"shoulder", 1}, {"tote", 1}}},
            {"eyewear", {{"none", 4}, {"glasses", 1.5}}},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "short"}, {d_top, "hoodie"}, {d_bottom, "pants"}, {d_bag, "backpack"}});
        out.push_back(k);
    }
    {
        KindArt k = passer("tourist", Rig::walker, "tourist w/ camera");
        k.speed = 18;
        k.likes = 0.8;
        k.talks = true;
        k.quirks = {"photo"};
        k.acts = {"photo", "wave", "bow"};
        k.weight = 0.7;
        // Unlike the other passers, none is the lightest hat weight here.
        k.wear = Wear{
            {"hair", {{"short", 2}, {"bob", 1.5}, {"long", 1.5}, {"ponytail", 1}, {"crop", 1}}},
            {"top", {{"tshirt", 3}, {"shirt", 2}, {"hoodie", 1}, {"coat", 1}, {"puffer", 0.7}}},
            {"bottom", {{"pants", 2}, {"shorts", 2}, {"skirt", 1}}},
            {"hat", {{"sun", 1.5}, {"bucket", 2}, {"cap", 2}, {"none", 1}}},
            {"bag", {{"backpack", 3}, {"shoulder", 1.5}}},
            {"eyewear", {{"none", 2}, {"sunglasses", 1.5}, {"glasses", 1}}},
            {"mask", {{"off", 4}, {"on", 1}}},
            {"carry", fixed("none")},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "short"}, {d_top, "tshirt"}, {d_bottom, "shorts"}, {d_hat, "bucket"},
                       {d_bag, "backpack"}});
        out.push_back(k);
    }
    {
        // A kid rig; the palette age and the kid flag mark it too.
        KindArt k = passer("kid", Rig::kid, "kid");
        k.palette->age = "kid";
        k.kid = true;
        k.speed = 19;
        k.step = 1.5;
        k.likes = 0.85;
        k.quirks = {"hop_wave"};
        k.acts = {"wave", "hop_wave", "pet_low", "sneeze"};
        k.hand_low = true;
        k.weight = 0.6;
        k.wear = Wear{
            {"hair", {{"short", 3}, {"crop", 2}, {"bob", 2}, {"ponytail", 2}}},
            {"top", {{"tshirt", 3}, {"hoodie", 2}, {"sweater", 1}, {"puffer", 1}, {"shirt", 0.5}}},
            {"bottom", {{"shorts", 3}, {"pants", 2}, {"skirt", 1.5}}},
            {"hat", {{"none", 3}, {"cap", 2}, {"bucket", 1}, {"beanie", 1}}},
            {"socks", fixed("on")},
            {"scarf", {{"off", 4}, {"on", 1}}},
            {"carry", {{"none", 6}, {"ice_cream", 0.7}}},
            {"bag", {{"randoseru", 3}, {"backpack", 1.5}, {"none", 1}}},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "short"}, {d_top, "tshirt"}, {d_bottom, "shorts"}, {d_socks, "on"},
                       {d_bag, "randoseru"}});
        out.push_back(k);
    }
    {
        // A bike rig, so passer sets mode to the rig's name and frames use the ride cycle.
        KindArt k = passer("cyclist", Rig::bike, "cyclist");
        k.speed = 52;
        k.step = 6;
        k.likes = 0.4;
        k.acts = {"wave"};
        k.weight = 0.9;
        k.wear = Wear{
            {"hair", {{"short", 2}, {"crop", 1.5}, {"bob", 2}, {"long", 1}, {"ponytail", 1}}},
            {"top", {{"tshirt", 2}, {"shirt", 2}, {"hoodie", 1.5}, {"sweater", 1}, {"coat", 1}, {"puffer", 1}, {"suit", 0.6}}},
            {"bottom", {{"pants", 4}, {"skirt", 1}, {"shorts", 1}}},
            {"hat", {{"none", 4}, {"cap", 1}, {"beanie", 0.6}, {"sun", 0.4}}},
            {"mask", {{"off", 4}, {"on", 1}}},
            {"scarf", {{"off", 4}, {"on", 1}}},
            {"carry", {{"none", 4}, {"conbini_bag", 1}, {"negi", 1}, {"flowers", 0.3}}},
            {"bag", {{"none", 2}, {"shoulder", 1}, {"backpack", 1.5}}},
            {"eyewear", {{"none", 4}, {"glasses", 1}, {"sunglasses", 0.5}}},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "short"}, {d_top, "shirt"}, {d_bottom, "pants"}});
        out.push_back(k);
    }
    {
        // Like kid, it sets the palette age to kid, on a scooter rig.
        KindArt k = passer("scooter_kid", Rig::scooter, "kid w/ kick scooter");
        k.palette->age = "kid";
        k.kid = true;
        k.speed = 26;
        k.step = 3;
        k.likes = 0.7;
        k.acts = {"wave", "hop_wave"};
        k.weight = 0.5;
        k.wear = Wear{
            {"hair", {{"short", 3}, {"crop", 2}, {"bob", 2}, {"ponytail", 2}}},
            {"top", {{"tshirt", 3}, {"hoodie", 2}, {"sweater", 1}, {"puffer", 1}}},
            {"bottom", {{"shorts", 3}, {"pants", 2}, {"skirt", 1}}},
            {"hat", {{"none", 3}, {"cap", 2}, {"bucket", 1}, {"beanie", 1}}},
            {"socks", fixed("on")},
            {"bag", {{"none", 3}, {"backpack", 1}}},
            {"carry", fixed("none")},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "short"}, {d_top, "tshirt"}, {d_bottom, "shorts"}, {d_socks, "on"}});
        out.push_back(k);
    }
    {
        // An e-scooter rig whose wear mixes office and casual tops.
        KindArt k = passer("commuter", Rig::escooter, "commuter");
        k.speed = 45;
        k.step = 5;
        k.likes = 0.3;
        k.acts = {"wave", "photo"};
        k.weight = 0.6;
        k.wear = Wear{
            {"hair", {{"short", 3}, {"crop", 2}, {"bob", 1.5}, {"ponytail", 1}}},
            {"top", {{"shirt", 2}, {"suit", 1.5}, {"hoodie", 2}, {"coat", 1}, {"puffer", 1}, {"tshirt", 1}}},
            {"bottom", {{"pants", 4}, {"shorts", 0.5}}},
            {"hat", {{"none", 4}, {"cap", 1}, {"beanie", 0.7}}},
            {"ears", {{"none", 2}, {"headphones", 1.5}}},
            {"mask", {{"off", 4}, {"on", 1}}},
            {"scarf", {{"off", 4}, {"on", 1}}},
            {"bag", {{"backpack", 3}, {"shoulder", 1}, {"none", 1}}},
            {"carry", {{"none", 6}, {"conbini_bag", 1}}},
            {"eyewear", {{"none", 3}, {"glasses", 1.5}, {"sunglasses", 1}}},
            {"hold", fixed("free")},
        };
        k.look = look({{d_hair, "short"}, {d_top, "hoodie"}, {d_bottom, "pants"}, {d_bag, "backpack"}});
        out.push_back(k);
    }
    // A copy of this list lives in kinds().
    return out;
}

// ---------------------------------------------------------------------------- extras

void shopping_cart(Picture& pic) {
    // The trolley is one layer on the white slot at z 0, at fixed cell positions left of the feet
    // at x 24, behind a figure facing right.
    const auto& k = part_inks();
    Layer l{slot::white, 0, Canvas(cell_w, cell_h)};
    Canvas& c = l.art;
    // A two-wheeled shopping trolley pulled behind: a cloth bag on a tilted frame.
    stroke(c, {18.8, 30.2}, {13.2, 41.0}, 1.0, k.cart_dark);
    fill_poly(c, {P{11.0, 31.2}, P{16.6, 31.6}, P{15.4, 39.6}, P{9.8, 39.2}}, k.cart_cloth);
    fill_poly(c, {P{11.0, 31.2}, P{16.6, 31.6}, P{16.4, 33.2}, P{10.8, 32.8}}, k.cart_cloth_dark);
    rim(c, k.cart_dark);
    // The handle ends near (19.4, 30.2), where kind_frame reaches the far hand.
    stroke(c, {17.5, 29.6}, {20.2, 30.4}, 1.2, k.cart_dark);
    // The tyre sits at the cell's bottom rows, with one metal pixel as the hub.
    disc(c, {12.8, 41.4}, 1.8, k.tyre);
    put(c, 12.5, 41.2, k.metal);
    // Painted into pic before the person, using the mannequin tints.
    paint(pic, {std::move(l)}, mannequin_tints());
}

void child_seat(Picture& pic, const std::array<Rgba, 12>& tints, const std::string& frame) {
    // The passenger is a kid pose moved 12 left and 4 up onto the rack. It blinks only when the
    // rider's frame is "blink" and otherwise stands still.
    const auto& k = part_inks();
    // The child: a small passenger in a helmet, seated on the rack behind.
    Pose kid = shifted(pose_of(Rig::kid, Build::kid, frame == "blink" ? "blink" : "stand"), {-12, -4});
    // Only hair and top are named, and hair is never drawn here since only body, top and arms are.
    Choice c = look({{d_hair, "short"}, {d_top, "tshirt"}});
    std::vector<Layer> layers;
    // Of those groups, only layers with z 20 or more are kept.
    for (Group g : {Group::body, Group::top, Group::far_arm, Group::near_arm}) {
        for (Layer& l : draw_group(g, kid, c))
            if (l.z >= 20) layers.push_back(std::move(l));
    }
    // A helmet layer at z 36 in own colours, over the head.
    Layer helmet{slot::white, 36, Canvas(cell_w, cell_h)};
    const auto hx = std::int32_t(kid.head.x), hy = std::int32_t(kid.head.y);
    for (int y = -1; y <= 2; ++y)
        for (int x = -1; x <= 8; ++x) {
            // The helmet covers rows -1 to 2 and columns -1 to 8 of the head box. The top row
            // keeps columns 1 to 6 and the bottom row stops at column 5; the bottom row and column
            // 8 take the shade.
            if ((y == -1 && (x < 1 || x > 6)) || (y == 2 && x > 5)) continue;
            helmet.art.set(hx + x, hy + y, y == 2 || x == 8 ? k.helmet_shade : k.helmet);
        }
    rim(helmet.art, k.helmet_shade);
    layers.push_back(std::move(helmet));
    // A copy of the rider's tints with only the top slot changed, so the child's tshirt differs.
    auto kid_tints = tints;
    kid_tints[slot::top] = hex(0xf07ab0);
    // The seat is drawn at z 38, above the helmet at 36.
    Layer seat{slot::white, 38, Canvas(cell_w, cell_h)};
    fill_poly(seat.art, {P{7.0, 25.0}, P{9.2, 25.0}, P{9.6, 28.6}, P{16.8, 28.6}, P{16.4, 31.6}, P{7.4, 31.6}}, k.seat);
    rim(seat.art, k.seat_dark);
    layers.push_back(std::move(seat));
    paint(pic, std::move(layers), kid_tints);
}

}  // namespace

// One entry per slot, white first; passers and the trolley paint with it.
std::array<Rgba, 12> mannequin_tints() {
    return colours({0xffffff, 0xd2ccc6, 0x8e8a86, 0xb4b2b0, 0xe2e0de, 0x8a8886, 0x6a6866, 0x7a7876,
                    0x9c9a98, 0xc4c2c0, 0xb0aeac, 0xa8a6a4});
}

// Built once on the first call and shared afterwards.
const std::vector<KindArt>& kinds() {
    static const std::vector<KindArt> all = make_kinds();
    return all;
}

// The order is stand, stand1, blink, eight cycle frames (walk0 to walk7 or ride0 to ride7), then
// each act's frames.
std::vector<std::string> kind_frames(const KindArt& k) {
    std::vector<std::string> out = {"stand", "stand1", "blink"};
    const std::string cycle(cycle_name(k.body));
    for (int i = 0; i < 8; ++i) out.push_back(cycle + std::to_string(i));
    // A kind with hop_wave but no wave gets wave's frames too; every hop_wave kind here already
    // lists wave.
    std::vector<std::string> acts = k.acts;
    // The hop ends in a wave.
    if (std::ranges::find(acts, "hop_wave") != acts.end() && std::ranges::find(acts, "wave") == acts.end())
        acts.push_back("wave");
    for (const std::string& act : acts)
        for (std::string& f : act_frames(k.body, act))
            if (std::ranges::find(out, f) == out.end()) out.push_back(std::move(f));
    return out;
}

// The extra is painted first, then the main figure, so the figure lands over it.
Picture kind_frame(const KindArt& k, const std::string& frame) {
    Picture pic(cell_w, cell_h);
    Pose pose = pose_of(k.body, k.build, frame);
    switch (k.extra) {
    case Extra::cart: {
        shopping_cart(pic);
        // Arm 0 is the far hand, moved as far toward the trolley handle as it reaches;
        // back_stretch frames keep their own arms.
        if (!frame.starts_with("back_stretch")) reach(pose, 0, {19.4, 30.2});
        break;
    }
    case Extra::couple: {
        // Side by side: the partner walks on the far side, half a step ahead.
        const Pose partner = shifted(pose, {4, -1});
        paint(pic, draw_person(partner, k.look2), k.tints2);
        pose = shifted(pose, {-3, 0});
        break;
    }
    // The child and seat are painted before the rider.
    case Extra::child_seat: child_seat(pic, k.tints, frame); break;
    case Extra::none: break;
    }
    // The main figure, in this kind's outfit and tints.
    paint(pic, draw_person(pose, k.look), k.tints);
    return pic;
}

}  // namespace kumiro::art::people
