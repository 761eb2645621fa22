#pragma once
// The friends album: a keepsake card laid over the scene, one friend at a time, with keys and
// buttons to page through, call a friend over, rename or let go, and a page on how friendship
// works. It sees the friends only through the scene's friend operations.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/album_key.hpp"
#include "core/draw.hpp"
#include "core/scene.hpp"
#include "core/text.hpp"
#include "core/utf8.hpp"

namespace kumiro {

class Notes;

// A circle holds at most this many friends; the header shows it beside the count.
inline constexpr std::uint32_t album_circle_limit = 12;
// The longest name a rename keeps, in characters.
inline constexpr std::size_t album_name_limit = 14;

// Combining marks one letter of a name may carry (enough for stacked accents and vowel signs).
inline constexpr std::size_t album_marks_limit = 3;

// What a name may be typed with: letters of any script, digits, a space, an apostrophe, a
// hyphen and a full stop.
bool fits_a_name(char32_t c);
// Types one character into a name being edited: a character that fits a name while it holds
// fewer than `album_name_limit` whole characters, or a combining mark onto a letter. Returns
// whether it was taken.
bool type_into_name(std::string& name, char32_t c);

// The name of a closeness level, "just met" to "best friends"; levels past the top read as it.
std::string_view closeness_name(std::uint32_t level);

// The album's buttons. Each stands for an album key (`key_of`).
enum class AlbumAction : std::uint8_t {
    Prev,
    Next,
    Call,
    Rename,
    LetGo,
    Close,
    ConfirmLetGo,  // "Yes, let go"
    Keep,
    Help,  // "?"
    Back,
};

AlbumKey key_of(AlbumAction action);
std::string_view label_of(AlbumAction action);

// A button's rectangle in scene pixels and what it does.
struct AlbumButton {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    AlbumAction action = AlbumAction::Close;
    [[nodiscard]] bool contains(double px, double py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

class Album {
public:
    // Opens at that friend's card; an id that is not among the cards keeps the selection.
    void show(const Scene& scene, std::uint64_t friend_id);
    // Opens where it was, with no rename, no let-go question and no help page.
    void open_fresh();
    // Closes and forgets any rename, let-go question and help page.
    void close_all();

    void key(AlbumKey key, Scene& scene, Notes& notes);
    // Acts as the key of the button under the point; a click on no button does nothing.
    void click(Scene& scene, Notes& notes, const Font& font, double x, double y, double width,
               double height);
    [[nodiscard]] std::vector<AlbumButton> buttons(const Scene& scene, const Font& font,
                                                   double width, double height) const;
    // Whether the help page shows: when asked for or when there are no friends, and only
    // when the scene has hints to show.
    [[nodiscard]] bool helping(const Scene& scene) const;
    void draw(DrawList& list, const Font& font, const Scene& scene, double width,
              double height) const;

    // The album clock runs open or closed; it blinks the rename cursor.
    void advance(double seconds) { m_clock += seconds; }

    [[nodiscard]] bool is_open() const { return m_open; }
    [[nodiscard]] bool renaming() const { return m_rename.has_value(); }
    [[nodiscard]] const std::optional<std::string>& rename_text() const { return m_rename; }
    [[nodiscard]] std::size_t selected() const { return m_selected; }
    [[nodiscard]] bool confirming() const { return m_confirming; }
    [[nodiscard]] bool help_asked() const { return m_help; }
    [[nodiscard]] double clock() const { return m_clock; }

private:
    void rename_key(AlbumKey key, Scene& scene, const std::vector<Card>& cards);

    std::optional<std::string> m_rename;
    std::size_t m_selected = 0;
    bool m_open = false;
    bool m_confirming = false;
    bool m_help = false;
    double m_clock = 0;
};

// Wraps like Font::wrap, at blanks, and then breaks any word still too wide for the line
// between its characters, so nothing leaves the card. `bold` measures the faux-bold face.
std::vector<std::string> wrap_inside(const Font& font, std::string_view text,
                                     std::int32_t max_width, bool bold = false);


}  // namespace kumiro
