/*
 * Turns the text of a test script into a list of ScriptStep records, line by line, and stops at
 * the first line it cannot read. ParseGameScript takes the command word off a line with NextWord
 * and checks what follows; an expect line goes on to ReadExpect, which tries the forms that name
 * an interface object first and then hands over to ReadGameCheck. The readers fill the step in
 * place and pass a reason back through why, to which ParseGameScript adds the line number and the
 * line itself. No state is kept between calls.
 */
#include "content/GameScript.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "game/economy/ItemType.h"
#include "game/effects/SoundEnum.h"

namespace content {
namespace {

// Carriage returns count as blanks, so a script saved with Windows line endings reads the same. A
// string of blanks alone gives an empty one.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The number must fill the whole word: "7" reads as 7, while "7s", "1 2" and an empty word are
// refused, and so are infinity and NaN. On failure out may already have been overwritten, so
// callers must go by the result.
bool ReadNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(out);
}

// The next word, or a quoted name; `rest` is what follows it.
bool NextWord(const std::string& line, std::string& word, std::string& rest) {
  // A blank line or a quote that is never closed gives false and leaves word and rest as they
  // were. For the line "Button Play" visible, with the name in quotes, word becomes Button Play
  // and rest becomes visible.
  const std::string s = Trim(line);
  if (s.empty()) return false;
  if (s.front() == '"') {
    const size_t close = s.find('"', 1);
    if (close == std::string::npos) return false;
    word = s.substr(1, close - 1);
    rest = Trim(s.substr(close + 1));
    return true;
  }
  const size_t space = s.find_first_of(" \t");
  word = s.substr(0, space);
  rest = space == std::string::npos ? "" : Trim(s.substr(space));
  return true;
}

// "at X Y": a world point.
bool ReadPoint(const std::string& text, engine::Vec2& out) {
  std::istringstream words(text);
  std::string at, x, y, extra;
  double wx = 0, wy = 0;
  // Words that are missing stay empty and ReadNumber refuses them; a fourth word lands in extra
  // and is refused too.
  words >> at >> x >> y >> extra;
  if (at != "at" || !ReadNumber(x, wx) || !ReadNumber(y, wy) || !extra.empty()) return false;
  out = {static_cast<float>(wx), static_cast<float>(wy)};
  return true;
}

// An item by its declared name in any letter case; the step keeps the declared spelling.
bool ReadItem(const std::string& word, std::string& name, std::string& why) {
  const std::optional<game::ItemType> type = game::ItemTypeFromName(word);
  if (!type || *type == game::ItemType::None) {
    why = "'" + word + "' is no item (wood, gem, gold ...)";
    return false;
  }
  name = std::string(game::ItemTypeName(*type));
  return true;
}

// "wood=7" or "wood>=7", spaces allowed around the sign.
bool ReadSaved(std::string text, ScriptStep& step, std::string& why) {
  // With the blanks gone, "wood >= 7" and "wood>=7" are the same text, so the positions below need
  // no allowance for spaces.
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
  const size_t sign = text.find('=');
  const bool atLeast = sign != std::string::npos && sign > 0 && text[sign - 1] == '>';
  // In "wood>=7" the equals sign is at 5 and the character before it is '>', so the item is the
  // first 4 characters, wood. Without an equals sign the item is empty, and the test below then
  // fails before sign + 1 is used.
  const std::string item = sign == std::string::npos ? "" : text.substr(0, atLeast ? sign - 1 : sign);
  double amount = -1;
  // The upper limit keeps the later cast to int in range, and the floor test refuses fractions
  // such as 1.5.
  if (item.empty() || !ReadNumber(text.substr(sign + 1), amount) || amount < 0 || amount != std::floor(amount) ||
      amount > 2e9) {
    why = "expect saved takes ITEM=N or ITEM>=N with N a whole number, 0 or more";
    return false;
  }
  if (!ReadItem(item, step.name, why)) return false;
  step.kind = ScriptStep::Kind::ExpectSaved;
  step.amount = static_cast<int>(amount);
  step.atLeast = atLeast;
  return true;
}

bool ReadSounds(const std::string& text, ScriptStep& step, std::string& why) {
  step.sounds.clear();
  // Each pass takes the piece up to the next bar, and the pass that finds no bar is the last. "A|"
  // therefore leaves an empty last piece, which is an error, as is a text with no names at all.
  for (size_t start = 0;;) {
    const size_t bar = text.find('|', start);
    const std::string name = Trim(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (name.empty() || !game::SoundEnumFromName(name) || name.find_first_of(" \t") != std::string::npos) {
      why = name.empty() ? "expect sound takes sound names joined by |, such as COLLECT_WOOD_1|COLLECT_WOOD_2"
                         : "'" + name + "' is no sound name";
      return false;
    }
    step.sounds.push_back(name);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  step.kind = ScriptStep::Kind::ExpectSound;
  return true;
}

// The checks that name no interface object: the first word says which.
bool ReadGameCheck(const std::string& first, const std::string& after, ScriptStep& step, std::string& why) {
  using Kind = ScriptStep::Kind;
  // A false result has two meanings, told apart by why: a filled why says the first word named a
  // check whose operands are wrong, an empty one says it names no check at all. ReadExpect relies
  // on this to choose its message.
  if (first == "sound") return ReadSounds(after, step, why);
  if (first == "saved") return ReadSaved(after, step, why);
  if (first == "scenes") {
    if (after != "covered") {
      why = "expect scenes takes covered";
      return false;
    }
    step.kind = Kind::ExpectScenesCovered;
    return true;
  }
  if (first == "wood") {
    std::string rest;
    // "flies to " is 9 characters long. What follows must be a single name, quoted if it holds
    // spaces.
    if (after.rfind("flies to ", 0) != 0 || !NextWord(after.substr(9), step.name, rest) || !rest.empty()) {
      why = "expect wood takes flies to NAME";
      return false;
    }
    step.kind = Kind::ExpectWoodFlight;
    return true;
  }
  // The word no counts only in front of "hole "; those 5 characters are cut off, so "no hole at 1
  // 2" leaves "at 1 2" for ReadPoint. Any other use of no falls through to the end as an unknown
  // check.
  if (first == "hole" || first == "nail" || (first == "no" && after.rfind("hole ", 0) == 0)) {
    const std::string point = first == "no" ? after.substr(5) : after;
    if (!ReadPoint(point, step.world)) {
      why = "expect " + std::string(first == "no" ? "no hole" : first) + " takes at X Y";
      return false;
    }
    step.kind = first == "hole" ? Kind::ExpectHole : first == "nail" ? Kind::ExpectNail : Kind::ExpectNoHole;
    return true;
  }
  if (first == "opened") {
    if (after.empty() || after.find_first_of(" \t") != std::string::npos) {
      why = "expect opened takes an address's beginning, or none";
      return false;
    }
    step.kind = Kind::ExpectOpened;
    // The word none is stored as an empty text, which the runner takes as the wish that nothing
    // was opened.
    step.text = after == "none" ? "" : after;
    return true;
  }
  if (first == "config") {
    // The first equals sign splits the line, so the value may hold further ones, and it may be
    // empty. Without a sign the key comes out empty and the step is refused before sign + 1 is
    // used.
    const size_t sign = after.find('=');
    step.name = Trim(after.substr(0, sign == std::string::npos ? 0 : sign));
    if (step.name.empty()) {
      why = "expect config takes KEY=VALUE";
      return false;
    }
    step.text = Trim(after.substr(sign + 1));
    step.kind = Kind::ExpectConfig;
    return true;
  }
  if (first == "ad") {
    if (after != "interstitial" && after != "rewarded" && after != "app-open" && after != "none") {
      why = "expect ad takes interstitial, rewarded, app-open or none";
      return false;
    }
    step.kind = Kind::ExpectAd;
    step.text = after;
    return true;
  }
  if (first == "level") {
    std::string rest;
    step.name = after;
    // Unquoted, the whole remainder is the name, so Level 1-2 needs no quotes. A broken quote or
    // words after the closing one clear the name, which leads to the same message as a missing
    // name.
    if (!after.empty() && after.front() == '"' && (!NextWord(after, step.name, rest) || !rest.empty())) step.name.clear();
    if (step.name.empty()) {
      why = "expect level takes the level's name";
      return false;
    }
    step.kind = Kind::ExpectLevel;
    return true;
  }
  // Clears the reason to tell ReadExpect that no check was recognised.
  why = "";
  return false;
}

bool ReadExpect(const std::string& rest, ScriptStep& step, std::string& why) {
  using Kind = ScriptStep::Kind;
  std::string first, after;
  if (!NextWord(rest, first, after)) {
    why = "expect takes a name and visible, hidden or text=...";
    return false;
  }
  // The object forms come before the game checks, so an object that is itself named sound or level
  // can still be checked this way.
  if (after == "visible" || after == "hidden") {
    step.name = first;
    step.kind = after == "visible" ? Kind::ExpectVisible : Kind::ExpectHidden;
    return true;
  }
  if (after.rfind("text=", 0) == 0) {
    step.name = first;
    step.kind = Kind::ExpectText;
    // Everything after the 5 characters of "text=" belongs to the expected text, inner spaces and
    // quotes included. Nothing after the sign means the object must read as empty.
    step.text = after.substr(5);
    return true;
  }
  if (after.rfind("shows saved ", 0) == 0) {
    step.name = first;
    step.kind = Kind::ExpectShowsSaved;
    // The item goes to step.text because step.name already holds the object. "shows saved " is 12
    // characters long.
    return ReadItem(Trim(after.substr(12)), step.text, why);
  }
  if (ReadGameCheck(first, after, step, why)) return true;
  if (!why.empty()) return false;
  why = after.empty() ? "expect takes a name and visible, hidden or text=..."
                      : "expect takes visible, hidden, text=... or shows saved ITEM, not '" + after + "'";
  return false;
}

}  // namespace

// Steps read before a bad line stay in the list when the result is false, so a caller must not run
// them without checking it. error may be null.
bool ParseGameScript(const std::string& text, std::vector<ScriptStep>& steps, std::string* error) {
  steps.clear();
  std::istringstream lines(text);
  std::string raw;
  // Blank lines and # lines are counted as well, so the number matches what an editor shows.
  for (int number = 1; std::getline(lines, raw); ++number) {
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    // Gives back false so that a branch can report and leave in one statement.
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why + " (" + line + ")";
      return false;
    };
    ScriptStep step;
    step.line = number;
    step.source = line;
    std::string command, rest;
    // The line is not empty here, so this fails only on an unclosed quote; command then stays
    // empty and ends in the unknown step message.
    NextWord(line, command, rest);
    if (command == "tap") {
      std::string after;
      if (!NextWord(rest, step.name, after) || !after.empty()) return fail("tap takes one name");
      step.kind = ScriptStep::Kind::Tap;
    } else if (command == "tapworld") {
      std::istringstream words(rest);
      std::string x, y, extra;
      double wx = 0, wy = 0;
      words >> x >> y >> extra;
      if (!ReadNumber(x, wx) || !ReadNumber(y, wy) || !extra.empty()) return fail("tapworld takes two numbers, X and Y");
      step.kind = ScriptStep::Kind::TapWorld;
      step.world = {static_cast<float>(wx), static_cast<float>(wy)};
    } else if (command == "wait" && rest == "config") {
      step.kind = ScriptStep::Kind::WaitConfig;
    } else if (command == "wait") {
      // "wait config" has to be caught by the branch above, since config is not a number and would
      // be refused here.
      if (!ReadNumber(rest, step.seconds) || step.seconds < 0) return fail("wait takes a number of seconds, 0 or more");
      step.kind = ScriptStep::Kind::Wait;
    } else if (command == "expect") {
      std::string why;
      if (!ReadExpect(rest, step, why)) return fail(why);
    } else if (command == "solve" || command == "quit" || command == "back") {
      if (!rest.empty()) return fail(command + " takes nothing after it");
      step.kind = command == "solve"  ? ScriptStep::Kind::Solve
                  : command == "back" ? ScriptStep::Kind::Back
                                      : ScriptStep::Kind::Quit;
    } else {
      return fail("unknown step '" + command + "'; the steps are tap, tapworld, back, wait, expect, solve and quit");
    }
    steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace content
