#pragma once
// How often the frame loop makes a frame. Motion that moves more than a pixel between two
// frames at 30 a second (a train, a camera glide, whatever the pointer drags, a flying
// bubble) gets the display's full rate; everything else, walkers included, is served at 30
// a second. A frame whose picture did not change is not drawn at all, so slow motion costs
// only the frames in which it crosses a pixel.
namespace kumiro {

inline constexpr double STEADY_RATE = 30;        // frames a second for ordinary motion
inline constexpr double FALLBACK_DISPLAY_RATE = 60;  // when the display tells no rate
inline constexpr double PAUSED_WAKE = 0.25;      // seconds between a paused loop's wakes

// Seconds between frames. `display_rate` is the display's refresh rate (0 or less when it is
// not known); a rate below the steady one never slows the steady frames.
double frame_interval(bool scene_wants_full_rate, bool dragging, double display_rate);

}  // namespace kumiro
