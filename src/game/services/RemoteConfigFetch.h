#pragma once
#include <string>

namespace game {

// How the run's one remote configuration fetch ended, or that it has not yet.
struct RemoteConfigFetch {
  enum class Status { Pending, Success, Failure };
  Status status = Status::Pending;
  // Success: the configuration text, a JSON object of key to value.
  std::string text;
  // Failure: why, in words for the log.
  std::string reason;

  // "Success", "Failure", "Pending": the status as the analytics event names it.
  static const char* StatusName(Status status);
};

}  // namespace game
