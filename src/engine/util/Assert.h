#pragma once

namespace engine {

// Asserts catch programming errors, never bad input. The handler is replaceable so tests can turn a
// failed assert into a test failure; the default one prints and aborts.
using AssertHandler = void (*)(const char* condition, const char* file, int line);
AssertHandler SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace engine

#define PD_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, __FILE__, __LINE__))
