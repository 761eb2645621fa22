/*
 * Carries the album's behaviour: mapping buttons to keys and labels, laying the buttons out, and
 * turning keys and clicks into album state changes and scene calls. A click is matched against
 * buttons(), which uses the same lay_out as the drawing, and then handled by key() as that
 * button's AlbumKey, so mouse and keyboard share one path. key() takes a fresh copy of the friends
 * each call, clamps the selection, then checks in order: renaming, the let-go question, then the
 * card or help page.
 */
#include "core/album.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "core/album_buttons.hpp"
#include "core/unicode.hpp"
#include "core/utf8.hpp"
#include "core/world.hpp"

namespace kumiro {

// ---- buttons ----

AlbumKey key_of(AlbumAction action) {
    // ConfirmLetGo shares LetGo's key and Back shares Help's: a LetGo press during the question
    // confirms it, and Help on the help page leaves it; Keep maps to Escape, which takes the
    // question back.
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

namespace album_parts {
namespace {

AlbumButton square(const Square& s, double width, AlbumAction action) {
    // Measured from the right edge: on a 320-wide page, prev_square lands at x 260, y 8, 14
    // square.
    return AlbumButton{width - s.from_right, s.y, s.size, s.size, action};
}

double button_width(const Font& font, AlbumAction action) {
    const std::int32_t text = font.width(label_of(action));
    // A label the font gives no width gets the narrowest button; otherwise a 20-pixel label makes
    // a 30-pixel button.
    return text > 0 ? double(text) + bottom_row.padding : bottom_row.narrowest;
}

}  // namespace

bool shows_help(bool asked, std::size_t cards, bool has_hints) {
    // Without hints the help page never shows, even for an empty album, which then draws the
    // no-friends page.
    return (asked || cards == 0) && has_hints;
}

bool is_square(AlbumAction action) {
    return action == AlbumAction::Prev || action == AlbumAction::Next ||
           action == AlbumAction::Help;
}

std::vector<AlbumButton> lay_out(const Font& font, double width, double height,
                                 std::size_t cards, bool has_hints, bool helping, bool renaming,
                                 bool confirming) {
    // Buttons come out in drawing order; click() tests them from the end, so Close, pushed last,
    // wins any overlap.
    std::vector<AlbumButton> out;
    const double row_y = height - bottom_row.from_bottom;
    double x = bottom_row.first_x;
    const auto flow = [&](AlbumAction action) {
        const double w = button_width(font, action);
        out.push_back(AlbumButton{x, row_y, w, bottom_row.height, action});
        x += w + bottom_row.gap;
    };
    // With cards and no help page: the header squares (Help only when not renaming and hints
    // exist), then Yes/Keep while asking, Call/Rename/LetGo otherwise, and nothing while renaming.
    // The help page with cards gets Back; an empty album gets only Close.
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
    // Close is held at the right edge and is the one button in every state.
    out.push_back(AlbumButton{width - bottom_row.close_from_right - close_w, row_y, close_w,
                              bottom_row.height, AlbumAction::Close});
    return out;
}

}  // namespace album_parts

// ---- opening and closing ----

void Album::show(const Scene& scene, std::uint64_t friend_id) {
    m_open = true;
    // An unknown id leaves m_selected as it was; should ids repeat, the last match wins.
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
    return album_parts::shows_help(m_help, scene.friends().size(), !scene.friend_hints().empty());
}

std::vector<AlbumButton> Album::buttons(const Scene& scene, const Font& font, double width,
                                        double height) const {
    const std::size_t n = scene.friends().size();
    const bool has_hints = !scene.friend_hints().empty();
    return album_parts::lay_out(font, width, height, n, has_hints, album_parts::shows_help(m_help, n, has_hints),
                  m_rename.has_value(), m_confirming);
}

// ---- keys ----

void Album::rename_key(AlbumKey key, Scene& scene, const std::vector<Card>& cards) {
    switch (key) {
        case AlbumKey::Enter:
            // Enter renames only when there are cards; either way the edit ends.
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
            *m_rename = std::string(without_last_whole_character(*m_rename));
            return;
        default:
            break;
    }
    // The key is read as a code point: anything above U+10FFFF is taken as a command and dropped,
    // and type_into_name may still refuse the rest.
    const auto c = char32_t(std::uint32_t(key));
    if (c > 0x10FFFF) return;  // the other commands mean nothing while typing
    type_into_name(*m_rename, c);
}

void Album::key(AlbumKey key, Scene& scene, Notes& notes) {
    const std::vector<Card> cards = scene.friends();
    const std::size_t n = cards.size();
    // Friends can leave while the album is open: never point past the last card.
    m_selected = n == 0 ? 0 : std::min(m_selected, n - 1);

    // Renaming takes every key first, so Prev, LetGo and the rest cannot act while a name is
    // typed.
    if (m_rename) {
        rename_key(key, scene, cards);
        return;
    }
    const bool has_hints = !scene.friend_hints().empty();
    if (n > 0 && !album_parts::shows_help(m_help, n, has_hints)) {
        // The question is cleared before the key is looked at, so any key ends it; only LetGo,
        // Enter or Erase let the friend go.
        if (m_confirming) {
            m_confirming = false;
            if (key == AlbumKey::LetGo || key == AlbumKey::Enter || key == AlbumKey::Erase) {
                const Card& card = cards[m_selected];
                scene.let_go(card.id);
                notes.push(fmt::format("You let {} go. They'll be around, as a stranger.",
                                       card.name));
                // n-1 cards remain, so the selection is capped at n-2: index 4 of 5 moves to 3,
                // while an earlier index stays and now shows the next card.
                m_selected = std::min(m_selected, n >= 2 ? n - 2 : 0);
            }
            // Every other key, Close included, only takes the question back: a hurried
            // second press of F must not close over a friend the user was about to keep.
            return;
        }
        switch (key) {
            // Adding n-1 instead of subtracting 1 wraps the unsigned index from 0 to the last card
            // without underflow.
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
        // Help, Enter and Escape leave the help page when there are cards; with none, Enter and
        // Escape close the album and Help does nothing.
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
    // Rebuilt from the current state with the drawing's own layout, so the hit test matches what
    // is on screen.
    const std::vector<AlbumButton> all = buttons(scene, font, width, height);
    // The last drawn is on top, should two ever meet on a narrow page.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->contains(x, y)) {
            key(key_of(it->action), scene, notes);
            return;
        }
    }
}

}  // namespace kumiro
