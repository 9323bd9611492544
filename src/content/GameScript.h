#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace content {

// One step of a whole-game test script, one per line:
//   tap NAME                          press the visible interface object of that name
//   tapworld X Y                      press a world point (a nail or a hole)
//   back                              press the back key (Escape on a desktop, Back on a phone)
//   wait SECONDS                      let the game run
//   wait config                       let the game run until the remote configuration fetch has
//                                     ended (its worker keeps real time: at most 10 real seconds)
//   expect NAME visible|hidden        the object is (not) shown
//   expect NAME text=TEXT             its text reads TEXT (the rest of the line)
//   expect NAME shows saved ITEM      its text reads the saved amount of ITEM (wood, gem, gold ...)
//   expect saved ITEM=N               the live save record holds N of ITEM; ITEM>=N for at least N
//   expect sound A|B|...              one of these sounds played since the script started or since
//                                     the previous sound expectation
//   expect scenes covered             every scene loaded since the script started (or since the
//                                     previous such step) opened under the full screen cover, and
//                                     at least one was loaded
//   expect wood flies to NAME         every wood piece of this level heads for a point inside the
//                                     object's place on screen, and at least one has flown
//   expect hole at X Y                an open hole lies at this world point
//   expect no hole at X Y             none does
//   expect nail at X Y                a nail, not lifted, sits in a hole at this world point
//   expect level NAME                 the level being played is NAME ("Level 1-2")
//   expect opened PREFIX              a web address starting with PREFIX was asked to open since the
//                                     script started or the previous opened expectation
//   expect opened none                no web address was asked to open since then
//   expect config KEY=VALUE           the configuration value in force under KEY reads VALUE
//                                     (flags true/false, lists joined by ",", "levelIndex" too)
//   expect ad KIND                    the full-screen ad on screen is KIND: interstitial, rewarded,
//                                     app-open, or none for no ad on screen
//   solve                             play the current level's shipped solution to a win
//   quit                              stop here, passed
// The game may quit during a script (its own quit button): the script passed if no step was left.
// Blank lines and lines starting with # are skipped. Names may hold spaces when quoted: "Button Play".
// "PopupMainMenu/LevelText" names a LevelText somewhere under PopupMainMenu. Objects named sound,
// saved, scenes, wood, hole, no, nail, level, opened, config or ad are checked with visible,
// hidden, text= or shows only.
struct ScriptStep {
  enum class Kind {
    Tap,
    TapWorld,
    Back,
    Wait,
    WaitConfig,
    ExpectVisible,
    ExpectHidden,
    ExpectText,
    ExpectShowsSaved,
    ExpectSaved,
    ExpectSound,
    ExpectScenesCovered,
    ExpectWoodFlight,
    ExpectHole,
    ExpectNoHole,
    ExpectNail,
    ExpectLevel,
    ExpectOpened,
    ExpectConfig,
    ExpectAd,
    Solve,
    Quit
  };
  Kind kind = Kind::Quit;
  std::string name;  // an object, an item's declared name ("Wood") or a level
  std::string text;  // the text an object reads, the item it shows the saved amount of, or an address
  engine::Vec2 world;
  double seconds = 0;
  int amount = 0;         // expect saved
  bool atLeast = false;   // expect saved ITEM>=N
  std::vector<std::string> sounds;  // expect sound: the declared names, any of which will do
  int line = 0;
  std::string source;  // the line as written, for messages
};

// How close a hole or a nail must lie to the point an expectation names, in world units.
inline constexpr float ScriptWorldTolerance = 0.1f;

// Reads a script; false with "line N: ..." in `error` at the first line it cannot read.
bool ParseGameScript(const std::string& text, std::vector<ScriptStep>& steps, std::string* error);

}  // namespace content
