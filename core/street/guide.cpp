// The street's cheat sheet: everything Kumiro, the town and the neighbours answer to.
#include "core/street/street.hpp"
#include "core/text.hpp"

namespace kumiro::street {

// Builds the cheat sheet fresh on every call from literal text only. Nothing here reads the
// street's state or settings. The figures it quotes (seconds, counts such as 12 friends, hours)
// are part of these strings, so a change to the behaviour they describe leaves this text as it was
// until it is edited here.
std::string Street::guide() const {
    // Each section is brace-built from a heading and a list of pairs: what you do or what it is,
    // then what happens. The sections and their entries stay in the order written here.
    const std::vector<GuideSection> sections = {
        {"Words used here",
         {{"Click", "Press and let go right away."},
          {"Hold",
           "Press and keep the button down (trackpad: press physically, or use three-finger "
           "drag). It starts once you've held still for a quarter second, or as soon as you "
           "move while pressing on her."},
          {"Stroke",
           "Hold on her and move the pointer over her. Short strokes add up: press again within "
           "a couple of seconds and the petting carries on where it was."}}},
        {"Clicking Kumiro",
         {{"Click her while she sits",
           "She answers: a purr with hearts, a meow, a slow blink or a startled hop. Never the "
           "same answer twice in a row."},
          {"Click her 4 times within 4 seconds", "Too much. She gets grumpy and flicks her tail."},
          {"Click her while she walks or stands", "She stops and sits down, surprised."},
          {"Click her while she dozes or sleeps curled up", "She wakes with a start."},
          {"Click her while she loafs", "She purrs in her loaf, with a heart."},
          {"Click her while she lies on her side", "She rolls over, belly-up."},
          {"Click her while she's belly-up",
           "Half the time a heart. The other half it's a trap: she grabs your hand, kicks and "
           "runs off."},
          {"Click her mid-jump or mid-pounce", "Nothing. She's busy."}}},
        {"Petting (hold or stroke on her)",
         {{"Right away, in any pose",
           "Hearts float up every second or so. If she was walking she stops; if she was dozing "
           "she wakes without a fuss."},
          {"Facing you (sitting): 0 - 1.2 s", "She purrs."},
          {"Facing you: 1.2 - 3.2 s", "She kneads."},
          {"Side-on (standing or walking): 0 - 1.5 s", "She leans into your hand."},
          {"Side-on: 1.5 - 3.2 s", "Bottom up, tail high."},
          {"Curled up asleep: 0 - 3 s", "An ear twitches as she slowly wakes."},
          {"Curled up: 3 s", "She uncurls: into a loaf on the railing, onto her side on the sidewalk."},
          {"3.2 s, on the sidewalk", "She flops onto her side."},
          {"3.2 s, on the railing", "She settles into a loaf."},
          {"Railing: 2 s more", "A happy loaf, then she flops onto her side."},
          {"Side flop: 1.4 s more",
           "She rolls belly-up. On the railing she may roll right off instead, land on the "
           "sidewalk and groom as if she meant it."},
          {"Belly-up: keep rubbing",
           "Careful: after a moment, every second there's a chance the belly trap springs. She "
           "grabs your hand, kicks and runs off."},
          {"Let go while she sits or stands",
           "She basks in the afterglow, or stands a moment longer, then goes about her day."},
          {"Let go while she's lying down",
           "She stays lying down a while longer; curled up, she dozes off again."},
          {"Hold her mid-jump", "Nothing. She's busy."}}},
        {"Clicking the street",
         {{"Click the railing or sidewalk she's on, right at her feet", "She stands up to look."},
          {"...within about a fifth of the window from her",
           "She crouches, wiggles and pounces on the spot."},
          {"...farther away", "She walks over (trots if it's far) and sits down there."},
          {"Click the other level, close by", "She hops up or down to the spot."},
          {"Click the other level, far away", "She walks along until she's close, then jumps."},
          {"Click the street while she's asleep",
           "She wakes with a start. Lying down awake, she gets up first and then goes."}}},
        {"Feather on a string",
         {{"Hold anywhere that isn't her (hold still 1/4 s)",
           "A feather on a string dangles from the pointer."},
          {"Move it around",
           "She notices, trots over and crouches to stalk it, creeping closer with her bottom "
           "wiggling."},
          {"Stop moving it near her",
           "Once it has hung still down low for a moment, she pounces: a leap onto it, or a "
           "swat when it's right in front of her nose."},
          {"Hold it above her",
           "She leaps straight up for it, or jumps to the railing when it dangles there."},
          {"Leave it still for 5 s", "She loses interest, and grooms or sits back down."},
          {"Let go", "The string is pulled up out of sight and the game is over."}}},
        {"Other",
         {{"Click the sky", "Birds scatter from where you clicked."},
          {"Move the cursor near her while she sits",
           "She watches it, turning her head left, right and up to follow it."},
          {"Quick drag anywhere but her", "Moves the window."},
          {"Menu bar icon (Mac) / tray icon (Windows)",
           "The menu (a right-click in the window opens it too): Find the Cat, Someone Walks "
           "By, Send a Train, Gust of Wind, the time of day, how busy the street is, a slow "
           "camera pan and the other scenes."}}},
        {"The town",
         {{"Time of day",
           "Follows your computer's clock: dawn around 6, day, dusk around 18:30, night from "
           "20:00. The menu can fix it to one time, or run a whole day and night every 8, 4, 2 "
           "or 1 hours (or every 4 minutes, to watch it change)."},
          {"Windows",
           "Light up one by one through the evening and go dark again late at night; a few "
           "early risers switch on before dawn. Each one flickers now and then."},
          {"Night",
           "Stars come out and twinkle, a crescent moon hangs over the hills, and everything on "
           "the street takes on the blue of the night."},
          {"The train",
           "A commuter train runs along the hillside every few minutes, its windows lit after "
           "dark. Send a Train in the menu sends one at once."},
          {"Wind",
           "A breeze is always about. Every minute or so a gust blows for a few seconds: the "
           "trees sway harder and the clouds race. Gust of Wind in the menu starts one."},
          {"Leaves",
           "Gusts blow leaves down the street, some tumbling through the air, some skittering "
           "along the sidewalk. Kumiro may pounce on one, and kicks them up when she lands."}}},
        {"The neighbours",
         {{"Who",
           "Residents on their routines (Fumi with her shopping cart, a salaryman, a schoolgirl, "
           "a grandpa with his shiba, two kids, a mom on her bike, a teen on an e-scooter, a "
           "couple) and passers-by put together from parts, so hardly two look alike."},
          {"How many",
           "How Busy in the menu: from 1 (quiet) to 5 (bustling) groups out at once. Fewer late "
           "at night, more at the morning and evening rush."},
          {"Their little moments",
           "A bow on the phone, a sneeze, a back stretch, a dog tugging at the leash, a photo of "
           "something nice: at most once as they pass."},
          {"Each other",
           "Walkers stop to chat, with a bow at either end. Riders ring their bells at anyone in "
           "the way, who steps aside."},
          {"With Kumiro",
           "They smile at her, wave, take her picture, crouch and call her over, pet her or ask "
           "her to walk along. Kids chase her up the railing, dogs may lunge at her, and a "
           "sneeze close by makes her jump."},
          {"Click or hold someone",
           "They answer with a speech bubble; a walker stops to wave or bow."},
          {"Dangle the feather near a kid", "They spot it and hop with excitement."},
          {"Days",
           "Residents keep their weekday and weekend routines by the clock. Kids are out in the "
           "daytime, dogs from early morning to evening, and everyone dresses for the season: "
           "coats and scarves in winter, t-shirts and parasols in summer."}}},
        {"Friends",
         {{"Double-click a neighbour",
           "You make friends: they get a name (rename them in the album) and a heart. Up to 12 "
           "friends here."},
          {"Residents and townsfolk",
           "Residents are recognised every time they come by. A passer-by is remembered exactly "
           "as they were dressed, and drops by again in the same clothes."},
          {"Spend time together",
           "A friend on the street brings you closer, four times as fast with your pointer "
           "resting by them, and every visit counts: just met, getting to know each other, "
           "friends, close friends, best friends. You learn something new about them along the "
           "way."},
          {"Friends know you",
           "A click says hello and they answer with a heart. Friends you know stop in the middle "
           "of the street to wave when they come by, close friends show a heart when you come "
           "near, and friends drop by on their own now and then."},
          {"Hover over a friend", "Shows their name."},
          {"F, or Friends in the menu",
           "The album: a page per friend, with their picture, how close you are, when you met "
           "and what you've learned. Call them over, rename them, or let them go."},
          {"C, or Call a Friend",
           "One of your friends comes along the street, unless they're asleep (at night), at "
           "school (kids, on weekdays until three) or at work (office workers, on weekdays "
           "until six)."}}},
        {"On her own (every 7-18 s when left alone)",
         {{"Ideas",
           "She wanders, hops between the railing and the sidewalk, grooms, yawns, loafs, flops "
           "on her side, hunts invisible prey, gets the zoomies, stretches, or just sits. Never "
           "the same idea twice in a row."},
          {"While sitting",
           "She watches whatever moves (the pointer, a leaf, the train, the neighbours, birds) "
           "or glances about, and now and then chases a leaf."},
          {"After a minute with no attention (half that at night)",
           "She may get sleepy: she dozes sitting up or curls up to sleep, z's floating up."}}},
    };
    // The heading and the sections go to `guide_text`, and its string is returned as the sheet.
    return guide_text("KUMIRO CHEAT SHEET", sections);
}

}  // namespace kumiro::street
