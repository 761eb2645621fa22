/*
 * Tests how the shot tool hosts a scene, and the clock, action check and asset lookup it relies
 * on. A FakeScene writes every call the host makes into a Journal, stamped with the scene's
 * simulated clock, and draws a fixed frame whose pixels the picture tests know in advance. Each
 * test builds a World around that scene with a loader that has no files, parses options through
 * options_for, and runs the shot against a fixed wall clock. It then checks the journal, the
 * returned status and the picture.
 */
#include "tools/shot/run.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/rules/status_band.hpp"
#include "tests/support/folders.hpp"
#include "tests/support/scenes.hpp"
#include "tools/shot/files.hpp"

namespace kumiro::shot {
namespace {

// Everything the host told the scene, with the scene's own clock at the time.
struct Journal {
    std::vector<std::uint32_t> densities;
    std::vector<bool> pannings;
    std::vector<double> hours;
    std::vector<Calendar> calendars;
    // Each input is paired with the clock at delivery, so a test can tell which step received it.
    std::vector<std::pair<double, Input>> inputs;
    std::vector<std::pair<double, std::string>> acts;
    std::vector<double> device_pixels;
    int updates = 0;
    int draws = 0;
    // The sum of the seconds passed to update, so 60 updates of 1/30 s read as 2.0.
    double clock = 0;
};

// A 20 × 10 scene: a dark-blue ground, one sprite of image 0 at (2, 3), its canvas 0 (2 × 1,
// red and green) at (10, 5), and a white fill at the last click.
class FakeScene : public support::InertScene {
public:
    // Holds a reference, so the Journal must outlive the scene and the World that owns it.
    explicit FakeScene(Journal& journal) : m_journal(journal) {}

    std::vector<std::string> images() const override { return {"sprites/one.png"}; }
    Size size() const override { return {20, 10}; }
    void set_device_pixels(double pixels) override { m_journal.device_pixels.push_back(pixels); }
    void set_hour(double hour) override { m_journal.hours.push_back(hour); }
    void set_calendar(const Calendar& calendar) override {
        m_journal.calendars.push_back(calendar);
    }
    void set_density(std::uint32_t level) override { m_journal.densities.push_back(level); }
    void set_panning(bool on) override { m_journal.pannings.push_back(on); }
    void input(const Input& event) override {
        m_journal.inputs.emplace_back(m_journal.clock, event);
        // Only the latest click is remembered; draw marks that one point.
        if (event.kind == InputKind::Click) m_click = event;
    }
    void update(double seconds) override {
        ++m_journal.updates;
        m_journal.clock += seconds;
    }
    void draw(DrawList& list) override {
        ++m_journal.draws;
        // The list is cleared first, so each frame holds only these entries, whatever the host
        // passed in.
        list.clear();
        // The ground covers the whole 20 × 10 scene; the picture tests expect blue 80 wherever
        // nothing else is drawn.
        list.push_back(Draw::fill(0, 0, 80, 255, 0, 0, 20, 10));
        // Source rect (0, 0, 1, 1) of image 0; with the 1 × 1 yellow image it covers 2 × 2 device
        // pixels at scale 2.
        list.push_back(Draw::sprite(0, Rect{0, 0, 1, 1}, 2, 3));
        list.push_back(Draw::canvas_at(0, 10, 5));
        if (m_click) list.push_back(Draw::fill(255, 255, 255, 255, m_click->x, m_click->y, 1, 1));
    }
    std::optional<CanvasView> canvas(std::uint32_t index) const override {
        if (index != 0) return std::nullopt;
        // Only index 0 exists, and its pixels come from m_canvas; any other index has no canvas.
        return CanvasView{m_canvas, 1, 2, 1};
    }
    // Counts updates, so the status tells whether it was read after every step had run.
    std::string status() const override { return "updates " + std::to_string(m_journal.updates); }
    std::vector<Action> actions() const override { return {{"dive", "Dive"}}; }
    void act(std::string_view key) override {
        m_journal.acts.emplace_back(m_journal.clock, std::string(key));
    }

private:
    Journal& m_journal;
    std::optional<Input> m_click;
    // Two RGBA pixels, red then green. At (10, 5) and scale 2 they land at x 20–21 and 22–23.
    std::array<std::uint8_t, 8> m_canvas = {255, 0, 0, 255, 0, 255, 0, 255};
};

// Every load fails with "<path>: not here"; the scene's one image comes from one_yellow_pixel
// instead.
const Loader no_files = [](std::string_view path) -> std::expected<std::string, std::string> {
    return std::unexpected(std::string(path) + ": not here");
};

// Prepends the options parse_args always demands. A parse failure is recorded as a test failure
// and default options are returned.
ShotOptions options_for(std::vector<std::string_view> args) {
    std::vector<std::string_view> all = {"--scene", "fake", "--out", "unused.png"};
    all.insert(all.end(), args.begin(), args.end());
    auto options = parse_args(all);
    EXPECT_TRUE(options) << options.error();
    return options.value_or(ShotOptions{});
}

// Wall-clock times are in nanoseconds.
constexpr std::int64_t second = 1'000'000'000;
// Noon UTC on day 100; the second field is the UTC offset in seconds (7200 below is two hours
// east).
const WallClock noon_on_day_100{(100 * 86400 + 12 * 3600) * second, 0};

using Rgba = std::array<int, 4>;
// Reads the four channels at one pixel, widened to int so failures print as numbers.
Rgba at(const Image& image, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Stands as image 0 for the sprite entry in FakeScene::draw.
std::vector<Image> one_yellow_pixel() {
    return {*Image::filled(1, 1, 255, 255, 0, 255)};
}

TEST(RunShot, StepsAtTheFixedRateAndTellsTheSceneWhatTheProgramWould) {
    Journal journal;
    World world = World::host("fake", std::make_unique<FakeScene>(journal), no_files);
    const auto options = options_for(
        {"--seconds", "2", "--fps", "30", "--density", "4", "--panning", "off", "--scale", "3"});
    auto shot = run_shot(world, one_yellow_pixel(), options, noon_on_day_100);
    ASSERT_TRUE(shot) << shot.error();
    // 2 seconds × 30 steps a second.
    EXPECT_EQ(shot->steps, 60u);
    EXPECT_EQ(journal.updates, 60);
    EXPECT_NEAR(journal.clock, 2.0, 1e-9);
    EXPECT_EQ(journal.draws, 61);  // every step, and the final frame
    // Density and panning are each told to the scene exactly once.
    EXPECT_EQ(journal.densities, std::vector<std::uint32_t>{4});
    EXPECT_EQ(journal.pannings, std::vector<bool>{false});
    ASSERT_FALSE(journal.device_pixels.empty());
    // Only the last value is checked: the scene ends up told the --scale value as its device
    // pixels.
    EXPECT_EQ(journal.device_pixels.back(), 3);
    EXPECT_EQ(journal.hours.size(), journal.calendars.size());
    // The real clock runs on with the simulated time: two seconds after noon.
    EXPECT_NEAR(journal.hours.front(), 12.0, 1e-9);
    EXPECT_NEAR(journal.hours.back(), 12.0 + 2.0 / 3600, 1e-9);
    EXPECT_EQ(shot->status, "updates 60");
}

TEST(RunShot, CuesArriveAtTheirTimesBeforeThatStepsUpdate) {
    Journal journal;
    World world = World::host("fake", std::make_unique<FakeScene>(journal), no_files);
    const auto options =
        options_for({"--seconds", "1", "--fps", "10", "--event", "0.5,click,4,6", "--act", "0,dive",
                     "--act", "1,rest", "--event", "0.25,move,1,1"});
    ASSERT_TRUE(run_shot(world, one_yellow_pixel(), options, noon_on_day_100));
    // Cues given out of order on the command line are sorted by time in parse_args. The act at 0
    // is therefore delivered before the first update, while the journal's clock is 0.
    ASSERT_EQ(journal.acts.size(), 2u);
    EXPECT_NEAR(journal.acts[0].first, 0.0, 1e-9);
    EXPECT_EQ(journal.acts[0].second, "dive");
    EXPECT_NEAR(journal.acts[1].first, 1.0, 1e-9);  // at the end, after the last update
    EXPECT_EQ(journal.acts[1].second, "rest");
    ASSERT_EQ(journal.inputs.size(), 2u);
    // 0.25 s falls between steps: it is delivered before the first step at or after it.
    EXPECT_NEAR(journal.inputs[0].first, 0.3, 1e-9);
    EXPECT_EQ(journal.inputs[0].second.kind, InputKind::Move);
    // At 10 steps a second, 0.5 s is exactly step 5, so the click arrives with the clock at 0.5.
    EXPECT_NEAR(journal.inputs[1].first, 0.5, 1e-9);
    EXPECT_EQ(journal.inputs[1].second.kind, InputKind::Click);
    EXPECT_EQ(journal.inputs[1].second.x, 4);
    EXPECT_EQ(journal.inputs[1].second.y, 6);
}

TEST(RunShot, PaintsTheLastFrameAtTheScale) {
    Journal journal;
    World world = World::host("fake", std::make_unique<FakeScene>(journal), no_files);
    // The run lasts the default 1 s, so the click at 0.5 s is inside it.
    const auto options = options_for({"--scale", "2", "--event", "0.5,click,7,8"});
    auto shot = run_shot(world, one_yellow_pixel(), options, noon_on_day_100);
    ASSERT_TRUE(shot) << shot.error();
    const Image& picture = shot->picture;
    // Scale 2 doubles the 20 × 10 scene.
    EXPECT_EQ(picture.width, 40u);
    EXPECT_EQ(picture.height, 20u);
    EXPECT_EQ(at(picture, 0, 0), (Rgba{0, 0, 80, 255}));
    EXPECT_EQ(at(picture, 4, 6), (Rgba{255, 255, 0, 255}));  // image 0 at (2, 3)
    EXPECT_EQ(at(picture, 5, 7), (Rgba{255, 255, 0, 255}));
    // Just right of the sprite's 2 × 2 block (x 4–5), so the ground shows again.
    EXPECT_EQ(at(picture, 6, 6), (Rgba{0, 0, 80, 255}));
    EXPECT_EQ(at(picture, 21, 11), (Rgba{255, 0, 0, 255}));  // canvas at (10, 5)
    EXPECT_EQ(at(picture, 22, 10), (Rgba{0, 255, 0, 255}));
    // The click at (7, 8) covers device pixels 14–15, 16–17 at scale 2.
    EXPECT_EQ(at(picture, 15, 17), (Rgba{255, 255, 255, 255}));  // the click's mark
}

TEST(RunShot, StatusLineOnlyWhenAsked) {
    Journal plain_journal;
    Journal status_journal;
    World plain = World::host("fake", std::make_unique<FakeScene>(plain_journal), no_files);
    World with_status = World::host("fake", std::make_unique<FakeScene>(status_journal), no_files);
    auto without =
        run_shot(plain, one_yellow_pixel(), options_for({"--scale", "2"}), noon_on_day_100);
    auto with = run_shot(with_status, one_yellow_pixel(), options_for({"--scale", "2", "--status"}),
                         noon_on_day_100);
    ASSERT_TRUE(without && with);
    // The band darkens the ground as deep as the program's band reaches (the status wraps in
    // so narrow a picture); the picture without it is untouched.
    const auto rows = std::min(std::uint32_t(status_band(with->status, 40, 2).height), 20u);
    // Blue channel of the right-hand column: every row keeps the ground's 80 when --status is
    // absent.
    for (std::uint32_t y = 0; y < 20; ++y) EXPECT_EQ(at(without->picture, 39, y)[2], 80);
    EXPECT_LT(at(with->picture, 39, 0)[2], 80);
    EXPECT_LT(at(with->picture, 39, rows - 1)[2], 80);
}

TEST(RunShot, ScriptedActionsMustBeOnesTheSceneOffers) {
    const std::vector<Action> actions = {{"dive", "Dive"}, {"rest", "Rest"}};
    // nullopt when every scripted key is one the scene offers.
    EXPECT_EQ(unknown_action(options_for({"--act", "0,dive", "--act", "1,rest"}), actions),
              std::nullopt);
    // The message names the bad key and the scene key from --scene, and lists the offered keys.
    EXPECT_EQ(unknown_action(options_for({"--act", "0,dive", "--act", "1,dvie"}), actions),
              std::optional<std::string>(
                  "--act \"dvie\": the scene \"fake\" has no such action (it has: dive, rest)"));
    // An empty action list is worded "none".
    EXPECT_EQ(unknown_action(options_for({"--act", "0,dive"}), {}),
              std::optional<std::string>(
                  "--act \"dive\": the scene \"fake\" has no such action (it has none)"));
}

TEST(ShotClock, RealClockRunsOnAndFixedPartsStay) {
    // 23:59:30 local time on Thu 2024-02-29, two hours east of UTC.
    const WallClock before_midnight{(19782 * 86400 + 86370 - 7200) * second, 7200};
    struct Case {
        std::vector<std::string_view> args;
        double seconds;
        double hour;
        Calendar calendar;
    };
    // 86370 + 60 s passes midnight to 30 s into day 19783. --hour pins the hour, but the calendar
    // still follows the running clock. --day pins the day, and weekday and month are derived from
    // it unless --weekday and --month are also given.
    const Case cases[] = {
        {{}, 0, 86370.0 / 3600, {19782, 3, 2}},
        {{}, 60, 30.0 / 3600, {19783, 4, 3}},  // past midnight into Fri 2024-03-01
        {{"--hour", "6.5"}, 60, 6.5, {19783, 4, 3}},
        {{"--day", "20000"}, 0, 86370.0 / 3600, {20000, 4, 10}},  // Fri 2024-10-04
        {{"--day", "-1"}, 0, 86370.0 / 3600, {-1, 2, 12}},        // Wed 1969-12-31
        {{"--day", "0", "--weekday", "6", "--month", "7"}, 0, 86370.0 / 3600, {0, 6, 7}},
    };
    for (const Case& c : cases) {
        const SimulatedTime time = clock_at(options_for(c.args), before_midnight, c.seconds);
        EXPECT_NEAR(time.hour, c.hour, 1e-9) << c.seconds;
        EXPECT_EQ(time.calendar, c.calendar) << c.seconds << " " << time.calendar.day << " "
                                             << time.calendar.weekday << " " << time.calendar.month;
    }
}

TEST(ShotFiles, AssetsAreFoundAsTheProgramFindsThem) {
    const support::ScratchFolder scratch("kumiro-shot-files");
    const auto& root = scratch.path();
    const auto program = root / "bin";
    std::filesystem::create_directories(program);
    // No assets folder exists yet beside the program folder.
    EXPECT_FALSE(find_assets(program));
    // A folder without "scene/scene.json" is not the assets folder.
    std::filesystem::create_directories(program / "assets" / "sprites");
    EXPECT_FALSE(find_assets(program));
    std::filesystem::create_directories(program / "assets" / "scene");
    std::ofstream(program / "assets" / "scene" / "scene.json") << "{}";
    // Once scene/scene.json exists, program/assets is the answer, normalised.
    EXPECT_EQ(find_assets(program), (program / "assets").lexically_normal());
    // "../Resources/assets" comes first when both hold the art.
    std::filesystem::create_directories(root / "Resources" / "assets" / "scene");
    std::ofstream(root / "Resources" / "assets" / "scene" / "scene.json") << "{}";
    // "../Resources/assets" beside the program folder now wins over program/assets.
    EXPECT_EQ(find_assets(program), (root / "Resources" / "assets").lexically_normal());

    // Paths are read relative to the given folder; a missing file's error is the full path
    // followed by ": No such file or directory".
    const Loader loader = file_loader(program / "assets");
    EXPECT_EQ(loader("scene/scene.json"), std::string("{}"));
    const auto missing = loader("sprites/none.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(),
              (program / "assets" / "sprites/none.json").string() + ": No such file or directory");

    const auto images = load_images({"scene/scene.json"}, program / "assets");
    ASSERT_FALSE(images);
    // rfind from position 0 tests only for a prefix: the error starts with the file's full path,
    // whatever the decoder then says.
    EXPECT_EQ(images.error().rfind((program / "assets" / "scene/scene.json").string() + ": ", 0),
              0u);
}

}  // namespace
}  // namespace kumiro::shot
