#pragma once
#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/DateTime.h"
#include "engine/util/Assert.h"
#include "engine/util/Random.h"

namespace game {

// Small stateless helpers shared by the menus, shop and daily rewards.
class FBUtils {
 public:
  // Short counter text that keeps the three leading digits: 12345 -> "12.3K", 1500000000 -> "1.5B".
  static std::string FormatNumber(long long n);
  // "{h} hours", "1 hour" or "{m} minutes" from the hour and minute components of the span; whole days
  // are not shown, so 25 hours reads "1 hour".
  static std::string GetTimeDurationText(int seconds);

  // The next date on that weekday, today included, at midnight plus the given hours; same kind as now.
  static engine::DateTime GetNextTime(engine::DayOfWeek day, int hours, engine::DateTime now);
  static engine::DateTime GetNextTime(engine::DayOfWeek day, int hours);
  // Whether day0 (Unix seconds of the first open, -1 when never recorded) falls on now's local date.
  // A Utc now is converted to local time; other kinds are taken as local wall time.
  static bool IsDay0(long long day0, engine::DateTime now);

  static long long ConvertDateToTimeStamp(engine::DateTime date);
  static long long GetLocalTimeStamp();
  static engine::DateTime TimeStampToDate(long long timeStamp);

  template <class T>
  static const T& PickRandom(const std::vector<T>& list) {
    PD_ASSERT(!list.empty() && list.size() <= static_cast<size_t>(INT_MAX));
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return list;
  }

  // A copy through JSON, so only what to_json/from_json carry survives, as with a save and reload.
  template <class T>
  static T DeepClone(const T& value) {
    const nlohmann::json json = value;
    return json.get<T>();
  }

  // Whole-number money text with grouped thousands, rounding half away from zero: 1234.5 -> "1,235".
  static std::string convertMoneyToLocalLocale(double amount);
  static void SetGroupSeparator(std::string separator);
  static const std::string& GroupSeparator();

  // Whether bit `layer` (0..31) is set in the layer mask; other layers are never contained.
  static bool Contains(int mask, int layer);

  // Destroys every child of `parent` now, last first, so indices of the rest stay valid meanwhile.
  static void DestroyChildrenImmediately(engine::Transform* parent);
};

}  // namespace game
