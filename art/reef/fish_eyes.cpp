// Eyes: a dark pupil with a pale ring, and the night fishes' big eye with a shine. Pupils and
// shines are untinted, so they stay dark (and bright) on any colour of fish.
#include <cmath>

#include "art/reef/fish.hpp"

namespace kumiro::art::reef_fish {

std::vector<Layer> eye_layers(const Body& b, int which) {
    const FishInks& k = inks();
    const auto ex = std::int32_t(std::floor(b.eye.x)), ey = std::int32_t(std::floor(b.eye.y));
    const int size = b.eye_size + (which == eye::big ? 1 : 0);
    Layer pupil{slot::none, z::features, blank()};
    Layer ring{slot::pale, z::eye, blank()};
    // The pupil grows up and back from the eye point: the eye keeps its distance to the nose.
    for (std::int32_t dy = 0; dy < size; ++dy)
        for (std::int32_t dx = 0; dx < size; ++dx) pupil.art.set(ex - dx, ey - dy, k.pupil);
    if (size >= 2) pupil.art.set(ex - size + 1, ey - size + 1, k.shine);
    if (which == eye::big || size >= 2) {
        for (std::int32_t dy = -1; dy <= size; ++dy)
            for (std::int32_t dx = -1; dx <= size; ++dx) {
                const bool corner = (dx == -1 || dx == size) && (dy == -1 || dy == size);
                const bool inside = dx >= 0 && dx < size && dy >= 0 && dy < size;
                if (!corner && !inside && b.has(ex - dx, ey - dy)) ring.art.set(ex - dx, ey - dy, k.white);
            }
    } else if (b.has(ex - 1, ey)) {
        // A pale fleck behind the pupil keeps the eye clear on a dark fish.
        Layer fleck{slot::white, z::eye, blank()};
        fleck.art.set(ex - 1, ey, k.light);
        std::vector<Layer> out;
        out.push_back(std::move(pupil));
        out.push_back(std::move(fleck));
        return out;
    }
    std::vector<Layer> out;
    out.push_back(std::move(pupil));
    out.push_back(std::move(ring));
    return out;
}

}  // namespace kumiro::art::reef_fish
