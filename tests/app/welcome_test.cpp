#include "app/rules/welcome.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kumiro {
namespace {

// One frame as the shell sees it, and the welcome note it expects to show then, if any.
struct Step {
    double now;
    std::string_view scene;
    bool quiet;  // no note up, no album open
    std::optional<std::size_t> shows;  // index into WELCOME_NOTES
};

void play(Welcome& welcome, std::initializer_list<Step> frames) {
    for (const Step& f : frames) {
        const auto got = welcome.next(f.now, f.scene, f.quiet);
        if (f.shows) {
            EXPECT_EQ(got, std::optional(WELCOME_NOTES[*f.shows].text)) << "at " << f.now;
        } else {
            EXPECT_EQ(got, std::nullopt) << "at " << f.now;
        }
    }
}

TEST(Welcome, OneNoteAtATimeAfterALookAtTheScene) {
    Welcome welcome(true, 10.0);
    play(welcome, {
        {10.0, "street", true, {}},
        {12.25, "street", true, {}},
        {12.5, "street", true, 0},    // after a first look
        {12.75, "street", false, {}},  // it shows for a while
        {17.0, "street", false, {}},
        {17.25, "street", true, {}},   // gone: a pause before the next
        {18.0, "street", true, {}},
        {18.25, "street", true, 1},
        {18.5, "street", false, {}},
        {22.75, "street", true, {}},
        {23.75, "street", true, 2},
        {24.0, "street", false, {}},
        {28.5, "street", true, {}},
        {29.5, "street", true, 3},
        {29.75, "street", false, {}},
        {40.0, "street", true, {}},   // and that was all
        {90.0, "street", true, {}},
    });
    EXPECT_TRUE(welcome.done());
}

TEST(Welcome, WaitsForTheScenesOwnNotesAndTheAlbum) {
    Welcome welcome(true, 0.0);
    play(welcome, {
        {1.0, "street", true, {}},
        {2.0, "street", false, {}},  // "New friend: ..." came first
        {6.0, "street", false, {}},  // still showing, then the album is open
        {6.5, "street", true, {}},   // quiet again: the full first look starts over
        {8.75, "street", true, {}},
        {9.0, "street", true, 0},
        {9.25, "street", false, {}},
        {30.0, "street", false, {}},  // a long queue of the scene's notes
        {30.5, "street", true, {}},
        {31.5, "street", true, 1},
    });
}

TEST(Welcome, NotesAboutTheStreetAreSkippedElsewhere) {
    Welcome welcome(true, 0.0);
    play(welcome, {
        {2.5, "street", true, 0},
        {3.0, "street", false, {}},
        {8.0, "reef", true, {}},
        {9.0, "reef", true, 3},  // straight to the note for every scene
        {9.25, "reef", false, {}},
        {20.0, "street", true, {}},
        {30.0, "street", true, {}},  // what was passed over does not come back
    });
    EXPECT_TRUE(welcome.done());
}

TEST(Welcome, LaterStartsHaveNone) {
    for (Welcome welcome : {Welcome(false, 0.0), Welcome()}) {
        EXPECT_TRUE(welcome.done());
        for (double t : {0.0, 2.5, 3.0, 10.0, 100.0})
            EXPECT_EQ(welcome.next(t, "street", true), std::nullopt) << t;
    }
}

}  // namespace
}  // namespace kumiro
