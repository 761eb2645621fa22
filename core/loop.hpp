#pragma once
// Worlds that loop horizontally (the street, the reef): positions wrap into [0, width) and
// horizontal differences are taken the short way round.
namespace kumiro {

// v in [0, world) (any finite v; a world of 0 or less, or a non-finite v, gives v).
double wrap(double v, double world);
// The shortest signed way from `from` to `to` along a loop of length `world`, in
// [-world / 2, world / 2].
double wrapped_distance(double from, double to, double world);
// v snapped to whole device pixels: (v · scale) rounded halves away from zero, over scale.
double snap(double v, double scale);

}  // namespace kumiro
