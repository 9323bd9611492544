#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/LevelSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/board/Nail.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundEnum.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/levels/LevelToolDataJson.h"
#include "game/ui/BasePopup.h"
#include "support/ComposedGameTest.h"

namespace content {
namespace {

using engine::Vec2;

class TouchFeedback : public testing_support::ComposedGameTest {
 protected:
  // A press and its release at a screen point, through the application's input like a finger.
  void TapScreen(Vec2 at) {
    app->GetInput().InjectPointerDown(at);
    app->Run(1);
    app->GetInput().InjectPointerUp(at);
    app->Run(2);
  }
  void Wait(double seconds) {
    const double until = engine::Time::UnscaledTime() + seconds;
    app->Run(-1, [until] { return engine::Time::UnscaledTime() >= until; });
  }
  static bool Showing(const std::string& name) {
    for (const game::BasePopup* popup : engine::SceneManager::FindObjectsOfType<game::BasePopup>(true)) {
      if (popup->gameObject()->name() == name) return popup->IsShowing();
    }
    return false;
  }
  static std::string WorldTap(float x, float y) { return "tapworld " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
  size_t Knocks() const {
    const game::SoundController* sound = game::SoundController::Instance();
    return sound ? static_cast<size_t>(std::count(sound->played.begin(), sound->played.end(), game::SoundEnum::PIN_BLOCKED)) : 0;
  }
};

// The dimmed area around a popup closes it when the popup has a close button, once it has opened,
// and leaves a popup without one on the screen.
TEST_F(TouchFeedback, ATapOutsideClosesOnlyAPopupWithAWayOut) {
  const Vec2 aboveThePanels{540, 60};
  const auto& opened = Play("wait 1\nexpect PopupMainMenu visible\ntap PopupMainMenu/SettingsButton\n");
  ASSERT_TRUE(opened.Passed()) << opened.Failure();
  TapScreen(aboveThePanels);
  EXPECT_TRUE(Showing("PopupSettings")) << "a tap while the panel still grows is not meant for the dim";
  Wait(0.6);
  TapScreen({540, 700});
  EXPECT_TRUE(Showing("PopupSettings")) << "a tap on the panel itself keeps it";
  TapScreen(aboveThePanels);
  EXPECT_FALSE(Showing("PopupSettings"));
  EXPECT_TRUE(Showing("PopupMainMenu"));

  const auto& asked = Play("back\nwait 0.6\nexpect PopupQuitGame visible\n");
  ASSERT_TRUE(asked.Passed()) << asked.Failure();
  TapScreen(aboveThePanels);
  Wait(0.2);
  EXPECT_TRUE(Showing("PopupQuitGame")) << "without a close button only its own answers leave it";
}

// A plank held by two nails over a hole of the table that it covers, a free hole above, and a nail
// that cannot be moved standing on its own.
constexpr const char* RefusalLevel = R"({"plateToolDatas": [{"transformToolData": {"position": [0, 0], "rotationZ": 0,
 "scale": [1, 1]}, "shapeToolData": {"sizeX": 5, "sizeY": 1.5, "textureName": "Rect_4x1", "color": {"r": 0.93,
 "g": 0.72, "b": 0.45}}, "layerIndex": 0, "addOn": []}],
 "nailToolDatas": [{"transformToolData": {"position": [-1.75, 0], "rotationZ": 0, "scale": [1, 1]}, "isUnremoveable": false},
 {"transformToolData": {"position": [1.75, 0], "rotationZ": 0, "scale": [1, 1]}, "isUnremoveable": false},
 {"transformToolData": {"position": [3, -4], "rotationZ": 0, "scale": [1, 1]}, "isUnremoveable": true}],
 "holeToolDatas": [{"transformToolData": {"position": [0, 0], "rotationZ": 0, "scale": [1, 1]}, "isLocked": false},
 {"transformToolData": {"position": [-3, 4.5], "rotationZ": 0, "scale": [1, 1]}, "isLocked": false}],
 "holeThroughtToolDatas": [], "frozenIceToolDatas": [],
 "tableToolData": {"transformToolData": {"position": [0, 0], "rotationZ": 0, "scale": [1, 1]}}})";

// A tap the board refuses answers with the knock and a twist of the nail concerned; a tap it takes
// does neither.
TEST_F(TouchFeedback, ARefusedTapKnocksAndTwistsTheNail) {
  // From the menu into a level, so the menu is out of the way, then over to this board.
  const auto& entered = Play("wait 1\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nexpect level Level 1-1\n");
  ASSERT_TRUE(entered.Passed()) << entered.Failure();
  game::LevelToolData description;
  std::string error;
  ASSERT_TRUE(game::LevelToolDataJson::FromText(RefusalLevel, description, &error)) << error;
  StartDescriptionLevel(game::LevelDescriptionIO::Encode(description), "Refusal");
  Wait(3);
  game::Nail* fixed = nullptr;
  game::Nail* loose = nullptr;
  for (game::Nail* nail : engine::SceneManager::FindObjectsOfType<game::Nail>()) {
    const float x = nail->transform()->position().x;
    if (nail->IsUnRemoveable()) fixed = nail;
    if (std::fabs(x + 1.75f) < 0.01f) loose = nail;
  }
  ASSERT_TRUE(fixed && loose);
  const auto twist = [](const game::Nail& nail) {
    const engine::Transform* t = nail.screw ? nail.screw->transform() : nail.transform();
    return t->localRotation();
  };
  const float rest = twist(*fixed);

  size_t knocks = Knocks();
  const auto& refusedPick = Play(WorldTap(3, -4) + "wait 0.05\n");
  ASSERT_TRUE(refusedPick.Passed()) << refusedPick.Failure();
  EXPECT_EQ(Knocks(), knocks + 1) << "one knock for the nail that cannot move";
  EXPECT_TRUE(fixed->IsShakingNo());
  EXPECT_GT(std::fabs(twist(*fixed) - rest), 1) << "the screw is turned away from rest";
  EXPECT_FALSE(fixed->isSelect);
  Wait(0.5);
  EXPECT_FALSE(fixed->IsShakingNo());
  EXPECT_FLOAT_EQ(twist(*fixed), rest) << "and comes back to rest";

  knocks = Knocks();
  const auto& lifted = Play(WorldTap(-1.75f, 0) + "wait 0.3\n" + WorldTap(0, 0) + "wait 0.05\n");
  ASSERT_TRUE(lifted.Passed()) << lifted.Failure();
  EXPECT_EQ(Knocks(), knocks + 1) << "the covered hole refuses the lifted nail";
  EXPECT_TRUE(loose->IsShakingNo());
  EXPECT_TRUE(loose->isSelect) << "the nail stays lifted for another try";

  Wait(0.5);
  knocks = Knocks();
  const auto& placed = Play(WorldTap(-3, 4.5f) + "wait 0.3\n");
  ASSERT_TRUE(placed.Passed()) << placed.Failure();
  EXPECT_EQ(Knocks(), knocks) << "a move that is taken makes no knock";
  EXPECT_FALSE(loose->isSelect);
  EXPECT_FALSE(loose->IsShakingNo());
}

}  // namespace
}  // namespace content
