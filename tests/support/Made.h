#pragma once
#include <cstdlib>

#include <gtest/gtest.h>

namespace testing_support {

// An object a fixture has just made from a template is there, or the test stops at once: what
// follows would only reach through nothing.
template <class T>
T* Made(T* object) {
  if (!object) {
    ADD_FAILURE() << "a template made nothing it was expected to make";
    std::abort();
  }
  return object;
}

}  // namespace testing_support
