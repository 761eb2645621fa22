// The album's look: a page of a small keepsake book laid over the dimmed scene, with the
// friend's photo held by paper corners and their story beside it.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/album.hpp"
#include "core/album_buttons.hpp"
#include "core/unicode.hpp"

namespace kumiro {
namespace {

using namespace album_parts;

// ---- colours ----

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
constexpr Rgb corner_colour{74, 58, 68};
constexpr Rgb corner_fold{156, 130, 132};
constexpr Rgb ink_colour{58, 44, 56};

constexpr std::uint32_t packed(Rgb c) { return rgb(c.red, c.green, c.blue); }

constexpr std::uint32_t ink = packed(ink_colour);        // titles, names, what you learned
constexpr std::uint32_t soft_ink = rgb(118, 102, 108);   // the running text
constexpr std::uint32_t faint_ink = rgb(170, 154, 150);  // asides
constexpr std::uint32_t rose = packed(rose_colour);      // hearts and bullets
constexpr std::uint32_t on_rose = packed(paper);

// ---- where things go ----

// The card leaves a margin of the dimmed scene around it; its shadow falls down and right.
constexpr double card_x = 8;
constexpr double card_y = 6;
constexpr double card_inset = 16;  // the card is this much narrower than the scene
constexpr double card_short = 12;  // and this much shorter
constexpr double shadow_offset = 2;

constexpr double margin = 16;  // the page's text starts here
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
constexpr double corner_size = 8;
constexpr double corner_overhang = 1;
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
constexpr double field_room = 4;  // the typed name keeps clear of the field's right end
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
constexpr double ellipsis_raise = 3;

constexpr double empty_text_y = 46;
constexpr double empty_text_inset = 76;

constexpr double help_y = 28;
constexpr double help_heading_gap = 8;
constexpr double help_row_gap = 2;

constexpr double confirm_gap = 8;

// ---- drawing helpers ----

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

std::string hearts(std::uint32_t level) {
    const std::uint32_t full = std::min(level, 4u) + 1;
    std::string text;
    for (std::uint32_t i = 0; i < 5; ++i) text += i < full ? "\u2665" : "\u2661";
    return text;
}

std::string to_learn(std::uint32_t hidden) {
    if (hidden == 1) return "? (one more thing to learn)";
    return fmt::format("? ({} more things to learn)", hidden);
}

// "Let {} go?", the name shortened with "…" when the sentence would not fit the room.
std::string let_go_question(const Font& font, std::string_view name, double room) {
    std::string shown(name);
    std::string question = fmt::format("Let {} go?", shown);
    while (font.width(question) > room && !shown.empty()) {
        shown = std::string(without_last_whole_character(shown));
        question = fmt::format("Let {}\u2026 go?", shown);
    }
    return question;
}

// What every part of the page draws with.
struct Page {
    DrawList& list;
    const Font& font;
    double w;
    double h;
    [[nodiscard]] double last_line() const { return h - last_line_from_bottom; }
};

void draw_backing(const Page& p) {
    // The scene stays in view behind the page, dimmed.
    fill(p.list, dim_colour, dim_alpha, 0, 0, p.w, p.h);
    const double card_w = p.w - card_inset;
    const double card_h = p.h - card_short;
    fill(p.list, Rgb{0, 0, 0}, shadow_alpha, card_x + shadow_offset, card_y + shadow_offset,
         card_w, card_h);
    fill(p.list, edge, 255, card_x, card_y, card_w, card_h);
    fill(p.list, paper, 255, card_x + 1, card_y + 1, card_w - 2, card_h - 2);
}

void draw_header(const Page& p, bool help, std::size_t cards, std::size_t selected) {
    const std::string_view title = help ? "How friendship works" : "Friends";
    const double beside = p.font.bold(p.list, title, ink, 255, margin, title_y) - 1 + beside_title;
    if (!help) {
        p.font.draw(p.list, fmt::format("{} of {}", cards, album_circle_limit), faint_ink, 255,
                    beside, title_y);
        if (cards > 0) {
            const std::string at = fmt::format("{} / {}", selected + 1, cards);
            p.font.draw(p.list, at, soft_ink, 255,
                        p.w - counter_from_right - p.font.width(at) / 2.0, title_y);
        }
    } else if (cards == 0) {
        p.font.draw(p.list, "(no friends here yet)", faint_ink, 255, beside, title_y);
    }
    fill(p.list, rule_colour, 255, rule_x, header_rule_y, p.w - rule_inset, 1);
    fill(p.list, rule_colour, 255, rule_x, p.h - footer_rule_from_bottom, p.w - rule_inset, 1);
}

// Only a scene without hints shows this: it keeps no friends, so say how friends are made.
void draw_no_friends(const Page& p) {
    const std::string_view texts[] = {
        "No friends here yet.", "",
        "Double-click anyone you like the look of to make friends. You can have up to 12 in "
        "each place, and get to know them a little more every time you spend a moment "
        "together."};
    double y = empty_text_y;
    bool first = true;
    for (const std::string_view text : texts) {
        std::vector<std::string> lines = wrap_inside(p.font, text, whole(p.w - empty_text_inset));
        if (lines.empty()) lines.emplace_back();  // the empty line still takes its room
        for (const std::string& line : lines) {
            if (y > p.last_line()) return;
            p.font.draw(p.list, line, first ? ink : soft_ink, 255,
                        p.w / 2 - p.font.width(line) / 2.0, y);
            first = false;
            y += line_height;
        }
    }
}

void draw_photo(const Page& p, const Scene& scene, const Card& card) {
    const Frame& b = portrait_box;
    scene.portrait(card.id, b.x, b.y, b.w, b.h, p.list);
    fill(p.list, edge, 255, b.x, b.y, b.w, 1);
    fill(p.list, edge, 255, b.x, b.y + b.h - 1, b.w, 1);
    fill(p.list, edge, 255, b.x, b.y, 1, b.h);
    fill(p.list, edge, 255, b.x + b.w - 1, b.y, 1, b.h);
    // Photo corners hold the picture to the page: a folded paper triangle over each corner,
    // reaching a pixel past the frame, lit along its fold.
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner % 2 == 1;
        const bool bottom = corner >= 2;
        for (int i = 0; i < int(corner_size); ++i) {
            const double len = corner_size - i;
            const double row =
                bottom ? b.y + b.h - 1 + corner_overhang - i : b.y - corner_overhang + i;
            const double from = right ? b.x + b.w + corner_overhang - len : b.x - corner_overhang;
            fill(p.list, corner_colour, 255, from, row, len, 1);
            fill(p.list, corner_fold, 255, right ? from : from + len - 1, row, 1, 1);
        }
    }

    double y = whereabouts_y;
    for (const std::string& line : wrap_inside(p.font, card.whereabouts, whole(b.w))) {
        if (y > p.last_line()) break;
        p.font.draw(p.list, line, soft_ink, 255, b.x, y);
        y += line_height;
    }
}

// The name in bold over what they are; returns where the column goes on.
double draw_name(const Page& p, const Card& card) {
    const std::int32_t column_w = whole(p.w - column_inset);
    const std::vector<std::string> name = wrap_inside(p.font, card.name, column_w, true);
    double y = name_y;
    for (const std::string& line : name) {
        if (y > p.last_line()) break;
        p.font.bold(p.list, line, ink, 255, column_x, y);
        y += line_height;
    }
    // A name too long for one line pushes the rest down.
    y = what_y + line_height * double(std::max<std::size_t>(name.size(), 1) - 1);
    for (const std::string& line : wrap_inside(p.font, card.what, column_w)) {
        if (y <= p.last_line()) p.font.draw(p.list, line, soft_ink, 255, column_x, y);
        y += line_height;
    }
    return y;
}

// The name being typed, in a field with a blinking cursor; returns where the column goes on.
double draw_rename_field(const Page& p, const std::string& typed, double clock) {
    const double field_w = p.w - field_inset;
    fill(p.list, field_colour, 255, field_x, field_y, field_w, field_height);
    fill(p.list, rose_colour, 255, field_x, field_line_y, field_w, 1);
    // A name longer than the field shows its end, where the typing happens.
    std::string shown = typed;
    while (!shown.empty() && p.font.bold_width(shown) > field_w - field_room)
        shown.erase(0, whole_character_size(shown, 0));
    const double end = p.font.bold(p.list, shown, ink, 255, column_x, name_y);
    // The cursor blinks once a second on the album clock.
    if (std::fmod(std::floor(2 * clock), 2.0) == 0)
        fill(p.list, ink_colour, 255, end, name_y, 1, cursor_height);
    p.font.draw(p.list, "Type a name, then Enter.", faint_ink, 255, column_x, hint_y);
    return column_after_rename;
}

// Hearts, when they met, and what there is to know about them, from `y` down.
void draw_story(const Page& p, const Card& card, double y) {
    if (y + 1 <= p.last_line()) {
        const double after = p.font.draw(p.list, hearts(card.level), rose, 255, column_x, y + 1);
        p.font.draw(p.list, closeness_name(card.level), soft_ink, 255, after - 1 + hearts_gap,
                    y + 1);
    }
    double my = y + met_gap;
    for (const std::string& line : wrap_inside(p.font, card.met, whole(p.w - column_inset))) {
        if (my <= p.last_line()) p.font.draw(p.list, line, soft_ink, 255, column_x, my);
        my += line_height;
    }

    double fy = my + facts_gap;
    const double lowest = p.h - ellipsis_from_bottom;
    const std::int32_t fact_w = whole(p.w - fact_inset);
    // One entry: a bullet and its lines; false once the page is full.
    const auto entry = [&](std::string_view text, std::uint32_t colour) {
        bool first = true;
        for (const std::string& line : wrap_inside(p.font, text, fact_w)) {
            if (fy > lowest) {
                // The rest is left out, visibly; held above the lower rule however the lines
                // fall.
                p.font.draw(p.list, "\u2026", faint_ink, 255, fact_x,
                            std::min(fy - ellipsis_raise,
                                     p.h - footer_rule_from_bottom - p.font.height()));
                return false;
            }
            if (first) p.font.draw(p.list, "\u00b7", rose, 255, bullet_x, fy);
            p.font.draw(p.list, line, colour, 255, fact_x, fy);
            first = false;
            fy += line_height;
        }
        return true;
    };
    for (const std::string& fact : card.facts)
        if (!entry(fact, ink)) return;
    if (card.hidden > 0) entry(to_learn(card.hidden), faint_ink);
}

void draw_help(const Page& p, const std::vector<Hint>& hints) {
    std::int32_t widest = 0;
    for (const Hint& hint : hints) widest = std::max(widest, p.font.bold_width(hint.heading));
    const double t = margin + widest + help_heading_gap;
    const std::int32_t text_w = whole(p.w - margin - t);
    double y = help_y;
    for (const Hint& hint : hints) {
        const std::vector<std::string> lines = wrap_inside(p.font, hint.text, text_w);
        const double rows = double(std::max<std::size_t>(lines.size(), 1));
        // A row that would reach the lower rule is left out, with every row after it.
        if (y + line_height * rows > p.h - footer_rule_from_bottom) return;
        p.font.bold(p.list, hint.heading, ink, 255, margin, y);
        double ly = y;
        for (const std::string& line : lines) {
            p.font.draw(p.list, line, soft_ink, 255, t, ly);
            ly += line_height;
        }
        y += line_height * rows + help_row_gap;
    }
}

// The question sits in the row of buttons, after "Keep" and clear of "Close".
void draw_question(const Page& p, const std::vector<AlbumButton>& buttons,
                   std::string_view name) {
    double x = margin;
    double room = p.w;
    for (const AlbumButton& b : buttons) {
        if (b.action == AlbumAction::Keep) x = b.x + b.w + confirm_gap;
        if (b.action == AlbumAction::Close) room = b.x - bottom_row.gap;
    }
    p.font.draw(p.list, let_go_question(p.font, name, room - x), soft_ink, 255, x,
                p.h - bottom_row.from_bottom + label_dy);
}

void draw_buttons(const Page& p, const std::vector<AlbumButton>& buttons) {
    for (const AlbumButton& b : buttons) {
        const std::string_view label = label_of(b.action);
        if (is_square(b.action)) {
            p.font.bold(p.list, label, soft_ink, 255, b.x + glyph_dx, b.y + glyph_dy);
            continue;
        }
        const bool warm = b.action == AlbumAction::ConfirmLetGo;
        cut_box(p.list, warm ? rose_colour : button_colour, b.x, b.y, b.w, b.h);
        p.font.draw(p.list, label, warm ? on_rose : ink, 255, b.x + label_dx, b.y + label_dy);
    }
}

}  // namespace

void Album::draw(DrawList& list, const Font& font, const Scene& scene, double w,
                 double h) const {
    const std::vector<Card> cards = scene.friends();
    const std::vector<Hint> hints = scene.friend_hints();
    const std::size_t n = cards.size();
    const bool help = shows_help(m_help, n, !hints.empty());
    // The circle may have shrunk since the card was chosen.
    const std::size_t selected = n == 0 ? 0 : std::min(m_selected, n - 1);
    const Page page{list, font, w, h};

    draw_backing(page);
    draw_header(page, help, n, selected);
    if (!help && n == 0) draw_no_friends(page);
    if (!help && n > 0) {
        const Card& card = cards[selected];
        draw_photo(page, scene, card);
        const double y =
            m_rename ? draw_rename_field(page, *m_rename, m_clock) : draw_name(page, card);
        draw_story(page, card, y);
    }
    if (help) draw_help(page, hints);

    const std::vector<AlbumButton> buttons =
        lay_out(font, w, h, n, !hints.empty(), help, m_rename.has_value(), m_confirming);
    if (m_confirming && !help && n > 0) draw_question(page, buttons, cards[selected].name);
    draw_buttons(page, buttons);
}

}  // namespace kumiro
