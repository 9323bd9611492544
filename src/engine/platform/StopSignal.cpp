#include "engine/platform/StopSignal.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void NoteStopSignal(int signal) { g_received = signal; }

void InstallFor(int signal) {
#if defined(__unix__) || defined(__APPLE__)
  struct sigaction action {};
  // A signal the parent chose to ignore (a shell's background job and SIGINT) stays ignored.
  if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) return;
  action = {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // The default comes back after the first signal, so a second one ends the process.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(signal, &action, nullptr);
#else
  if (std::signal(signal, NoteStopSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
#endif
}

}  // namespace

void StopSignal::Install() {
  InstallFor(SIGINT);
  InstallFor(SIGTERM);
}

int StopSignal::Received() { return g_received; }

const char* StopSignal::Name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
  }
}

void StopSignal::Clear() { g_received = 0; }

}  // namespace engine
