/*
 * Parses JSON text within limits and reads typed values from it, reporting failures as false plus
 * a message. Parse runs the library's parser with a ParseGuard as its callback, which throws to
 * stop it. Members then sorts an object's values by field name, and the ReadValue overloads
 * convert them, using paths built with Child and Element to say where a value is wrong. A failed
 * read or parse leaves its output as it was.
 */
#include "game/common/JsonRead.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>
#include <utility>

#include "game/common/TextCase.h"

namespace game::jsonread {

// The result is false in every case, so callers can report and leave in one return statement; a
// null error drops the message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::string Child(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Element(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string WithArticle(const Json& json) {
  const std::string type = json.type_name();
  if (json.is_null()) return type;
  const bool vowel = !type.empty() && std::string_view("aeiou").find(type[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + type;
}

bool WrongType(const Json& json, const std::string& subject, const char* expected, std::string* error) {
  return Fail(error, subject + " is " + WithArticle(json) + "; " + expected + " is expected");
}

bool ReadValue(const Json& json, const std::string& path, int64_t& out, std::string* error) {
  // Must come before the is_number_integer test, which is true for unsigned values as well; from
  // there a value above INT64_MAX would be converted without a range check.
  if (json.is_number_unsigned()) {
    if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return Fail(error, path + " is " + json.dump() + ", out of range for a whole number");
    }
    out = static_cast<int64_t>(json.get<std::uint64_t>());
    return true;
  }
  if (json.is_number_integer()) {
    out = json.get<int64_t>();
    return true;
  }
  if (json.is_number_float()) {
    // Whole numbers written as decimals are accepted: 3.0 reads as 3, while 3.5 is refused. NaN
    // fails too, as it differs from itself.
    const double value = json.get<double>();
    // 2^63 is exactly representable, so the upper test is strict.
    if (value != std::trunc(value) || value < -9.2233720368547758e18 || value >= 9.2233720368547758e18) {
      return Fail(error, path + " is " + json.dump() + "; a whole number is expected");
    }
    out = static_cast<int64_t>(value);
    return true;
  }
  return WrongType(json, path, "a whole number", error);
}

bool ReadValue(const Json& json, const std::string& path, int& out, std::string* error) {
  // Read wide first, so that 3000000000 is reported as out of range and not cut down to 32 bits.
  int64_t wide = 0;
  if (!ReadValue(json, path, wide, error)) return false;
  if (wide < INT_MIN || wide > INT_MAX) {
    return Fail(error, path + " is " + json.dump() + ", out of range for a whole number");
  }
  out = static_cast<int>(wide);
  return true;
}

bool ReadValue(const Json& json, const std::string& path, float& out, std::string* error) {
  if (!json.is_number()) return WrongType(json, path, "a number", error);
  const double wide = json.get<double>();
  // The double holds the stored decimal exactly enough to print it back; reading that decimal as a float
  // avoids rounding twice, which would land one ulp off for a few values.
  char text[64];
  // The shortest decimal that reads back as the same double, so a stored 0.1 prints as "0.1". It
  // takes far fewer than 64 characters.
  const auto printed = std::to_chars(text, text + sizeof text, wide);
  float value = 0;
  const auto parsed = std::from_chars(text, printed.ptr, value);
  // Out of range covers both ends. A tiny value such as 1e-50 is accepted and the cast takes it to
  // the nearest float, here 0; a huge one such as 1e39 falls through to the error.
  if (parsed.ec == std::errc::result_out_of_range && std::fabs(wide) < 1) {
    value = static_cast<float>(wide);
  } else if (parsed.ec != std::errc()) {
    return Fail(error, path + " is " + std::string(text, printed.ptr) + ", out of range for a float");
  }
  out = value;
  return true;
}

bool ReadValue(const Json& json, const std::string& path, bool& out, std::string* error) {
  if (!json.is_boolean()) return WrongType(json, path, "true or false", error);
  out = json.get<bool>();
  return true;
}

bool ReadValue(const Json& json, const std::string& path, std::string& out, std::string* error) {
  if (!json.is_string()) return WrongType(json, path, "a string", error);
  out = json.get<std::string>();
  return true;
}

namespace {

struct LimitExceeded {
  std::string message;
};

// Follows the parser through the text and stops it, by throwing LimitExceeded, at the first container
// that nests too deep or grows too long.
class ParseGuard {
 public:
  ParseGuard(std::string subject, std::string root, const ParseLimits& limits)
      : subject_(std::move(subject)), root_(std::move(root)), limits_(limits) {}

  bool operator()(Json::parse_event_t event, const Json& parsed) {
    using Event = Json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // Counts the new container in its parent array before it gets a frame of its own. Stop
        // relies on this order, since it takes entries - 1 as the index of the container being
        // opened.
        Enter();
        // Tested before the push, so with maxDepth 2 the third nested container is the one
        // refused.
        if (open_.size() >= static_cast<std::size_t>(limits_.maxDepth)) {
          Stop(" nests deeper than " + std::to_string(limits_.maxDepth) + " levels", true);
        }
        open_.push_back({event == Event::array_start, 0, {}});
        break;
      case Event::key:
        if (!open_.empty()) {
          Frame& object = open_.back();
          // Kept as the path step to whatever value follows this key.
          if (parsed.is_string()) object.key = parsed.get<std::string>();
          // Repeated keys count each time, because the parser reports each one it meets.
          if (++object.entries > limits_.maxObjectKeys) {
            Stop(" has more than " + std::to_string(limits_.maxObjectKeys) + " keys", false);
          }
        }
        break;
      case Event::value:
        Enter();
        break;
      case Event::object_end:
      case Event::array_end:
        if (!open_.empty()) open_.pop_back();
        break;
    }
    return true;
  }

 private:
  // One open container: entries counts array elements or object keys begun so far, and key is the
  // latest key of an object.
  struct Frame {
    bool array;
    std::size_t entries;
    std::string key;
  };

  // A value begins: in an array it is the next entry.
  void Enter() {
    // Object members are counted at their key event, and a value at the top has no container to
    // count in.
    if (open_.empty() || !open_.back().array) return;
    if (++open_.back().entries > limits_.maxArrayEntries) {
      Stop(" has more than " + std::to_string(limits_.maxArrayEntries) + " entries", false);
    }
  }

  // Names the container being opened (withOpening) or the innermost open one.
  [[noreturn]] void Stop(const std::string& what, bool withOpening) const {
    std::string path = root_;
    // Each frame contributes the step to its current child. When the innermost container is itself
    // the one at fault, its own frame is left out: the third entry of "a" with a limit of 2 is
    // reported as "a", not "a[2]".
    const std::size_t frames = withOpening ? open_.size() : open_.size() - 1;
    for (std::size_t i = 0; i < frames; ++i) {
      const Frame& frame = open_[i];
      path = frame.array ? Element(path, frame.entries - 1) : Child(path, frame.key);
    }
    // An empty path means the top container with no root name, so the subject stands in.
    throw LimitExceeded{(path.empty() ? subject_ : path) + what};
  }

  std::string subject_;
  std::string root_;
  ParseLimits limits_;
  std::vector<Frame> open_;
};

}  // namespace

bool Parse(std::string_view text, const std::string& subject, const std::string& root, const ParseLimits& limits,
           Json& out, std::string* error) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > limits.maxBytes) {
    return Fail(error, subject + " is " + std::to_string(text.size()) + " bytes of text; at most " +
                           std::to_string(limits.maxBytes) + " are allowed");
  }
  ParseGuard guard(subject, root, limits);
  try {
    // Returning true keeps each parsed value; the guard rejects only by throwing. The assignment
    // happens after parsing succeeds, so out is untouched on failure.
    out = Json::parse(text, [&guard](int, Json::parse_event_t event, Json& parsed) { return guard(event, parsed); });
  } catch (const LimitExceeded& e) {
    return Fail(error, e.message);
  } catch (const Json::exception& e) {
    // The library's message says where the text goes wrong; its bracketed id means nothing to a reader.
    const std::string_view message = e.what();
    const std::size_t tagEnd = message.find("] ");
    return Fail(error, subject + " is not valid JSON: " +
                           std::string(tagEnd == std::string_view::npos ? message : message.substr(tagEnd + 2)));
  }
  return true;
}

// Stores pointers into object and views of the names, so both must outlive this reader. Keys that
// match no name are ignored.
Members::Members(const Json& object, std::initializer_list<std::string_view> names) : names_(names) {
  slots_.assign(names_.size(), Slot{});
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (const int exact = Index(key, false); exact >= 0) {
      slots_[static_cast<std::size_t>(exact)] = {&it.value(), true};
    } else if (const int loose = Index(key, true); loose >= 0) {
      Slot& slot = slots_[static_cast<std::size_t>(loose)];
      // An exact match is never replaced by a loose one: "gold" followed by "GOLD" keeps the
      // first. Among loose matches alone the last one wins.
      if (!slot.exact) slot.value = &it.value();
    }
  }
}

// Null means the key was absent or the name was not listed at construction. A member stored as
// JSON null gives a pointer to that null value instead.
const Json* Members::Get(std::string_view name) const {
  const int index = Index(name, false);
  return index < 0 ? nullptr : slots_[static_cast<std::size_t>(index)].value;
}

int Members::Index(std::string_view key, bool ignoreCase) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (ignoreCase ? TextCase::EqualsIgnoreCase(names_[i], key) : names_[i] == key) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace game::jsonread
