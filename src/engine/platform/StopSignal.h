#pragma once

namespace engine {

// SIGINT and SIGTERM ask the game to stop. The handler only notes which signal came (nothing else is
// safe inside a handler); Application::Run ends after the frame in which it notices, so the quit path
// saves as it does on any other exit. A second signal of the same kind ends the process at once, for
// a game that hangs while it quits.
class StopSignal {
 public:
  // Installed before the display starts, so SDL keeps these handlers instead of its own. A signal
  // that is ignored when the game starts stays ignored.
  static void Install();
  // The signal that asked to stop, 0 while none has.
  static int Received();
  // "SIGINT", "SIGTERM", or "a signal" for any other.
  static const char* Name(int signal);
  // Forgets a received signal; tests use it after raising one.
  static void Clear();
};

}  // namespace engine
