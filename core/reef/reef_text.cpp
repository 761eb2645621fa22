// What the reef says: the status line and the cheat sheet.
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "core/reef/reef.hpp"
#include "core/text.hpp"

namespace kumiro::reef {

namespace {

// How long, in clock units, the latest newcomer stays named in the status line after
// m_state.newest->at.
constexpr double newest_shown_for = 120;

}  // namespace

std::string_view time_of_day(double hour) {
    static constexpr std::array<std::pair<double, std::string_view>, 10> keys = {{
        {0, "night"}, {4.5, "night"}, {5.75, "dawn"}, {6.5, "dawn"}, {8, "day"},
        {16.5, "day"}, {18, "dusk"}, {18.75, "dusk"}, {20, "night"}, {24, "night"},
    }};
    // Non-finite hours are treated as day instead of going through fmod.
    if (!std::isfinite(hour)) return "day";
    hour = std::fmod(hour, 24.0);
    // fmod keeps the sign, so -1 becomes 23 here and reads "night"; 25.5 already became 1.5.
    if (hour < 0) hour += 24;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        if (hour >= keys[i].first && hour < keys[i + 1].first)
            return keys[i].second == keys[i + 1].second ? keys[i].second : "twilight";
    }
    // Reached only if the loop matches nothing, for example when adding 24 to a tiny negative
    // rounds to exactly 24.
    return "night";
}

std::string Reef::status() const {
    // Fish count as hiding once hidden passes 0.5, whether or not they have a kind.
    std::size_t hiding = 0;
    std::size_t marvels = 0;
    // The transparent comparator lets the set be searched by string views as well as strings.
    std::set<std::string, std::less<>> species;
    for (const Fish& f : m_state.shoal.fish) {
        if (f.hidden > 0.5) ++hiding;
        // Kindless fish are left out of species and marvels. Marvels are counted only among fish,
        // never critters.
        if (!f.kind) continue;
        species.insert(f.kind->name);
        if (f.kind->marvel) ++marvels;
    }
    // Fish and critters of the same name share one species entry, since the set is keyed by name
    // alone.
    for (const Critter& c : m_state.critters.critters)
        if (c.kind) species.insert(c.kind->name);

    std::string newest;
    // The newest arrival is shown only while fewer than newest_shown_for clock units have passed
    // since it came.
    if (m_state.newest && m_state.clock - m_state.newest->at < newest_shown_for)
        newest = " | new: " + m_state.newest->name;

    // Each event begins with ", " so the list attaches straight after the flake count, and stays
    // empty when nothing is happening.
    std::string events;
    if (m_state.life.turtle.active) events += ", a turtle";
    for (const std::string& name : m_state.critters.passing())
        events += fmt::format(", a {} passing", name);
    if (m_state.life.whale.active) events += ", something big";
    if (m_state.life.spawning) events += ", the coral is spawning!";
    // One marvel reads "1 marvel" and three read "3 marvels".
    if (marvels > 0) events += fmt::format(", {} marvel{}", marvels, marvels == 1 ? "" : "s");

    // Sections are split by " | ": the octopus, then the counts and events, then the time of day,
    // then the last input. The newest-arrival part, when present, carries its own separator and
    // sits after the species count.
    return fmt::format(
        "octopus: {} | {} fish ({} hiding), {} others, {} species{}, {} flakes{} | "
        "{} | last input: {}",
        m_state.octopus.describe(), m_state.shoal.fish.size(), hiding,
        m_state.critters.critters.size(), species.size(), newest, m_state.flakes.size(), events,
        time_of_day(m_state.hour), m_state.last_input);
}

// Built fresh on each call as a list of sections. Each has a title and (label, text) pairs, all
// passed to guide_text for layout.
std::string Reef::guide() const {
    const std::vector<GuideSection> sections = {
        {"The octopus",
         {{"Hover near her",
           "Her eyes follow the pointer. If you stay close she may reach an arm out toward it, "
           "and she peeks out of her cave to look."},
          {"Click her",
           "She turns to look at you with a bright flush. Three clicks in a couple of seconds is "
           "too much: she flashes white, squirts ink and jets away, then sits camouflaged "
           "(mottled, sand or rock colored) until she feels safe."},
          {"Hold on her and stroke",
           "She curls her arms up, closes her eyes and blushes pink, with hearts. The more you "
           "stroke her, the fonder she gets: a fond octopus doesn't ink when clicked."},
          {"Click her cave", "If she's inside, she peeks out."},
          {"At night",
           "She heads home and sleeps at the mouth of her cave, flattened and pale, with the odd "
           "z. Clicking stirs her for a moment."},
          {"On her own",
           "She rests, crawls about, jets across the reef in pulses, and goes home now and then. "
           "Food drifting down near her makes her reach for it."}}},
        {"Friends",
         {{"Double-click someone",
           "You make friends: they get a name (rename them in the album) and a heart. Up to 12 "
           "friends here."},
          {"Spend time together",
           "Friends in view, near the pointer, or eating your flakes get closer to you: just "
           "met, getting to know each other, friends, close friends, best friends. You learn "
           "something new about them along the way."},
          {"Friends know you",
           "They don't flee your clicks (a click says hello), come over to the pointer, and come "
           "a long way for your food. Close friends float a heart when you come near, and drop "
           "by on their own now and then."},
          {"Hover over a friend", "Shows their name."},
          {"F, or Friends in the menu",
           "The album: a page per friend, with their picture, how close you are, when you met "
           "and what you've learned. Call them over, rename them, or let them go."},
          {"C, or Call a Friend",
           "One of your friends comes over (unless they're asleep: night fish sleep by day, the "
           "rest by night). Morays, eels and others who live in one spot: the view goes over to "
           "them."},
          {"They have lives",
           "Friends come and go like everyone else, sleep on their own shift, and are remembered "
           "between runs, along with how fond the octopus is of you."}}},
        {"Who lives here",
         {{"Always someone new",
           "Almost every creature is a species made up on the spot: a body (ten fish shapes, sea "
           "slugs, crabs, rays, squid, jellies, eels, sharks, sea stars), fins, shells, frills "
           "and markings put together from parts, a palette and a temperament. About half the "
           "fish are real reef species, the rest are new, named for how they look (\"violet "
           "banded boxfish\"). Out of sight, creatures come and go, so the cast keeps changing. "
           "The status line (Show Status) names the latest newcomer."},
          {"Marvels",
           "Once in a long while a fanciful one turns up: a fish that glows after dark, a golden "
           "one, or a pale see-through ghost of one."},
          {"Day and night shifts",
           "By night most fish sleep tucked into the rock and the night shift comes out: "
           "big-eyed squirrelfish and cardinalfish, squid hovering in a loose line, more "
           "jellies. By day it's the other way round."}}},
        {"The fish",
         {{"Click the water",
           "Sprinkles food where you click. Fish nearby swarm to it and eat it, flake by flake."},
          {"Click a fish",
           "It darts away. A puffer blows up into a spiky ball; a shy fish bolts into a crack in "
           "the rock and hides there a while."},
          {"Curious ones",
           "Wrasses, boxfish, groupers and others come over to look at the pointer, at the "
           "octopus, and at any newcomer."},
          {"Busy ones",
           "Damselfish and clownfish guard a patch and chase other fish off it. Tangs, "
           "butterflyfish and parrotfish pick at the rock. Gobies and blennies sit on the rock "
           "and hop from perch to perch."},
          {"Schools",
           "Chromis, anthias, trevally and more flock together and roam the reef. \"How Busy\" "
           "sets how many schools and loners there are."}}},
        {"Everyone else",
         {{"Garden eels",
           "A colony sways over its burrows in the sand and ducks out of sight as anything (a "
           "fish, the octopus, the pointer) passes over, then slowly rises again."},
          {"Morays",
           "Live in holes in the rock and lean out, breathing (that open mouth is just "
           "breathing). Curious ones lean right out when something comes close; click one, or "
           "startle it, and it pulls back in."},
          {"Crabs and hermit crabs",
           "Crabs wave their claws when the pointer comes near, and scuttle off when clicked. "
           "Hermit crabs hide in their shells; when two meet they size up each other's shells "
           "and sometimes swap."},
          {"Sea slugs and sea stars",
           "Creep over the rock in every color there is. Click a slug and it pulls its horns "
           "in."},
          {"Stingray",
           "Naps on the sand. Startle it and it bursts up in a puff of sand and glides off to "
           "settle somewhere else."},
          {"Squid and cuttlefish",
           "Squid hover in a loose line at night; a cuttlefish potters near the floor by day, "
           "rippling with color and flashing at the pointer. Click either and it jets away, "
           "inking."},
          {"Shrimp", "A cleaner shrimp waves its long white feelers from a rock. Click it and it hops."},
          {"Passing through",
           "A turtle, an eagle ray, and now and then a shark (the whole reef scatters and hides; "
           "the octopus goes shy; nobody gets eaten). Very rarely, by day, a whale's shadow far "
           "out in the blue."},
          {"Night and spawning",
           "Plankton sparkles in the dark water, and on a few nights after the full moon in May, "
           "June, November and December, from 8:30 pm, the corals release pink spawn that "
           "drifts up to the surface."}}},
    };
    // guide_text gets the heading and the sections, and its result is the whole cheat sheet.
    return guide_text("THE REEF CHEAT SHEET", sections);
}

}  // namespace kumiro::reef
