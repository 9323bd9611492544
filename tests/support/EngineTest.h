#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/util/Log.h"

namespace testing_support {

// A clean engine for every test, with the log captured so a test can read what was said. The
// player's key-value store starts closed and empty (kept in memory) and is left so: a test that
// opens it on disk closes it again.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetAll();
    ForgetStore();
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      logged.push_back({level, std::string(message)});
    });
  }
  void TearDown() override {
    engine::FrameLoop::ResetAll();
    ForgetStore();
    engine::Log::SetSink(previousSink_);
  }

  void Frame(double dt = 1.0 / 60.0) { engine::FrameLoop::RunFrame(dt); }
  void Advance(double seconds) { engine::FrameLoop::Advance(seconds); }

  int CountLogged(engine::LogLevel level, const std::string& text) const {
    int n = 0;
    for (const auto& entry : logged) n += entry.level == level && entry.message == text;
    return n;
  }

  struct Entry {
    engine::LogLevel level;
    std::string message;
  };
  std::vector<Entry> logged;

 private:
  static void ForgetStore() {
    engine::KeyValueStore::Close();
    engine::KeyValueStore::DeleteAll();
  }

  engine::Log::Sink previousSink_;
};

}  // namespace testing_support
