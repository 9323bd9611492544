#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/LevelReplay.h"
#include "content/LevelScene.h"
#include "content/LevelSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/time/Time.h"
#include "game/board/BoardTest.h"
#include "game/board/PlateGameController.h"
#include "game/board/TouchHelper.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/levels/LevelSamples.h"
#include "game/levels/LevelToolData.h"

namespace testing_support {

// The real description scene on the virtual clock: a level is read, generated and entered, and taps
// go through the pointer input the touch helper reads.
class LevelSceneTest : public BoardTest {
 protected:
  static std::filesystem::path DataFile(const std::string& name) {
    return std::filesystem::path(PLANKDROP_TEST_DATA_DIR) / name;
  }

  // Description records for levels made in a test.
  static game::PlateToolData PlateAt(float x, float y, float w, float h, int layerIndex, float rotation = 0) {
    game::PlateToolData plate;
    plate.transformToolData = game::samples::Placement(x, y, rotation);
    plate.shapeToolData = game::ShapeToolData{w, h, std::string("Rect_3x1"), game::ColorToolData{0.9f, 0.7f, 0.45f}};
    plate.layerIndex = layerIndex;
    return plate;
  }
  static game::NailToolData NailAt(float x, float y, bool unremovable = false) {
    game::NailToolData nail;
    nail.transformToolData = game::samples::Placement(x, y);
    nail.isUnremoveable = unremovable;
    return nail;
  }
  static game::HoleToolData HoleAt(float x, float y) {
    game::HoleToolData hole;
    hole.transformToolData = game::samples::Placement(x, y);
    return hole;
  }

  void SetUp() override {
    BoardTest::SetUp();
    engine::FrameLoop::SetInputStep([this] { input.BeginFrame(); });
    game::TouchHelper::inputSource = &input;
    content::RegisterScenes();
  }
  void TearDown() override {
    game::TouchHelper::inputSource = nullptr;
    BoardTest::TearDown();
  }

  // A level sandbox takes the whole engine while it lives; this gives it back to the fixture.
  void Restart() {
    TearDown();
    SetUp();
  }

  // Loads the level with a replay of `taps`; the board is built over the next frames.
  content::LevelReplay* Start(const std::string& storedBytes, std::vector<content::Tap> taps = {}) {
    engine::GameObject* go = engine::GameObject::Create("LevelReplay");
    engine::SceneManager::DontDestroyOnLoad(go);
    replay = go->AddComponent<content::LevelReplay>();
    replay->input = &input;
    replay->taps = std::move(taps);
    content::StartDescriptionLevel(storedBytes, "test level");
    return replay;
  }
  content::LevelReplay* Start(const game::LevelToolData& level, std::vector<content::Tap> taps = {}) {
    return Start(game::LevelDescriptionIO::Encode(level), std::move(taps));
  }
  content::LevelReplay* StartFile(const std::string& name, std::vector<content::Tap> taps = {}) {
    std::string bytes, error;
    EXPECT_TRUE(content::ReadLevelFile(DataFile(name), bytes, &error)) << error;
    return Start(bytes, std::move(taps));
  }

  // Frames of 1/60 s until `done` or `seconds` have passed; true when `done` held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine::Time::UnscaledTime() + seconds;
    while (engine::Time::UnscaledTime() < end) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  bool RunUntilEntered(double seconds = 5) {
    return RunUntil([this] { return replay->Report().entered; }, seconds);
  }
  // Never null: a test that reaches for the board before it exists stops there.
  static game::PlateGameController* Board() {
    game::PlateGameController* board = game::PlateGameController::Instance();
    if (!board) {
      ADD_FAILURE() << "the level scene has no board";
      std::abort();
    }
    return board;
  }

  engine::Input input;
  content::LevelReplay* replay = nullptr;
};

}  // namespace testing_support
