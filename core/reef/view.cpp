/*
 * Places things against the part of the wrapping world in view. out_of_sight measures from the
 * span's centre, and unseen_x picks a spot past the right edge.
 */
#include "core/reef/view.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro::reef {

Span span_of(const View& view) {
    double span = view.right - view.left;
    if (!std::isfinite(span)) span = 0;
    // A right edge below the left crosses the seam: left 900 and right 100 in a 1000-wide world
    // give a span of 200.
    if (span < 0 && view.width > 0) span = wrap(span, view.width);
    if (view.width > 0) span = std::min(span, view.width);
    return {wrap(view.left + span / 2, view.width), span / 2};
}

bool out_of_sight(const View& view, double x) {
    const Span span = span_of(view);
    return std::abs(wrapped_distance(span.centre, x, view.width)) > span.half + 30;
}

double unseen_x(Rng& rng, const View& view) {
    const double span = 2 * span_of(view).half;
    return wrap(rng.unit() * std::max(view.width - span - 80, 1.0) + view.right + 40, view.width);
}

}  // namespace kumiro::reef
