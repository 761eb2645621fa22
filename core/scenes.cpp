/*
 * Turns a scene key from the host into a built scene. Each known key forwards the loader and seed
 * to that scene's own factory and passes its result or error straight through. Any other key gives
 * an error text naming the key.
 */
#include "core/scenes.hpp"

#include "core/fractal/scene.hpp"
#include "core/pop/pop.hpp"
#include "core/reef/reef.hpp"
#include "core/street/street.hpp"

namespace kumiro {

std::string no_scene_called(std::string_view key) {
    std::string quoted = "\"";
    // Escapes quotes, backslashes and line breaks or tabs so the key stays one readable quoted
    // line: a"b gives no scene called "a\"b".
    for (char c : key) {
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default: quoted += c;
        }
    }
    return "no scene called " + quoted + "\"";
}

std::expected<std::unique_ptr<Scene>, std::string> make_scene(std::string_view key,
                                                              const Loader& loader,
                                                              std::uint64_t seed) {
    // Each scene adds its line here as it arrives.
    if (key == "street") return street::Street::create(loader, seed);
    if (key == "reef") return reef::Reef::create(loader, seed);
    if (key == "pop") return pop::BubblePop::create(loader, seed);
    if (key == "fractals") return FractalsScene::open(loader, seed);
    // Keys are matched exactly, so "Reef" or " reef" land here.
    return std::unexpected(no_scene_called(key));
}

}  // namespace kumiro
