// kumiro-shot: runs a scene without a window and writes its last frame as a PNG.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/scenes.hpp"
#include "core/world.hpp"
#include "tools/shot/args.hpp"
#include "tools/shot/files.hpp"
#include "tools/shot/portraits.hpp"
#include "tools/shot/run.hpp"
#include "tools/shot/species.hpp"

int main(int argc, char** argv) {
    using namespace kumiro;
    using namespace kumiro::shot;

    // Skips the program name. The views point into argv, which outlives every use in main.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto options = parse_args(args);
    if (!options) {
        std::fprintf(stderr, "kumiro-shot: %s\n\n%.*s", options.error().c_str(),
                     int(usage().size()), usage().data());
        // Exit codes: 2 for a command-line mistake, 1 for a failure while running, 0 on success.
        return 2;
    }
    if (options->help) {
        std::printf("%.*s", int(usage().size()), usage().data());
        return 0;
    }

    // argc can be 0, in which case there is no argv[0] to fall back on.
    const auto assets = find_assets(program_folder(argc > 0 ? argv[0] : nullptr));
    if (!assets) {
        std::fprintf(stderr,
                     "Can't find the art. Run scripts/build_app.sh (it builds into build/) "
                     "first.\n");
        return 1;
    }
    const Loader loader = file_loader(*assets);
    // These modes never open a world. When both are given, --species takes precedence.
    if (options->species || options->portraits) {
        auto sheet = options->species
                         ? species_sheet(loader, *assets, *options->species, options->seed,
                                         options->scale)
                         : portrait_sheet(loader, *assets, options->seed, options->seconds,
                                          options->scale);
        if (!sheet) {
            std::fprintf(stderr, "%s\n", sheet.error().c_str());
            return 1;
        }
        if (auto saved = sheet->save(options->out); !saved) {
            std::fprintf(stderr, "%s\n", saved.error().c_str());
            return 1;
        }
        return 0;
    }
    auto world = World::open(options->scene, loader, *assets, options->seed);
    if (!world) {
        std::fprintf(stderr, "%s\n", world.error().c_str());
        return 1;
    }
    // Checked before any simulation, so a misspelt --act exits with 2 at once.
    if (const auto problem = unknown_action(*options, world->scene().actions())) {
        std::fprintf(stderr, "kumiro-shot: %s\n", problem->c_str());
        return 2;
    }
    // Loaded in the world's own order, because draw entries name images by their index in this
    // list.
    const auto images = load_images(world->image_names(), *assets);
    if (!images) {
        std::fprintf(stderr, "%s\n", images.error().c_str());
        return 1;
    }
    // Builds a fresh scene from the same name and seed and restores the saved text into it. It
    // yields null when the scene cannot be made or the restore was incomplete. Capturing by
    // reference holds because run_shot finishes inside main.
    const Reopen reopen = [&](std::string_view saved) -> std::unique_ptr<Scene> {
        auto fresh = make_scene(options->scene, loader, options->seed);
        // restore says true when it had to leave something behind.
        if (!fresh || (*fresh)->restore(saved)) return nullptr;
        return std::move(*fresh);
    };
    auto shot = run_shot(*world, *images, *options, wall_clock_now(), reopen);
    if (!shot) {
        std::fprintf(stderr, "%s\n", shot.error().c_str());
        return 1;
    }
    if (auto saved = shot->picture.save(options->out); !saved) {
        std::fprintf(stderr, "%s\n", saved.error().c_str());
        return 1;
    }
    // Printing happens only after the picture has been saved.
    if (options->print_status) std::printf("%s\n", shot->status.c_str());
    if (options->soak) std::printf("%s", shot->soak_report.c_str());
    // soak_clean defaults to true, so a run without --soak exits 0. A soak with bad draws or
    // differing saves exits 1 even though its picture was written.
    return shot->soak_clean ? 0 : 1;
}
