// artgen: draws every picture of the assets folder and writes previews to look at.
//   artgen <assets folder> <preview folder>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "art/subjects.hpp"

int main(int argc, char** argv) {
    // Anything but exactly two arguments prints the usage and exits with 2, a code kept apart from
    // the 1 that means a subject failed to draw.
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen <assets folder> <preview folder>\n");
        return 2;
    }
    const kumiro::art::Output out{argv[1], argv[2]};
    // The makers run in this array order, and each gets the same Output; the name is used only to
    // label an error message.
    const std::pair<std::string_view, std::function<kumiro::art::Made(const kumiro::art::Output&)>>
        subjects[] = {
            {"font", kumiro::art::make_font},
            {"icons", kumiro::art::make_icons},
            {"street", kumiro::art::make_street},
            {"pop", kumiro::art::make_pop},
            {"cat", kumiro::art::make_cat},
            {"street props", kumiro::art::make_street_props},
            {"people", kumiro::art::make_people},
            {"reef", kumiro::art::make_reef},
            {"reef fish", kumiro::art::make_reef_fish},
            {"reef critters", kumiro::art::make_reef_critters},
            {"reef octopus", kumiro::art::make_reef_octopus},
            {"app icons", kumiro::art::make_app_icons},
        };
    int failures = 0;
    for (const auto& [name, make] : subjects) {
        // A failed maker does not stop the loop: its result tests false, its error() text is
        // printed and counted, and the next subject still runs.
        if (auto made = make(out); !made) {
            // name is a string_view with no terminating zero, so it is printed through %.*s with
            // an explicit length.
            std::fprintf(stderr, "artgen: %.*s: %s\n", int(name.size()), name.data(),
                         made.error().c_str());
            ++failures;
        }
    }
    // The exit status is 1 when any subject failed, else 0.
    return failures == 0 ? 0 : 1;
}
