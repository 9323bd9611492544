/*
 * Drops messages below a minimum level and passes the rest to a replaceable sink. Both settings
 * are function-local statics made on first use, so logging also works while other globals are
 * being constructed.
 */
#include "engine/util/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

LogLevel& MinLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = &Log::DefaultSink;
  return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  // None is the highest level and would pass the minimum test, so it is refused by name. As a
  // minimum it silences even Error, since 3 < 4.
  if (level < MinLevel() || level == LogLevel::None) return;
  // An empty sink discards messages; calling it would throw.
  if (CurrentSink()) CurrentSink()(level, message);
}

void Log::SetMinimumLevel(LogLevel level) { MinLevel() = level; }
LogLevel Log::MinimumLevel() { return MinLevel(); }

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void Log::DefaultSink(LogLevel level, std::string_view message) {
  // A string_view need not end in a null character, so its length is passed along.
  std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::None: return "none";
  }
  return "?";
}

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None}) {
    // Comparing with LevelName keeps both directions in step. Case matters, and out is untouched
    // without a match.
    if (text == LevelName(level)) {
      out = level;
      return true;
    }
  }
  return false;
}

}  // namespace engine
