#pragma once
// How often the frame loop makes a frame. Motion that moves more than a pixel between two
// frames at 30 a second (a train, a camera glide, whatever the pointer drags, a flying
// bubble) gets the display's full rate; everything else, walkers included, is served at 30
// a second, and a calm scene (only ambient motion in view: clouds, swaying, breathing, a
// fractal's slow drift) at the rate the scene says that motion needs, its steps falling
// together. A frame whose picture did not change is not drawn at all, so slow motion costs
// only the frames in which it crosses a pixel.
#include <cstdint>

namespace kumiro {

inline constexpr double STEADY_RATE = 30;        // frames a second for ordinary motion
inline constexpr double CALM_RATE = 4;           // frames a second for a street's calm
inline constexpr double SLOWEST_CALM_RATE = 1;   // however calm a scene says it is
inline constexpr double CALM_AFTER_INPUT = 2;    // seconds after input before calm frames
inline constexpr std::uint32_t MOST_STEPS = 10;  // updates for one frame after a long wait
inline constexpr double FALLBACK_DISPLAY_RATE = 60;  // when the display tells no rate
inline constexpr double PAUSED_WAKE = 0.25;      // seconds between a paused loop's wakes

// What the frame's motion needs.
enum class Motion : std::uint8_t {
    Calm,    // only ambient motion, and no input for CALM_AFTER_INPUT seconds
    Steady,  // ordinary motion
    Fast,    // the scene asks for the full rate
};

// Seconds between frames. `display_rate` is the display's refresh rate (0 or less when it is
// not known); a rate below the steady one never slows the steady frames. A drag always gets
// the full rate. `calm_rate` is the scene's, held between SLOWEST_CALM_RATE and the steady
// rate (not a number counts as CALM_RATE).
double frame_interval(Motion motion, bool dragging, double display_rate,
                      double calm_rate = CALM_RATE);

// How many equal updates the time since the last frame is given in, so no update is longer
// than `longest_step`, the longest the scene takes whole, however seldom frames come; at most
// MOST_STEPS after a long wait (a suspended machine), at least one. A steady frame that comes
// a little late is one update: a scene that paints a picture in each update would otherwise
// paint it twice. A longest step that is not a positive number counts as a steady frame.
std::uint32_t update_steps(double seconds, double longest_step);

}  // namespace kumiro
