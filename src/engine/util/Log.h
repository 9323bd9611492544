#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

// The developer log. Messages below the minimum level are dropped; every message that passes goes to
// the sink (stderr by default). Tests swap the sink to read what was logged.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  // Returns the previous sink so a scope can restore it.
  static Sink SetSink(Sink sink);
  static void DefaultSink(LogLevel level, std::string_view message);
  static const char* LevelName(LogLevel level);
  // "debug", "info", "warning", "error" or "none"; false for anything else.
  static bool ParseLevel(std::string_view text, LogLevel& out);
};

}  // namespace engine
