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
//   expect NAME visible|hidden        the object is (not) shown
//   expect NAME text=TEXT             its text reads TEXT (the rest of the line)
//   solve                             play the current level's shipped solution to a win
//   quit                              stop here, passed
// The game may quit during a script (its own quit button): the script passed if no step was left.
// Blank lines and lines starting with # are skipped. Names may hold spaces when quoted: "Button Play".
// "PopupMainMenu/LevelText" names a LevelText somewhere under PopupMainMenu.
struct ScriptStep {
  enum class Kind { Tap, TapWorld, Back, Wait, ExpectVisible, ExpectHidden, ExpectText, Solve, Quit };
  Kind kind = Kind::Quit;
  std::string name;
  std::string text;
  engine::Vec2 world;
  double seconds = 0;
  int line = 0;
  std::string source;  // the line as written, for messages
};

// Reads a script; false with "line N: ..." in `error` at the first line it cannot read.
bool ParseGameScript(const std::string& text, std::vector<ScriptStep>& steps, std::string* error);

}  // namespace content
