#pragma once
// Friends: the circle of up to twelve friends a place keeps, how close each friend is, what
// there is to learn about them, and the rules of befriending, greeting, calling and letting
// go that the street and the reef share. A scene takes part by implementing `Friendly` and
// keeping a `Bonds`; deriving from `FriendlyScene` (core/friendly_scene.hpp) answers its
// friend slots of `Scene` with this module. Every frame the scene runs
// `update_friends(*this, dt)`; a double-click goes to `double_click`, a click on a friend to
// `greet`.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cards.hpp"
#include "core/draw.hpp"
#include "core/json.hpp"
#include "core/rng.hpp"
#include "core/utf8.hpp"

namespace kumiro {

inline constexpr std::size_t max_friends = 12;
// Rename keeps this many characters (whole characters, not bytes).
inline constexpr std::size_t max_name_characters = 14;

// ---- the records ---------------------------------------------------------------------------

// When a friend was met, on the scene's own clock and calendar.
struct Met {
    std::int64_t day = 0;
    std::uint32_t weekday = 0;  // 0 = Monday
    double hour = 0;            // 0 <= hour < 24
    friend bool operator==(const Met&, const Met&) = default;
};

struct Friend {
    std::uint64_t id = 0;  // unique in the circle, never handed out twice
    std::string name;
    std::string what;  // a short description with its article: "a salaryman"
    Met met;
    double closeness = 0;            // grows from 0 without bound, never shrinks
    std::vector<std::string> facts;  // everything there is to learn, in reveal order
    OrderedJson look;                // the scene's own record for bringing the friend back
    // A stored look that could not be read (an object in it repeats a key), byte for byte as
    // it was stored; `look` is then null. It is written back as it is, so nothing of it is
    // lost and the friend can still be mended by hand.
    std::string kept_look;
    friend bool operator==(const Friend&, const Friend&) = default;
};

struct Circle {
    std::vector<Friend> friends;  // in the order they were made
    std::uint64_t next_id = 0;    // the last identifier handed out
    friend bool operator==(const Circle&, const Circle&) = default;
};

// A scene's name for one of its creatures (a person of the crowd, a fish, a critter). The
// scene hands these out and reads them back; it must never give the same value to another
// creature while the scene lives, so one kept for a moment can be checked with
// `Friendly::exists` before it is used again.
struct Character {
    std::uint64_t id = 0;
    friend auto operator<=>(const Character&, const Character&) = default;
};

// How often friends drop by on their own: the first wait, then base + spread * u seconds.
struct DropByTimes {
    double first = 300;
    double base = 240;
    double spread = 360;
};
inline constexpr DropByTimes street_drop_by{300, 240, 360};
inline constexpr DropByTimes reef_drop_by{420, 300, 600};

struct LastPress {
    Character who;
    double at = 0;  // scene clock
};

// A befriending scene's friendship state.
struct Bonds {
    // The character pressed most recently, so a double-click still finds one that moved.
    std::optional<LastPress> pressed;
    std::optional<std::uint64_t> last_friend;  // met or greeted last; the album opens at it
    Circle circle;
    std::deque<std::string> news;             // notes waiting to be shown, oldest first
    std::map<std::uint64_t, double> greeted;  // friend id -> clock of the last greeting or heart
    DropByTimes drop_by_times;
    double drop_by_timer = 300;  // seconds until the next friend may drop by
};
[[nodiscard]] Bonds make_bonds(DropByTimes times);

// ---- closeness -----------------------------------------------------------------------------

// 0 "just met" (below 3), 1 "getting to know each other" (3..10), 2 "friends" (10..30),
// 3 "close friends" (30..90), 4 "best friends" (90 and above).
[[nodiscard]] std::uint32_t level_of(double closeness);
[[nodiscard]] std::string_view level_name(std::uint32_t level);
// How many of `count` facts are known at this closeness: two from the start, all eight by 40.
[[nodiscard]] std::size_t revealed(double closeness, std::size_t count);

[[nodiscard]] Friend* find_friend(Circle& circle, std::uint64_t id);
[[nodiscard]] const Friend* find_friend(const Circle& circle, std::uint64_t id);
// The level of that friend's closeness; nothing for an id not in the circle.
[[nodiscard]] std::optional<std::uint32_t> level_of(const Circle& circle, std::uint64_t id);

// Adds closeness and answers the note it earns, if any: the highest level crossed, else
// something new learned. Unknown ids, and amounts that are not positive, change nothing.
std::optional<std::string> grow(Circle& circle, std::uint64_t id, double amount);

// Hands out the identifier for a new friend and remembers it in `next_id`.
std::uint64_t new_id(Circle& circle);

// ---- texts ---------------------------------------------------------------------------------

// "Met this evening.", "Met yesterday at night.", "Met 3 days ago, on a Friday morning."...
[[nodiscard]] std::string met_words(const Met& met, std::int64_t today);
// The word with its article: "a salaryman", "an octopus".
[[nodiscard]] std::string a(std::string_view word);
// A pool name no friend of the circle has (nor any of `also_taken`), drawn with one raw draw;
// once every one is taken, a pool name and the number the next friend would be. An empty
// pool gives the empty text and draws nothing.
[[nodiscard]] std::string new_name(const Circle& circle, Rng& rng,
                                   std::span<const std::string> pool,
                                   std::span<const std::string> also_taken = {});
[[nodiscard]] std::string new_name(const Circle& circle, Rng& rng,
                                   std::span<const std::string_view> pool,
                                   std::span<const std::string> also_taken = {});

// Names are counted in characters, never bytes (core/utf8.hpp), so a cut never splits one.
// A typed name as it is kept: trimmed of white space and cut to 14 characters; nothing when
// no name is left.
[[nodiscard]] std::optional<std::string> clean_name(std::string_view typed);
// Renames the friend to the cleaned name; false (and nothing changed) when the id is unknown
// or nothing is left of the name.
bool rename(Circle& circle, std::uint64_t id, std::string_view typed);

// What the album shows for the friend today, with the scene's whereabouts sentence.
[[nodiscard]] Card card(const Friend& friend_, std::int64_t today, std::string whereabouts);

// ---- JSON ----------------------------------------------------------------------------------
// Written with keys in this order: Met {"day","weekday","hour"}; Friend {"id","name","what",
// "met","closeness","facts","look"}; Circle {"friends","next_id"}. Every key is required
// when reading.

[[nodiscard]] OrderedJson met_json(const Met& met);
// The circle as compact JSON text. Written as text, not as a JSON value, because a look kept
// as it was stored (`Friend::kept_look`) is written back byte for byte.
[[nodiscard]] std::string circle_text(const Circle& circle);
Checked read_value(const Json& v, Met& out);
Checked read_value(const Json& v, Friend& out);
Checked read_value(const Json& v, Circle& out);

// ---- the befriending interface -------------------------------------------------------------

// A friend's character now in the scene.
struct Presence {
    Character who;
    std::uint64_t friend_id = 0;
};

// What a friend on screen gained this frame, and whether the pointer rests by it.
struct Together {
    Character who;
    std::uint64_t friend_id = 0;
    double gain = 0;
    bool near = false;
};

// The makings of a new friend, from the character befriended.
struct FriendProfile {
    std::string name;
    std::string what;                // with its article (`a`)
    std::vector<std::string> facts;  // in reveal order
    OrderedJson look;                // whatever the scene needs to bring the friend back
};

// What a scene with friends provides: the operations only it can do on its characters.
class Friendly {
public:
    virtual ~Friendly() = default;

    virtual Bonds& bonds() = 0;
    [[nodiscard]] virtual const Bonds& bonds() const = 0;
    // The scene's clock in seconds.
    [[nodiscard]] virtual double clock() const = 0;
    // Today's day number and weekday, and the hour, on the scene's calendar.
    [[nodiscard]] virtual Met now() const = 0;
    virtual Rng& rng() = 0;

    // Whether the character is still in the scene (the same creature, not a newcomer).
    [[nodiscard]] virtual bool exists(Character who) const = 0;
    [[nodiscard]] virtual std::optional<Character> who_at(Point p) const = 0;
    // Every character now linked to a friend.
    [[nodiscard]] virtual std::vector<Presence> present() const = 0;
    virtual FriendProfile profile(Character who) = 0;
    // A new friend: mark the character as that friend's at level 0 and let it react.
    virtual void link(Character who, std::uint64_t friend_id) = 0;
    // Keep the mark up to date with the friend's level, without any reaction.
    virtual void relink(Character who, std::uint64_t friend_id, std::uint32_t level) = 0;
    // An ordinary character again: no friend, level 0.
    virtual void unlink(Character who) = 0;
    // The character answers a greeting (a heart, a wave).
    virtual void hello(Character who) = 0;
    virtual void heart(Character who) = 0;
    // Where a present friend is: "Here now."
    [[nodiscard]] virtual std::string here(Character who) const = 0;
    // Why the friend cannot come now, beginning with the name; nothing when it can.
    [[nodiscard]] virtual std::optional<std::string> away(std::uint64_t friend_id,
                                                          std::string_view name) const = 0;
    // Puts a character for the friend into the scene from its look. `called`: the user called
    // it or it drops by (true), or friends are being put back after a restore (false).
    virtual std::optional<Character> bring(std::uint64_t friend_id, bool called) = 0;
    // Makes the character come to the user; answers the note to show.
    virtual std::string summon(Character who, std::uint64_t friend_id, std::string_view name,
                               bool arrived) = 0;
    [[nodiscard]] virtual bool drops_by(std::uint64_t friend_id, std::uint32_t level) const = 0;
    // Brings the friend in on its own; answers the note, if any. By default: `bring` it, and
    // when that worked, "{} comes by".
    virtual std::optional<std::string> drop_by(std::uint64_t friend_id, std::string_view name);
    // For each present friend, the closeness gained in this time and whether the pointer
    // rests by it.
    virtual std::vector<Together> together(double seconds) = 0;
    [[nodiscard]] virtual std::optional<Character> hovered() const = 0;
    // Where the character's name label goes (above its head).
    [[nodiscard]] virtual Point label_at(Character who) const = 0;
    // Adds the scene's own keys to the saved object (after "circle").
    virtual void save_more(OrderedJson& object) const = 0;
    // Reads the scene's own keys back and relinks characters to friends. Given null when the
    // saved text was not JSON at all.
    virtual void restored(const Json& value) = 0;
    // The scene's own lines for the "how friendship works" page.
    [[nodiscard]] virtual std::vector<Hint> own_hints() const = 0;
};

// ---- the shared rules ----------------------------------------------------------------------

// Remembers the character pressed now, for a double-click that follows.
void remember_press(Friendly& scene, Character who);
// Befriends or greets whoever is at the point. False when nobody is there.
bool double_click(Friendly& scene, Point p);
// Says hello to a friend: closer by 0.3, at most once every 3 seconds.
void greet(Friendly& scene, Character who, std::uint64_t friend_id);
// Calls a friend over; answers the note to show (empty for an unknown friend).
std::string call(Friendly& scene, std::uint64_t friend_id);
void let_go(Friendly& scene, std::uint64_t friend_id);
// Where the friend is, as a sentence for the album card.
[[nodiscard]] std::string whereabouts(const Friendly& scene, std::uint64_t friend_id,
                                      std::string_view name);
[[nodiscard]] std::vector<Hint> hints(const Friendly& scene);
[[nodiscard]] std::vector<Label> labels(const Friendly& scene);
// The characters those labels float above, in the same order.
[[nodiscard]] std::vector<Character> labelled(const Friendly& scene);
[[nodiscard]] std::vector<Card> cards(const Friendly& scene);
// The oldest waiting note, taken off the queue.
std::optional<std::string> next_news(Bonds& bonds);
// The friendship part of a frame: closeness gained together, hearts, friends dropping by.
void update_friends(Friendly& scene, double seconds);

// ---- saving ------------------------------------------------------------------------------

// The scene's saved text: {"circle": ..., then the scene's own keys}, compact.
[[nodiscard]] std::string save(const Friendly& scene);

// What a restore managed. A file is damaged when anything in it had to be left behind; the
// host then keeps it aside (as "{}.bad") before the next save overwrites it.
struct RestoreReport {
    bool parsed = false;                // the text was JSON
    bool circle_read = false;           // a circle was read and now is the scene's
    std::size_t dropped = 0;            // friends in the file that could not be kept
    std::vector<std::string> problems;  // one line each
    [[nodiscard]] bool damaged() const { return !problems.empty(); }
};

// Reads a saved text back. Readable friends are kept even when others are not; text that is
// not JSON at all, or holds no readable circle, leaves the circle as it was.
RestoreReport restore(Friendly& scene, std::string_view text);

}  // namespace kumiro
