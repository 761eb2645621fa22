#include "core/album.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/utf8.hpp"
#include "core/world.hpp"

namespace kumiro {
namespace {

// ---- the page's colours ----

constexpr Rgb dim_colour{14, 18, 30};
constexpr std::uint8_t dim_alpha = 150;
constexpr std::uint8_t shadow_alpha = 90;
constexpr Rgb paper{248, 240, 224};
constexpr Rgb edge{92, 74, 82};  // the card's border and the photo's frame
constexpr Rgb rule_colour{222, 208, 190};
constexpr Rgb field_colour{255, 252, 244};
constexpr Rgb rose_colour{212, 84, 108};
constexpr Rgb button_colour{234, 220, 200};
// Photo corners: dark paper folded over the picture's corners, lit along the fold.
constexpr Rgb corner_colour{92, 74, 82};
constexpr Rgb corner_fold{146, 120, 122};

constexpr std::uint32_t packed(Rgb c) { return rgb(c.red, c.green, c.blue); }

constexpr Rgb ink_colour{58, 44, 56};
constexpr std::uint32_t ink = packed(ink_colour);  // titles, names, what you learned
constexpr std::uint32_t soft_ink = rgb(118, 102, 108);  // the running text
constexpr std::uint32_t faint_ink = rgb(170, 154, 150); // asides
constexpr std::uint32_t rose = packed(rose_colour);     // hearts and bullets
constexpr std::uint32_t on_rose = packed(paper);

// ---- where things go ----

// The card leaves a margin of the dimmed scene around it; its shadow falls down and right.
constexpr double card_x = 8;
constexpr double card_y = 6;
constexpr double card_inset = 16;  // the card is this much narrower than the scene
constexpr double card_short = 12;  // and this much shorter
constexpr double shadow_dx = 2;
constexpr double shadow_dy = 2;

constexpr double margin = 16;  // the page's text and buttons start here
constexpr double title_y = 11;
constexpr double beside_title = 6;
constexpr double counter_from_right = 39;  // "2 / 5" sits between the arrows
constexpr double header_rule_y = 23;
constexpr double rule_x = 14;
constexpr double rule_inset = 28;
constexpr double footer_rule_from_bottom = 25;
constexpr double line_height = 10;
// The lowest a line may start and still end above the lower rule.
constexpr double last_line_from_bottom = 35;

struct Frame {
    double x, y, w, h;
};
constexpr Frame portrait_box{16, 28, 104, 84};
constexpr double corner_size = 5;
constexpr double whereabouts_y = 116;

constexpr double column_x = 128;
constexpr double column_inset = 144;  // the column is the scene width less this
constexpr double name_y = 28;
constexpr double what_y = 40;
constexpr double field_x = 126;
constexpr double field_y = 26;
constexpr double field_inset = 142;
constexpr double field_height = 13;
constexpr double field_line_y = 38;
constexpr double hint_y = 42;
constexpr double column_after_rename = 56;
constexpr double cursor_height = 9;
constexpr double hearts_gap = 4;
constexpr double met_gap = 11;
constexpr double facts_gap = 4;
constexpr double bullet_x = 128;
constexpr double fact_x = 136;
constexpr double fact_inset = 152;
constexpr double ellipsis_from_bottom = 37;

constexpr double empty_text_y = 46;
constexpr double empty_text_inset = 76;

constexpr double help_y = 28;
constexpr double help_heading_gap = 8;
constexpr double help_row_gap = 2;

// Each button's rectangle, named once: `layout` reads these for the drawing and the hit test
// alike, so what is drawn is what answers a click.
struct Square {
    double from_right;
    double y;
    double size;
};
constexpr Square prev_square{60, 8, 14};
constexpr Square next_square{28, 8, 14};
constexpr Square help_square{82, 8, 14};
// The bottom row: labelled buttons flowed from the left, "Close" held at the right.
struct Row {
    double from_bottom;
    double height;
    double first_x;
    double gap;
    double close_from_right;
    double padding;  // label width + this = button width
    double narrowest;
};
constexpr Row bottom_row{21, 12, 16, 5, 16, 10, 10};
constexpr double label_dx = 5;
constexpr double label_dy = 2;
constexpr double glyph_dx = 4;
constexpr double glyph_dy = 3;
constexpr double confirm_gap = 8;
constexpr double confirm_dy = 2;  // the question sits level with the button labels

constexpr std::array<std::string_view, 5> level_names = {
    "just met", "getting to know each other", "friends", "close friends", "best friends"};

void fill(DrawList& list, Rgb c, std::uint8_t alpha, double x, double y, double w, double h) {
    list.push_back(Draw::fill(c.red, c.green, c.blue, alpha, x, y, w, h));
}

// A box with its four corner pixels left out, as the notes are drawn.
void cut_box(DrawList& list, Rgb c, double x, double y, double w, double h) {
    fill(list, c, 255, x + 1, y, w - 2, h);
    fill(list, c, 255, x, y + 1, w, h - 2);
}

std::int32_t whole(double v) {
    return std::int32_t(std::clamp(v, -1.0e9, 1.0e9));
}

bool helping_with(bool asked, std::size_t cards, bool has_hints) {
    return (asked || cards == 0) && has_hints;
}

// Bytes of the character that starts at `at`, read the way the font reads text: a byte that
// does not start a well-formed sequence is a character of its own.
std::size_t character_size(std::string_view text, std::size_t at) {
    Utf8Reader reader(text.substr(at));
    const std::optional<char32_t> c = reader.next();
    if (!c) return 0;
    if (*c == replacement_character && !text.substr(at).starts_with("\xEF\xBF\xBD")) return 1;
    std::string encoded;
    append_utf8(encoded, *c);
    return encoded.size();
}

// Splits a word too wide for the line into pieces that fit, one character at least each.
void break_word(const std::string& word, std::int32_t max_width,
                const std::function<std::int32_t(std::string_view)>& measure,
                std::vector<std::string>& out) {
    std::string piece;
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t n = std::max<std::size_t>(character_size(word, at), 1);
        const std::string_view c = std::string_view(word).substr(at, n);
        if (!piece.empty() && measure(piece + std::string(c)) > max_width) {
            out.push_back(std::move(piece));
            piece.clear();
        }
        piece += c;
        at += n;
    }
    if (!piece.empty()) out.push_back(std::move(piece));
}

struct Hearts {
    std::string text;
};

Hearts hearts_for(std::uint32_t level) {
    const std::uint32_t full = std::min(level, 4u) + 1;
    Hearts h;
    for (std::uint32_t i = 0; i < 5; ++i) h.text += i < full ? "\u2665" : "\u2661";
    return h;
}

std::string to_learn(std::uint32_t hidden) {
    if (hidden == 1) return "? (one more thing to learn)";
    return fmt::format("? ({} more things to learn)", hidden);
}

// Shortens a name with "…" until the sentence made from it fits.
std::string fitted(const Font& font, std::string_view name, std::string_view before,
                   std::string_view after, double room) {
    std::string shown(name);
    auto sentence = [&](std::string_view n) {
        return fmt::format("{}{}{}", before, n, after);
    };
    if (font.width(sentence(shown)) <= room) return sentence(shown);
    while (!shown.empty()) {
        erase_last_character(shown);
        const std::string candidate = sentence(shown + "\u2026");
        if (font.width(candidate) <= room) return candidate;
    }
    return sentence("\u2026");
}

}  // namespace

// ---- names ----

bool fits_a_name(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ' ' || c == '\'' || c == '-' || c == '.';
    }
    // Letters and digits of the scripts a name is likely to be typed in. Marks, symbols and
    // punctuation stay out, so a name remains a name.
    struct Range {
        char32_t first, last;
    };
    static constexpr Range letters[] = {
        {0x00AA, 0x00AA},   {0x00B5, 0x00B5},   {0x00BA, 0x00BA},   {0x00C0, 0x00D6},
        {0x00D8, 0x00F6},   {0x00F8, 0x02AF},   {0x0370, 0x0373},   {0x0376, 0x0377},
        {0x037B, 0x037D},   {0x037F, 0x037F},   {0x0386, 0x0386},   {0x0388, 0x03FF},
        {0x0400, 0x0481},   {0x048A, 0x052F},   {0x0531, 0x0556},   {0x0561, 0x0587},
        {0x05D0, 0x05EA},   {0x0620, 0x064A},   {0x0660, 0x0669},   {0x0671, 0x06D3},
        {0x0904, 0x0939},   {0x0966, 0x096F},   {0x0E01, 0x0E30},   {0x0E50, 0x0E59},
        {0x10A0, 0x10FF},   {0x1100, 0x11FF},   {0x1E00, 0x1FBC},   {0x1FC2, 0x1FCC},
        {0x1FD0, 0x1FDB},   {0x1FE0, 0x1FEC},   {0x1FF2, 0x1FFC},   {0x3005, 0x3006},
        {0x3041, 0x3096},   {0x309D, 0x309F},   {0x30A1, 0x30FA},   {0x30FC, 0x30FF},
        {0x3105, 0x312F},   {0x3131, 0x318E},   {0x31F0, 0x31FF},   {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFF10, 0xFF19},
        {0xFF21, 0xFF3A},   {0xFF41, 0xFF5A},   {0xFF66, 0xFF9F},   {0x20000, 0x2FA1F},
    };
    for (const Range& r : letters)
        if (c >= r.first && c <= r.last) return c != 0x00D7 && c != 0x00F7;
    return false;
}

std::string_view closeness_name(std::uint32_t level) {
    return level_names[std::min<std::size_t>(level, level_names.size() - 1)];
}

std::size_t character_count(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); at += character_size(text, at)) ++n;
    return n;
}

void erase_last_character(std::string& text) {
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size(); at += character_size(text, at)) last = at;
    text.erase(std::min(last, text.size()));
}

std::vector<std::string> wrap_inside(const Font& font, std::string_view text,
                                     std::int32_t max_width, bool bold) {
    const std::function<std::int32_t(std::string_view)> measure =
        [&font, bold](std::string_view s) { return bold ? font.bold_width(s) : font.width(s); };
    // The font's own rule first: words at single blanks, as many to a line as fit.
    std::vector<std::string> words_wrapped;
    std::string line;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = text.find(' ', start);
        const std::string_view word = text.substr(
            start, space == std::string_view::npos ? std::string_view::npos : space - start);
        std::string candidate = line;
        if (!line.empty()) candidate += ' ';
        candidate += word;
        if (measure(candidate) <= max_width || line.empty()) {
            line = std::move(candidate);
        } else {
            words_wrapped.push_back(std::move(line));
            line.assign(word);
        }
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    if (!line.empty()) words_wrapped.push_back(std::move(line));
    if (max_width < 1) return words_wrapped;

    // A line can only be too wide when it is one long word: break it between characters.
    std::vector<std::string> lines;
    for (std::string& l : words_wrapped) {
        if (measure(l) <= max_width)
            lines.push_back(std::move(l));
        else
            break_word(l, max_width, measure, lines);
    }
    return lines;
}

// ---- buttons ----

AlbumKey key_of(AlbumAction action) {
    switch (action) {
        case AlbumAction::Prev: return AlbumKey::Prev;
        case AlbumAction::Next: return AlbumKey::Next;
        case AlbumAction::Call: return AlbumKey::Call;
        case AlbumAction::Rename: return AlbumKey::Rename;
        case AlbumAction::LetGo: return AlbumKey::LetGo;
        case AlbumAction::Close: return AlbumKey::Close;
        case AlbumAction::ConfirmLetGo: return AlbumKey::LetGo;
        case AlbumAction::Keep: return AlbumKey::Escape;
        case AlbumAction::Help: return AlbumKey::Help;
        case AlbumAction::Back: return AlbumKey::Help;
    }
    return AlbumKey::Close;
}

std::string_view label_of(AlbumAction action) {
    switch (action) {
        case AlbumAction::Prev: return "\u2039";
        case AlbumAction::Next: return "\u203a";
        case AlbumAction::Call: return "Call";
        case AlbumAction::Rename: return "Rename";
        case AlbumAction::LetGo: return "Let go";
        case AlbumAction::Close: return "Close";
        case AlbumAction::ConfirmLetGo: return "Yes, let go";
        case AlbumAction::Keep: return "Keep";
        case AlbumAction::Help: return "?";
        case AlbumAction::Back: return "Back";
    }
    return {};
}

namespace {

bool is_square(AlbumAction action) {
    return action == AlbumAction::Prev || action == AlbumAction::Next ||
           action == AlbumAction::Help;
}

AlbumButton square(const Square& s, double width, AlbumAction action) {
    return AlbumButton{width - s.from_right, s.y, s.size, s.size, action};
}

double button_width(const Font& font, AlbumAction action) {
    const std::int32_t text = font.width(label_of(action));
    return text > 0 ? double(text) + bottom_row.padding : bottom_row.narrowest;
}

// The buttons for this state of the page, in drawing order.
std::vector<AlbumButton> layout(const Font& font, double width, double height, std::size_t cards,
                                bool has_hints, bool helping, bool renaming, bool confirming) {
    std::vector<AlbumButton> out;
    const double row_y = height - bottom_row.from_bottom;
    double x = bottom_row.first_x;
    const auto flow = [&](AlbumAction action) {
        const double w = button_width(font, action);
        out.push_back(AlbumButton{x, row_y, w, bottom_row.height, action});
        x += w + bottom_row.gap;
    };
    if (cards > 0 && !helping) {
        if (!renaming && has_hints) out.push_back(square(help_square, width, AlbumAction::Help));
        out.push_back(square(prev_square, width, AlbumAction::Prev));
        out.push_back(square(next_square, width, AlbumAction::Next));
        if (confirming) {
            flow(AlbumAction::ConfirmLetGo);
            flow(AlbumAction::Keep);
        } else if (!renaming) {
            flow(AlbumAction::Call);
            flow(AlbumAction::Rename);
            flow(AlbumAction::LetGo);
        }
    } else if (cards > 0) {
        flow(AlbumAction::Back);
    }
    const double close_w = button_width(font, AlbumAction::Close);
    out.push_back(AlbumButton{width - bottom_row.close_from_right - close_w, row_y, close_w,
                              bottom_row.height, AlbumAction::Close});
    return out;
}

}  // namespace

// ---- opening and closing ----

void Album::show(const Scene& scene, std::uint64_t friend_id) {
    m_open = true;
    const std::vector<Card> cards = scene.friends();
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].id == friend_id) m_selected = i;
}

void Album::open_fresh() {
    m_open = true;
    m_rename.reset();
    m_confirming = false;
    m_help = false;
}

void Album::close_all() {
    m_open = false;
    m_rename.reset();
    m_confirming = false;
    m_help = false;
}

bool Album::helping(const Scene& scene) const {
    return helping_with(m_help, scene.friends().size(), !scene.friend_hints().empty());
}

std::vector<AlbumButton> Album::buttons(const Scene& scene, const Font& font, double width,
                                        double height) const {
    const std::size_t n = scene.friends().size();
    const bool has_hints = !scene.friend_hints().empty();
    return layout(font, width, height, n, has_hints, helping_with(m_help, n, has_hints),
                  m_rename.has_value(), m_confirming);
}

// ---- keys ----

void Album::rename_key(AlbumKey key, Scene& scene, const std::vector<Card>& cards) {
    switch (key) {
        case AlbumKey::Enter:
            if (!cards.empty()) scene.rename(cards[m_selected].id, *m_rename);
            m_rename.reset();
            return;
        case AlbumKey::Escape:
            m_rename.reset();
            return;
        case AlbumKey::Close:
            // Close is the only button left while a name is typed: it has to close.
            m_rename.reset();
            m_open = false;
            return;
        case AlbumKey::Erase:
            erase_last_character(*m_rename);
            return;
        default:
            break;
    }
    const auto c = char32_t(std::uint32_t(key));
    if (c > 0x10FFFF) return;  // the other commands mean nothing while typing
    if (character_count(*m_rename) < album_name_limit && fits_a_name(c))
        append_utf8(*m_rename, c);
}

void Album::key(AlbumKey key, Scene& scene, Notes& notes) {
    const std::vector<Card> cards = scene.friends();
    const std::size_t n = cards.size();
    // Friends can leave while the album is open: never point past the last card.
    m_selected = n == 0 ? 0 : std::min(m_selected, n - 1);

    if (m_rename) {
        rename_key(key, scene, cards);
        return;
    }
    const bool has_hints = !scene.friend_hints().empty();
    if (n > 0 && !helping_with(m_help, n, has_hints)) {
        if (m_confirming) {
            m_confirming = false;
            if (key == AlbumKey::LetGo || key == AlbumKey::Enter || key == AlbumKey::Erase) {
                const Card& card = cards[m_selected];
                scene.let_go(card.id);
                notes.push(fmt::format("You let {} go. They'll be around, as a stranger.",
                                       card.name));
                m_selected = std::min(m_selected, n >= 2 ? n - 2 : 0);
            } else if (key == AlbumKey::Close) {
                // "Close" stays on screen beside the question; it keeps the friend and closes.
                m_open = false;
            }
            return;
        }
        switch (key) {
            case AlbumKey::Prev: m_selected = (m_selected + n - 1) % n; return;
            case AlbumKey::Next: m_selected = (m_selected + 1) % n; return;
            case AlbumKey::Call:
            case AlbumKey::Enter:
                notes.push(scene.call(cards[m_selected].id));
                m_open = false;
                return;
            case AlbumKey::Rename: m_rename = cards[m_selected].name; return;
            case AlbumKey::LetGo:
            case AlbumKey::Erase: m_confirming = true; return;
            case AlbumKey::Help:
                if (has_hints) m_help = true;
                return;
            case AlbumKey::Close:
            case AlbumKey::Escape: m_open = false; return;
            default: return;  // a typed character
        }
    }
    // No cards, or the help page.
    switch (key) {
        case AlbumKey::Close: m_open = false; return;
        case AlbumKey::Help:
        case AlbumKey::Enter:
        case AlbumKey::Escape:
            if (n > 0)
                m_help = false;
            else if (key != AlbumKey::Help)
                m_open = false;
            return;
        default: return;
    }
}

void Album::click(Scene& scene, Notes& notes, const Font& font, double x, double y,
                  double width, double height) {
    const std::vector<AlbumButton> all = buttons(scene, font, width, height);
    // The last drawn is on top, should two ever meet on a narrow page.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->contains(x, y)) {
            key(key_of(it->action), scene, notes);
            return;
        }
    }
}

// ---- drawing ----

void Album::draw(DrawList& list, const Font& font, const Scene& scene, double w,
                 double h) const {
    const std::vector<Card> cards = scene.friends();
    const std::vector<Hint> hints = scene.friend_hints();
    const std::size_t n = cards.size();
    const bool help = helping_with(m_help, n, !hints.empty());
    const std::size_t selected = n == 0 ? 0 : std::min(m_selected, n - 1);
    const double last_line = h - last_line_from_bottom;

    // The scene stays in view behind the page, dimmed.
    fill(list, dim_colour, dim_alpha, 0, 0, w, h);
    const double card_w = w - card_inset;
    const double card_h = h - card_short;
    fill(list, Rgb{0, 0, 0}, shadow_alpha, card_x + shadow_dx, card_y + shadow_dy, card_w,
         card_h);
    fill(list, edge, 255, card_x, card_y, card_w, card_h);
    fill(list, paper, 255, card_x + 1, card_y + 1, card_w - 2, card_h - 2);

    const std::string_view title = help ? "How friendship works" : "Friends";
    const double after_title = font.bold(list, title, ink, 255, margin, title_y);
    const double beside = after_title - 1 + beside_title;
    if (!help) {
        font.draw(list, fmt::format("{} of {}", n, album_circle_limit), faint_ink, 255, beside,
                  title_y);
        if (n > 0) {
            const std::string at = fmt::format("{} / {}", selected + 1, n);
            font.draw(list, at, soft_ink, 255, w - counter_from_right - font.width(at) / 2.0,
                      title_y);
        }
    } else if (n == 0) {
        font.draw(list, "(no friends here yet)", faint_ink, 255, beside, title_y);
    }

    fill(list, rule_colour, 255, rule_x, header_rule_y, w - rule_inset, 1);
    fill(list, rule_colour, 255, rule_x, h - footer_rule_from_bottom, w - rule_inset, 1);

    if (!help && n == 0) {
        // Only a scene without hints gets here: it keeps no friends, so say how it works.
        const std::string_view texts[] = {
            "No friends here yet.", "",
            "Double-click anyone you like the look of to make friends. You can have up to 12 "
            "in each place, and get to know them a little more every time you spend a moment "
            "together."};
        double y = empty_text_y;
        bool first = true;
        for (const std::string_view text : texts) {
            std::vector<std::string> lines =
                wrap_inside(font, text, whole(w - empty_text_inset));
            if (lines.empty()) lines.emplace_back();  // the empty line still takes its room
            for (const std::string& line : lines) {
                if (y > last_line) break;
                font.draw(list, line, first ? ink : soft_ink, 255, w / 2 - font.width(line) / 2.0,
                          y);
                first = false;
                y += line_height;
            }
        }
    }

    if (!help && n > 0) {
        const Card& card = cards[selected];
        const Frame& p = portrait_box;
        scene.portrait(card.id, p.x, p.y, p.w, p.h, list);
        fill(list, edge, 255, p.x, p.y, p.w, 1);
        fill(list, edge, 255, p.x, p.y + p.h - 1, p.w, 1);
        fill(list, edge, 255, p.x, p.y, 1, p.h);
        fill(list, edge, 255, p.x + p.w - 1, p.y, 1, p.h);
        // Photo corners hold the picture to the page: a small folded triangle at each corner.
        for (int corner = 0; corner < 4; ++corner) {
            const bool right = corner % 2 == 1;
            const bool bottom = corner >= 2;
            for (int i = 0; i < int(corner_size); ++i) {
                const double len = corner_size - i;
                const double row = bottom ? p.y + p.h - 1 - i : p.y + i;
                const double from = right ? p.x + p.w - len : p.x;
                fill(list, corner_colour, 255, from, row, len, 1);
                // The fold: the triangle's long edge catches the light.
                fill(list, corner_fold, 255, right ? from : from + len - 1, row, 1, 1);
            }
        }

        double y = whereabouts_y;
        for (const std::string& line : wrap_inside(font, card.whereabouts, whole(p.w))) {
            if (y > last_line) break;
            font.draw(list, line, soft_ink, 255, p.x, y);
            y += line_height;
        }

        const std::int32_t column_w = whole(w - column_inset);
        double cy = 0;
        if (!m_rename) {
            std::vector<std::string> name = wrap_inside(font, card.name, column_w, true);
            double ny = name_y;
            for (const std::string& line : name) {
                if (ny > last_line) break;
                font.bold(list, line, ink, 255, column_x, ny);
                ny += line_height;
            }
            cy = what_y + line_height * double(std::max<std::size_t>(name.size(), 1) - 1);
            for (const std::string& line : wrap_inside(font, card.what, column_w)) {
                if (cy <= last_line) font.draw(list, line, soft_ink, 255, column_x, cy);
                cy += line_height;
            }
        } else {
            const double field_w = w - field_inset;
            fill(list, field_colour, 255, field_x, field_y, field_w, field_height);
            fill(list, rose_colour, 255, field_x, field_line_y, field_w, 1);
            // A name longer than the field shows its end, where the typing happens.
            std::string shown = *m_rename;
            while (!shown.empty() && font.bold_width(shown) > field_w - 4)
                shown.erase(0, std::max<std::size_t>(character_size(shown, 0), 1));
            const double end = font.bold(list, shown, ink, 255, column_x, name_y);
            // The cursor blinks once a second on the album clock.
            if (std::fmod(std::floor(2 * m_clock), 2.0) == 0)
                fill(list, ink_colour, 255, end, name_y, 1, cursor_height);
            font.draw(list, "Type a name, then Enter.", faint_ink, 255, column_x, hint_y);
            cy = column_after_rename;
        }

        if (cy + 1 <= last_line) {
            const double after = font.draw(list, hearts_for(card.level).text, rose, 255,
                                           column_x, cy + 1);
            font.draw(list, closeness_name(card.level), soft_ink, 255, after - 1 + hearts_gap,
                      cy + 1);
        }
        double my = cy + met_gap;
        for (const std::string& line : wrap_inside(font, card.met, column_w)) {
            if (my <= last_line) font.draw(list, line, soft_ink, 255, column_x, my);
            my += line_height;
        }

        double fy = my + facts_gap;
        const double lowest_fact = h - ellipsis_from_bottom;
        const std::int32_t fact_w = whole(w - fact_inset);
        bool stopped = false;
        const auto entry = [&](std::string_view text, std::uint32_t colour) {
            bool first = true;
            for (const std::string& line : wrap_inside(font, text, fact_w)) {
                if (fy > lowest_fact) {
                    // Held above the lower rule however the lines fall.
                    font.draw(list, "\u2026", faint_ink, 255, fact_x,
                              std::min(fy - 3, h - footer_rule_from_bottom - font.height()));
                    stopped = true;
                    return;
                }
                if (first) font.draw(list, "\u00b7", rose, 255, bullet_x, fy);
                font.draw(list, line, colour, 255, fact_x, fy);
                first = false;
                fy += line_height;
            }
        };
        for (const std::string& fact : card.facts) {
            if (stopped) break;
            entry(fact, ink);
        }
        if (!stopped && card.hidden > 0) entry(to_learn(card.hidden), faint_ink);
    }

    if (help) {
        std::int32_t widest = 0;
        for (const Hint& hint : hints) widest = std::max(widest, font.bold_width(hint.heading));
        const double t = margin + widest + help_heading_gap;
        const std::int32_t text_w = whole(w - margin - t);
        double y = help_y;
        for (const Hint& hint : hints) {
            const std::vector<std::string> lines = wrap_inside(font, hint.text, text_w);
            const double rows = double(std::max<std::size_t>(lines.size(), 1));
            if (y + line_height * rows > h - footer_rule_from_bottom) break;
            font.bold(list, hint.heading, ink, 255, margin, y);
            double ly = y;
            for (const std::string& line : lines) {
                font.draw(list, line, soft_ink, 255, t, ly);
                ly += line_height;
            }
            y += line_height * rows + help_row_gap;
        }
    }

    const std::vector<AlbumButton> all = layout(font, w, h, n, !hints.empty(), help,
                                                m_rename.has_value(), m_confirming);
    if (m_confirming && !help && n > 0) {
        double x = margin;
        double room = w;
        for (const AlbumButton& b : all) {
            if (b.action == AlbumAction::Keep) x = b.x + b.w + confirm_gap;
            if (b.action == AlbumAction::Close) room = b.x - bottom_row.gap;
        }
        const std::string question = fitted(font, cards[selected].name, "Let ", " go?", room - x);
        font.draw(list, question, soft_ink, 255, x, h - bottom_row.from_bottom + confirm_dy);
    }

    for (const AlbumButton& b : all) {
        const std::string_view label = label_of(b.action);
        if (is_square(b.action)) {
            font.bold(list, label, soft_ink, 255, b.x + glyph_dx, b.y + glyph_dy);
            continue;
        }
        const bool warm = b.action == AlbumAction::ConfirmLetGo;
        cut_box(list, warm ? rose_colour : button_colour, b.x, b.y, b.w, b.h);
        font.draw(list, label, warm ? on_rose : ink, 255, b.x + label_dx, b.y + label_dy);
    }
}

}  // namespace kumiro
