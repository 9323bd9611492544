#include "engine/util/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

void DefaultAssertHandler(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "assertion failed: %s at %s:%d\n", condition, file, line);
}

AssertHandler& Handler() {
  static AssertHandler handler = &DefaultAssertHandler;
  return handler;
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  return std::exchange(Handler(), handler ? handler : &DefaultAssertHandler);
}

void AssertFailed(const char* condition, const char* file, int line) {
  Handler()(condition, file, line);
  // A handler may throw to unwind a test; one that returns still ends the program.
  std::abort();
}

}  // namespace engine
