// Friends on the street: the per-frame friendship update with a full circle out on a crowded
// street, and drawing the album's card with its portrait and facts.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "core/friends.hpp"
#include "core/street/street.hpp"
#include "core/world.hpp"

namespace kumiro::street {
namespace {

std::expected<std::string, std::string> read_asset(std::string_view path) {
    const std::string full = std::string(KUMIRO_ASSETS) + "/" + std::string(path);
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::unexpected(full + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Twelve townsfolk out along the view, each befriended by a double-click as a user would.
std::size_t befriend_a_circle(Street& street) {
    street.set_density(5);
    street.set_panning(false);
    Stage& stage = street.state().stage;
    for (int tries = 0; tries < 40 && street.state().crowd.persons().size() < 12; ++tries)
        street.send_person();
    auto& persons = street.state().crowd.persons();
    for (std::size_t i = 0; i < persons.size(); ++i) persons[i].x = stage.street_x(12 + 25 * double(i));
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const Person& p = persons[i];
        const Input at{InputKind::Click, stage.screen_x(p.x), p.y - 8};
        street.input(at);
        street.input({InputKind::DoubleClick, at.x, at.y});
    }
    return street.bonds().circle.friends.size();
}

void friendship_update(benchmark::State& state) {
    auto made = Street::create(read_asset, 11);
    if (!made) {
        state.SkipWithError(("no street to open: " + made.error()).c_str());
        return;
    }
    Street& street = **made;
    const std::size_t friends = befriend_a_circle(street);
    street.input({InputKind::Move, 100, 150});  // the pointer resting by someone
    for (auto _ : state) update_friends(street, 1.0 / 60);
    state.counters["friends"] = double(friends);
}
BENCHMARK(friendship_update)->Name("Friends/update")->Unit(benchmark::kMicrosecond);

void album_card(benchmark::State& state) {
    auto world = World::open("street", read_asset, KUMIRO_ASSETS, 11);
    if (!world || !world->font()) {
        state.SkipWithError("no street or font to open");
        return;
    }
    auto& street = dynamic_cast<Street&>(world->scene());
    const std::size_t friends = befriend_a_circle(street);
    // The closest friend knows the most: every fact shows.
    for (Friend& f : street.bonds().circle.friends) f.closeness = 40;
    world->toggle_album();
    DrawList list;
    const Size size = street.size();
    for (auto _ : state) {
        list.clear();
        world->album().draw(list, *world->font(), street, size.width, size.height);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["friends"] = double(friends);
    state.counters["entries"] = double(list.size());
}
BENCHMARK(album_card)->Name("Album/card")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kumiro::street
