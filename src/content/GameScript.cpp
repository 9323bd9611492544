#include "content/GameScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace content {
namespace {

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool ReadNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(out);
}

// The next word, or a quoted name; `rest` is what follows it.
bool NextWord(const std::string& line, std::string& word, std::string& rest) {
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

}  // namespace

bool ParseGameScript(const std::string& text, std::vector<ScriptStep>& steps, std::string* error) {
  steps.clear();
  std::istringstream lines(text);
  std::string raw;
  for (int number = 1; std::getline(lines, raw); ++number) {
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why + " (" + line + ")";
      return false;
    };
    ScriptStep step;
    step.line = number;
    step.source = line;
    std::string command, rest;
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
    } else if (command == "wait") {
      if (!ReadNumber(rest, step.seconds) || step.seconds < 0) return fail("wait takes a number of seconds, 0 or more");
      step.kind = ScriptStep::Kind::Wait;
    } else if (command == "expect") {
      std::string what;
      if (!NextWord(rest, step.name, what) || what.empty()) return fail("expect takes a name and visible, hidden or text=...");
      if (what == "visible") {
        step.kind = ScriptStep::Kind::ExpectVisible;
      } else if (what == "hidden") {
        step.kind = ScriptStep::Kind::ExpectHidden;
      } else if (what.rfind("text=", 0) == 0) {
        step.kind = ScriptStep::Kind::ExpectText;
        step.text = what.substr(5);
      } else {
        return fail("expect takes visible, hidden or text=..., not '" + what + "'");
      }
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
