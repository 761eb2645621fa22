#pragma once
// The one interface every scene sits behind. The host never looks past it.
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cards.hpp"
#include "core/draw.hpp"

namespace kumiro {

enum class InputKind : std::int32_t { Leave = 0, Move, Click, DoubleClick, Hold, Drag, Release };

// A pointer event in scene pixels. Leave carries (0, 0); Release has no meaningful point.
struct Input {
    InputKind kind = InputKind::Move;
    double x = 0;
    double y = 0;
};

// A key given to a scene: a lower-case letter (its code point) or one of the specials placed
// just above the Unicode range.
enum class Key : std::uint32_t {
    Left = 0x110000,
    Right = 0x110001,
    Up = 0x110002,
    Down = 0x110003,
    Space = 0x110004,
    Escape = 0x110005,
};
constexpr Key letter_key(char lower) { return Key(std::uint32_t(static_cast<unsigned char>(lower))); }

struct Calendar {
    std::int64_t day = 0;      // days since 1970-01-01 at real speed
    std::int32_t weekday = 0;  // 0 = Monday
    std::int32_t month = 1;    // 1..12
    friend bool operator==(const Calendar&, const Calendar&) = default;
};

// Pixels a scene computes itself: width × height RGBA bytes, rows top to bottom.
struct CanvasView {
    std::span<const std::uint8_t> pixels;
    std::uint64_t version = 0;  // changes whenever the pixels change
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct Action {
    std::string key;    // what `act` receives back
    std::string label;  // what the menu shows
};

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A picture for the status-bar icon: an image under the assets folder and a rectangle of it.
struct IconRequest {
    std::string path;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Reads a text file by its path relative to the assets folder. Errors are
// "{full path}: {the platform's reason}".
using Loader = std::function<std::expected<std::string, std::string>(std::string_view path)>;

class Scene {
public:
    virtual ~Scene() = default;

    virtual std::vector<std::string> images() const = 0;
    virtual Size size() const = 0;
    virtual void set_device_pixels(double pixels) = 0;
    virtual void set_hour(double hour) = 0;
    virtual void set_calendar(const Calendar&) {}
    virtual void set_density(std::uint32_t level) = 0;
    virtual void set_panning(bool) {}
    virtual void input(const Input& event) = 0;
    // Returns true to consume the key so the host's own shortcut does not run.
    virtual bool key(Key, bool /*down*/, bool /*shift*/) { return false; }
    virtual void update(double seconds) = 0;
    // Clears the list and fills it, back to front.
    virtual void draw(DrawList& list) = 0;
    virtual std::optional<CanvasView> canvas(std::uint32_t /*index*/) const { return std::nullopt; }
    virtual std::string status() const = 0;
    virtual bool has_character(double x, double y) const = 0;
    virtual bool wants_full_frame_rate() const = 0;
    // True while nothing in view moves but slow, ambient motion (clouds, swaying, breathing,
    // a slow pan): a few frames a second show it as well as thirty.
    virtual bool calm() const { return false; }
    // Frames a second that show the calm motion as smoothly as it needs.
    virtual double calm_rate() const { return 4; }
    // The longest update the scene takes whole (it clamps longer ones): the host hands a longer
    // wait over in several updates.
    virtual double longest_step() const { return 0.05; }
    virtual std::vector<Action> actions() const = 0;
    virtual void act(std::string_view key) = 0;
    virtual std::optional<IconRequest> icon() const = 0;
    virtual std::string guide() const = 0;
    virtual std::optional<std::string> save() const { return std::nullopt; }
    // True when some or all of the text had to be left behind: the host then keeps the file
    // aside before the next save overwrites it.
    virtual bool restore(std::string_view) { return false; }
    virtual std::vector<Card> friends() const { return {}; }
    virtual std::string call(std::uint64_t /*friend_id*/) { return {}; }
    virtual void rename(std::uint64_t /*friend_id*/, std::string_view /*name*/) {}
    virtual void let_go(std::uint64_t /*friend_id*/) {}
    virtual void portrait(std::uint64_t /*friend_id*/, double /*x*/, double /*y*/, double /*w*/,
                          double /*h*/, DrawList&) const {}
    virtual std::optional<std::string> news() { return std::nullopt; }
    virtual std::optional<std::uint64_t> last_friend() const { return std::nullopt; }
    virtual std::vector<Hint> friend_hints() const { return {}; }
    virtual std::vector<Label> labels() const { return {}; }
};

}  // namespace kumiro
