// Kumiro's sprite sheet: every pose of the street's ginger cat, and the animations the
// street plays by name. Every frame is a whole cell sharing one anchor (her paws' bottom
// row), so switching frames never makes her jump.
#include "art/cat/cat.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "art/cat/poses.hpp"
#include "art/kit/inks.hpp"
#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

using namespace cat;

namespace {

// A pose record with a few fields changed.
template <typename T, typename F>
T with(F&& change) {
    // Value-initialises the record, so every field the lambda leaves alone keeps the struct's own
    // default; with<Sit>([](Sit& p) { p.breath = 1; }) is the plain sitting pose with only breath
    // changed.
    T t{};
    change(t);
    return t;
}

// Steps are kept between 60 and 200 ms so that every motion reads; a longer hold of one
// frame is written as several steps of it.
constexpr std::uint32_t longest_step = 200;

// Collects (frame name, milliseconds) pairs in call order. Every builder call returns the same
// object, so a whole animation reads as one chain, and loop() or once() copies the list out at the
// end.
class Steps {
public:
    // Appends exactly one step as given. Unlike hold() it does not split long times, so callers
    // keep these steps between 60 and 200 ms themselves.
    Steps& step(const std::string& frame, std::uint32_t ms) {
        m_steps.push_back({frame, ms});
        return *this;
    }
    // Splits a long hold into steps of at most longest_step. For 800 ms it pushes 200, 200 and
    // 200; the last 200 is no longer over the limit and is pushed whole, giving four 200 ms steps.
    // For 240 ms the remainder after 200 would be 40, under 60, so it halves instead and pushes
    // 120 and then 120.
    Steps& hold(const std::string& frame, std::uint32_t ms) {
        while (ms > longest_step) {
            // Never leave a remainder shorter than the shortest step.
            const std::uint32_t part = ms - longest_step >= 60 ? longest_step : ms / 2;
            m_steps.push_back({frame, part});
            ms -= part;
        }
        // A zero hold adds nothing, and a hold of 200 ms or less becomes a single step.
        if (ms > 0) m_steps.push_back({frame, ms});
        return *this;
    }
    // Both copy the collected steps, so the builder stays usable; the flag is true only for
    // loop().
    [[nodiscard]] SheetAnim loop() const { return {m_steps, true}; }
    [[nodiscard]] SheetAnim once() const { return {m_steps, false}; }

private:
    std::vector<SheetStep> m_steps;
};

// Each frame here is the default Sit pose with a few fields set. It is drawn at once by sit() and
// appended under the name that animations() later refers to, in the order of these calls.
void sitting_frames(SheetSpec& s) {
    // Takes the name by value and moves it into the sheet, so each frame owns its string.
    auto add = [&](std::string name, const Sit& p) { s.frames.push_back({std::move(name), sit(p)}); };
    add("sit", {});
    // The breathing variant: idle alternates it with the plain frame in long holds.
    add("sit_in", with<Sit>([](Sit& p) { p.breath = 1; }));
    add("blink", with<Sit>([](Sit& p) { p.face.eyes = Eyes::Closed; }));
    add("happy", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Happy;
            p.face.mouth = Mouth::Smile;
            p.face.blush = true;
        }));
    add("ear", with<Sit>([](Sit& p) { p.face.ears = Ears::Flick; }));
    add("tail_left", with<Sit>([](Sit& p) { p.tail_tip = -1; }));
    add("tail_right", with<Sit>([](Sit& p) { p.tail_tip = 1; }));
    add("look_l", with<Sit>([](Sit& p) { p.look = Sit::Look::Left; }));
    add("look_r", with<Sit>([](Sit& p) { p.look = Sit::Look::Right; }));
    add("look_up", with<Sit>([](Sit& p) { p.look = Sit::Look::Up; }));
    add("look_up_r", with<Sit>([](Sit& p) { p.look = Sit::Look::UpRight; }));
    // Purring: eyes half shut, a shiver through her.
    add("purr_0", with<Sit>([](Sit& p) { p.face.eyes = Eyes::Half; }));
    // Adds the breath to purr_0's half-shut eyes; the purr animation switches the two every 80 ms,
    // which makes the shiver.
    add("purr_1", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Half;
            p.breath = 1;
        }));
    // The meow and yawn frames shift the head by head_dy, and the widest yawn, yawn_1, takes the
    // largest shift, 2.
    add("meow_0", with<Sit>([](Sit& p) {
            p.face.mouth = Mouth::Open;
            p.head_dy = 1;
        }));
    add("meow_1", with<Sit>([](Sit& p) {
            p.face.mouth = Mouth::Wide;
            p.face.eyes = Eyes::Closed;
            p.head_dy = 1;
        }));
    add("yawn_0", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Shut;
            p.face.mouth = Mouth::Open;
            p.head_dy = 1;
        }));
    add("yawn_1", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Shut;
            p.face.mouth = Mouth::Wide;
            p.face.ears = Ears::Back;
            p.head_dy = 2;
        }));
    add("yawn_2", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Shut;
            p.face.mouth = Mouth::Lick;
            p.head_dy = 1;
        }));
    // Grooming: the near paw comes up, is licked, then wiped over her face.
    add("groom_0", with<Sit>([](Sit& p) {
            p.near_paw = {10, 14};
            p.head_dy = -1;
            p.look = Sit::Look::Right;
            p.head_tilt = -0.35;
        }));
    // The two licking frames differ only in paw height, tilt and head_dy; the groom animation
    // alternates them three times.
    add("groom_1", with<Sit>([](Sit& p) {
            p.near_paw = {12, 17.5};
            p.paw_up = true;
            p.paw_over_head = true;
            p.look = Sit::Look::Right;
            p.head_tilt = -0.3;
            p.face.eyes = Eyes::Closed;
            p.face.mouth = Mouth::Lick;
        }));
    add("groom_2", with<Sit>([](Sit& p) {
            p.near_paw = {12, 18.5};
            p.paw_up = true;
            p.paw_over_head = true;
            p.look = Sit::Look::Right;
            p.head_tilt = -0.45;
            p.head_dy = -1;
            p.face.eyes = Eyes::Closed;
            p.face.mouth = Mouth::Lick;
        }));
    // groom_3 and groom_4 bring the paw lower over the face with a small opposite tilt; played
    // twice in turn they make the wipe.
    add("groom_3", with<Sit>([](Sit& p) {
            p.near_paw = {9, 25};
            p.paw_over_head = true;
            p.face.eyes = Eyes::Closed;
            p.head_tilt = 0.2;
        }));
    add("groom_4", with<Sit>([](Sit& p) {
            p.near_paw = {10, 21};
            p.paw_over_head = true;
            p.face.eyes = Eyes::Closed;
            p.head_tilt = 0.1;
        }));
    // Dozing upright: eyes shut, the head slowly nodding.
    add("doze_0", with<Sit>([](Sit& p) { p.face.eyes = Eyes::Shut; }));
    add("doze_in", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Shut;
            p.breath = 1;
        }));
    // Each nodding frame changes head_dy by one more step and the tilt by another -0.08, so doze_2
    // is the deepest nod.
    add("doze_1", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Shut;
            p.head_dy = -1;
            p.head_tilt = -0.08;
        }));
    add("doze_2", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Shut;
            p.head_dy = -2;
            p.head_tilt = -0.16;
        }));
    // Being petted while she sits: eyes shut, a smile; kneading with alternate paws.
    add("purring_0", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Shut;
            p.face.mouth = Mouth::Smile;
            p.face.blush = true;
        }));
    add("purring_1", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Shut;
            p.face.mouth = Mouth::Smile;
            p.face.blush = true;
            p.breath = 1;
        }));
    // knead_0 moves the near paw, knead_2 moves the far paw and knead_1 is the plain pose. The
    // knead animation plays 0, 1, 2, 1, so the paws alternate.
    add("knead_0", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Happy;
            p.near_paw = {9.0, 4.5};
        }));
    add("knead_1", with<Sit>([](Sit& p) { p.face.eyes = Eyes::Happy; }));
    add("knead_2", with<Sit>([](Sit& p) {
            p.face.eyes = Eyes::Happy;
            p.far_paw = {5.5, 4.5};
        }));
}

// The four lying poses (loaf, curl, flop, belly) each have their own record and drawing function,
// so this add takes an already drawn canvas instead of a pose.
void lying_frames(SheetSpec& s) {
    auto add = [&](std::string name, Canvas c) { s.frames.push_back({std::move(name), std::move(c)}); };
    add("loaf", loaf({}));
    add("loaf_in", loaf(with<Loaf>([](Loaf& p) { p.breath = 1; })));
    add("loaf_blink", loaf(with<Loaf>([](Loaf& p) { p.face.eyes = Eyes::Closed; })));
    add("loaf_tail", loaf(with<Loaf>([](Loaf& p) { p.tail_tip = 1; })));
    add("loaf_happy", loaf(with<Loaf>([](Loaf& p) {
            p.face.eyes = Eyes::Shut;
            p.face.mouth = Mouth::Smile;
            p.face.blush = true;
        })));
    add("curl", curl({}));
    add("curl_breathe", curl(with<Curl>([](Curl& p) { p.breath = 1; })));
    add("curl_ear", curl(with<Curl>([](Curl& p) { p.ear_twitch = true; })));
    add("curl_tail", curl(with<Curl>([](Curl& p) { p.tail_tip = 1; })));
    // The shared setting for the relaxed flop frames. flop_blink skips it because it sets Closed
    // eyes in place of Half.
    auto lazy = [](Flop& p) { p.face.eyes = Eyes::Half; };
    add("flop", flop(with<Flop>(lazy)));
    add("flop_in", flop(with<Flop>([&](Flop& p) {
            lazy(p);
            p.breath = 1;
        })));
    add("flop_blink", flop(with<Flop>([](Flop& p) { p.face.eyes = Eyes::Closed; })));
    add("flop_paw", flop(with<Flop>([&](Flop& p) {
            lazy(p);
            p.paw = 1;
            p.tail_tip = 1;
        })));
    add("belly", belly({}));
    add("belly_in", belly(with<Belly>([](Belly& p) { p.breath = 1; })));
    add("belly_paws", belly(with<Belly>([](Belly& p) { p.paws = 1; })));
    add("belly_blink", belly(with<Belly>([](Belly& p) { p.face.eyes = Eyes::Closed; })));
    // grab stays at 2 through both kick frames, so only kick changes while the grab animation
    // alternates kick_0 and kick_1.
    add("grab_0", belly(with<Belly>([](Belly& p) { p.grab = 1; })));
    add("grab_1", belly(with<Belly>([](Belly& p) { p.grab = 2; })));
    add("kick_0", belly(with<Belly>([](Belly& p) {
            p.grab = 2;
            p.kick = 0;
        })));
    add("kick_1", belly(with<Belly>([](Belly& p) {
            p.grab = 2;
            p.kick = 1;
        })));
}

// Every pose here is a Quad built by a pose function and drawn by stand(). Numbered families are
// named family_k with k counting from 0, the names the animations step through.
void moving_frames(SheetSpec& s) {
    auto add = [&](std::string name, const Quad& q) { s.frames.push_back({std::move(name), stand(q)}); };
    add("stand", standing(0, 0));
    add("stand_in", standing(1, 0));
    add("stand_back", standing(0, -1));
    add("stand_fwd", standing(0, 1));
    // walk and trot share gait(), whose second argument picks the trot. Each family has eight
    // frames, and the walk and trot animations play all eight in order.
    for (int k = 0; k < 8; ++k) add(fmt::format("walk_{}", k), gait(k, false));
    for (int k = 0; k < 8; ++k) add(fmt::format("trot_{}", k), gait(k, true));
    for (int k = 0; k < 4; ++k) add(fmt::format("wiggle_{}", k), crouch(k));
    for (int k = 0; k < 2; ++k) add(fmt::format("leap_{}", k), leap(k));
    for (int k = 0; k < 2; ++k) add(fmt::format("land_{}", k), land(k));
    for (int k = 0; k < 4; ++k) add(fmt::format("stretch_{}", k), stretch(k));
    for (int k = 0; k < 3; ++k) add(fmt::format("lean_{}", k), lean(k));
    for (int k = 0; k < 2; ++k) add(fmt::format("butt_{}", k), butt_up(k));
    for (int k = 0; k < 2; ++k) add(fmt::format("startle_{}", k), startled(k));
    for (int k = 0; k < 3; ++k) add(fmt::format("swat_{}", k), swat(k));
    // falling(k) is stored as it is, not passed through stand(), unlike every other frame in this
    // function.
    for (int k = 0; k < 4; ++k) s.frames.push_back({fmt::format("fall_{}", k), falling(k)});
    add("fall_righted", righting());
}

// Steps name frames by string, so each name used here is one of those added by the three frame
// functions.
void animations(SheetSpec& s) {
    auto& a = s.anims;
    // Resting poses breathe; the sitting one flicks her tail and blinks now and then.
    a["idle"] = Steps{}
                    .hold("sit", 800).hold("sit_in", 800).hold("sit", 600).step("blink", 120)
                    .hold("sit", 200).hold("sit_in", 800).hold("sit", 400)
                    .step("tail_right", 160).step("tail_right", 160).step("sit", 160)
                    .hold("sit_in", 800).hold("sit", 800).step("tail_left", 160)
                    .step("sit", 160).hold("sit_in", 800).hold("sit", 400).step("blink", 100)
                    .step("sit", 100).step("blink", 100).hold("sit", 400).hold("sit_in", 800)
                    .loop();
    // One step per gait frame at the fixed walk and trot step lengths, looped, so the pace comes
    // from walk_step_ms and trot_step_ms alone.
    Steps walk, trot;
    for (int k = 0; k < 8; ++k) {
        walk.step(fmt::format("walk_{}", k), walk_step_ms);
        trot.step(fmt::format("trot_{}", k), trot_step_ms);
    }
    a["walk"] = walk.loop();
    a["trot"] = trot.loop();
    // The forward and back variants are single 160 ms steps between long holds, so most of the
    // loop is plain standing and breathing.
    a["stand"] = Steps{}
                     .hold("stand", 600).hold("stand_in", 800).step("stand_fwd", 160)
                     .hold("stand", 600).hold("stand_in", 800).step("stand_back", 160)
                     .hold("stand", 400)
                     .loop();
    a["wiggle"] = Steps{}
                      .step("wiggle_0", 110).step("wiggle_1", 110).step("wiggle_2", 110)
                      .step("wiggle_3", 110)
                      .loop();
    // once(): leap and land are marked not to repeat, unlike the resting loops.
    a["leap"] = Steps{}.step("leap_0", 100).step("leap_1", 200).once();
    a["land"] = Steps{}.step("land_0", 90).step("land_1", 110).once();
    // stretch_1 is held on the way in and again on the way out, and the sequence ends on the stand
    // frame, so its last step is the standing pose.
    a["stretch"] = Steps{}
                       .step("stretch_0", 160).hold("stretch_1", 400).hold("stretch_2", 800)
                       .step("stretch_3", 200).hold("stretch_1", 400).step("stretch_0", 200)
                       .step("stand", 200)
                       .once();
    // groom_1 and groom_2 alternate three times and the wipe frames twice, then groom_0 and sit
    // close it on the plain sitting pose.
    a["groom"] = Steps{}
                     .step("groom_0", 160).step("groom_1", 150).step("groom_2", 150)
                     .step("groom_1", 150).step("groom_2", 150).step("groom_1", 150)
                     .step("groom_2", 150).step("groom_3", 180).step("groom_4", 180)
                     .step("groom_3", 180).step("groom_4", 180).step("groom_0", 160)
                     .step("sit", 160)
                     .once();
    // The 600 ms hold on yawn_1 becomes three 200 ms steps; the other steps are single, and the
    // sequence closes on sit.
    a["yawn"] = Steps{}
                    .step("sit", 100).step("yawn_0", 150).hold("yawn_1", 600).step("yawn_0", 150)
                    .step("yawn_2", 150).step("blink", 150).step("sit", 200)
                    .once();
    a["loaf"] = Steps{}
                    .hold("loaf", 1000).hold("loaf_in", 1000).hold("loaf", 800)
                    .step("loaf_blink", 120).hold("loaf", 200).hold("loaf_in", 1000)
                    .hold("loaf", 600).step("loaf_tail", 160).step("loaf_tail", 160)
                    .hold("loaf", 400).hold("loaf_in", 1000)
                    .loop();
    a["curl"] = Steps{}
                    .hold("curl", 1200).hold("curl_breathe", 1200).hold("curl", 1200)
                    .hold("curl_breathe", 1200).step("curl_tail", 200).step("curl_tail", 200)
                    .hold("curl", 800).hold("curl_breathe", 1200)
                    .loop();
    a["flop"] = Steps{}
                    .hold("flop", 1000).hold("flop_in", 1000).hold("flop", 800)
                    .step("flop_blink", 140).hold("flop", 600).hold("flop_in", 1000)
                    .hold("flop_paw", 600).hold("flop", 400).hold("flop_in", 1000)
                    .loop();
    a["belly"] = Steps{}
                     .hold("belly", 800).hold("belly_in", 800).hold("belly_paws", 400)
                     .hold("belly", 400).hold("belly_in", 800).step("belly_blink", 140)
                     .hold("belly", 600)
                     .loop();
    a["doze"] = Steps{}
                    .hold("doze_0", 800).hold("doze_in", 800).hold("doze_0", 400)
                    .hold("doze_1", 600).hold("doze_2", 1000).hold("doze_1", 200)
                    .step("doze_0", 100).hold("doze_in", 800).hold("doze_0", 800)
                    .loop();
    Steps purr;
    // Nine pairs of 80 ms steps, closed by one more purr_0: 19 steps, 9 × 160 + 80 = 1520 ms.
    // Every step is under the limit, so step() is used directly.
    for (int k = 0; k < 9; ++k) purr.step("purr_0", 80).step("purr_1", 80);
    a["purr"] = purr.step("purr_0", 80).once();
    a["meow"] = Steps{}
                    .step("sit", 100).step("meow_0", 120).hold("meow_1", 400)
                    .step("meow_0", 150).step("sit", 200)
                    .once();
    a["startle"] = Steps{}
                       .step("startle_0", 100).hold("startle_1", 400).step("startle_0", 100)
                       .once();
    // After grabbing, kick_0 and kick_1 alternate at 90 ms three times; grab_1 is then shown for
    // 200 and 150 ms as two steps.
    a["grab"] = Steps{}
                    .step("grab_0", 100).step("grab_1", 200).step("kick_0", 90)
                    .step("kick_1", 90).step("kick_0", 90).step("kick_1", 90).step("kick_0", 90)
                    .step("kick_1", 90).step("grab_1", 200).step("grab_1", 150)
                    .once();
    a["falling"] = Steps{}
                       .step("fall_0", 100).step("fall_1", 100).step("fall_2", 100)
                       .step("fall_3", 100).step("fall_righted", 100)
                       .once();
    Steps purring;
    // Three rounds of two 600 ms holds. Each hold splits into three 200 ms steps, so one pass of
    // the loop is 18 steps and 3600 ms.
    for (int k = 0; k < 3; ++k) purring.hold("purring_0", 600).hold("purring_1", 600);
    a["purring"] = purring.loop();
    a["knead"] = Steps{}
                     .step("knead_0", 160).step("knead_1", 160).step("knead_2", 160)
                     .step("knead_1", 160)
                     .loop();
    a["lean"] = Steps{}
                    .step("lean_0", 180).step("lean_1", 180).step("lean_2", 180)
                    .step("lean_1", 180)
                    .loop();
    a["butt_up"] = Steps{}.hold("butt_0", 400).hold("butt_1", 400).loop();
    a["swat"] = Steps{}
                    .step("swat_0", 90).step("swat_1", 120).step("swat_2", 120)
                    .step("swat_0", 90).step("stand", 80)
                    .once();
    // The street also plays these short sequences by name; the sheet carries the same
    // steps so that either way of playing them shows the same thing.
    Steps grumpy;
    // Five rounds of four 90 ms steps: 20 steps and 1800 ms of twitching, then the ear held for
    // 600 ms as three 200 ms steps.
    for (int k = 0; k < 5; ++k)
        grumpy.step("tail_left", 90).step("ear", 90).step("tail_right", 90).step("ear", 90);
    a["grumpy"] = grumpy.hold("ear", 600).once();
    a["slowBlink"] = Steps{}.hold("blink", 900).hold("sit", 400).once();
    a["loafPurr"] = Steps{}.hold("loaf_happy", 1200).once();
    a["pose"] = Steps{}.hold("happy", 1400).hold("blink", 300).hold("sit", 300).once();
    a["curlTwitch"] = Steps{}.step("curl_ear", 150).hold("curl_breathe", 500).once();
}

}  // namespace

// Builds the whole plan in memory and writes nothing. It sets the name, the cell size and anchor
// that every frame shares, the frames in sitting, lying and moving order, then the animations that
// name them.
SheetSpec cat_sheet() {
    SheetSpec s;
    s.name = "cat";
    s.size = {cell_w, cell_h};
    s.anchor = {anchor_x, anchor_y};
    sitting_frames(s);
    lying_frames(s);
    moving_frames(s);
    animations(s);
    return s;
}

Palette cat_palette() {
    Inks ink;
    // Starts at 1, so None, the transparent material, gets no ink; the other materials are passed
    // in Mat order.
    for (int m = 1; m < MatCount; ++m) ink(colour_of(Mat(m)));
    return ink.palette("cat");
}

// Packs the plan, writes the sheet with its one palette, then writes the previews. Each stage
// returns its error at once, so previews are written only after the sheet was written.
Made make_cat(const Output& out) {
    const SheetSpec plan = cat_sheet();
    auto packed = pack_sheet(plan, 1024);
    // Carries the packing error into this function's own result type.
    if (!packed) return std::unexpected(packed.error());
    const std::vector<Palette> palettes = {cat_palette()};
    if (auto ok = write_sheet(out.assets, plan, *packed, palettes); !ok) return ok;
    return write_sheet_previews(out.preview / "sheets", plan, *packed, palettes);
}

}  // namespace kumiro::art
