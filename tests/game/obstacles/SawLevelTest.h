/*
 * Builds a level with one plank that a saw can cut, and gives tests a fixture to play it frame by
 * frame. SawLevel turns a SawLevelPlan into LevelToolData; StartSawLevel starts it, waits until
 * the level is entered and notes the time. Once the level is entered, Move counts its taps from
 * that time and runs frames past them, so the two belong together. The static lookups search the
 * scene anew on every call, while the checks on play and payment read the board's own lists.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/board/PlateHoleMask.h"
#include "game/levels/LevelToolDataJson.h"
#include "game/obstacles/DashedLine.h"
#include "game/obstacles/SawObstacle.h"
#include "game/obstacles/SlicePlate.h"
#include "support/LevelSceneTest.h"

namespace game::sawtest {

using engine::Vec2;
using samples::Placement;

// A long plank held by two nails near its left end, to be sawn across at x = 0.5; the saw rests on
// a hole whose nail holds nothing, and one free hole waits at the table's foot.
struct SawLevelPlan {
  Vec2 edgeStart{0.5f, 2.2f}, edgeEnd{0.5f, -0.2f};
  Vec2 saw{1.5f, -3};
  bool nailInSawHole = true;
  std::string shape = "Rect_4x1";
  Vec2 plankSize{5, 1.5f};
  // Both nails lie left of the cut, so the piece from x = -2.5 to 0.5 stays up and the one from
  // 0.5 to 2.5 has nothing to hold it.
  std::vector<Vec2> nails{{-2, 1}, {-1, 1}};
};

inline LevelToolData SawLevel(const SawLevelPlan& plan = {}) {
  LevelToolData level;
  PlateToolData plank;
  plank.transformToolData = Placement(0, 1);
  plank.shapeToolData = ShapeToolData{plan.plankSize.x, plan.plankSize.y, plan.shape, ColorToolData{0.9f, 0.7f, 0.45f}};
  plank.layerIndex = 0;
  AddOnSawData saw;
  saw.edgePoint = std::vector<TransformToolData>{Placement(plan.edgeStart.x, plan.edgeStart.y),
                                                 Placement(plan.edgeEnd.x, plan.edgeEnd.y)};
  saw.saw = Placement(plan.saw.x, plan.saw.y);
  plank.addOn = std::vector<AddOnPlateData>{LevelToolDataJson::Pack(saw)};
  level.plateToolDatas = std::vector<PlateToolData>{plank};
  std::vector<NailToolData> nails;
  for (Vec2 at : plan.nails) {
    NailToolData nail;
    nail.transformToolData = Placement(at.x, at.y);
    nails.push_back(nail);
  }
  std::vector<HoleToolData> holes;
  HoleToolData free;
  free.transformToolData = Placement(3, -5);
  holes.push_back(free);
  HoleToolData underSaw;
  underSaw.transformToolData = Placement(plan.saw.x, plan.saw.y);
  // The saw's spot gets a nail entry or a hole entry, not both; the nail entry alone is enough for
  // the saw to find a hole there.
  if (plan.nailInSawHole) {
    nails.push_back(NailToolData{});
    nails.back().transformToolData = underSaw.transformToolData;
  } else {
    holes.push_back(underSaw);
  }
  level.nailToolDatas = nails;
  level.holeToolDatas = holes;
  return level;
}

// The description scene with a sawn plank, played through the real generator and touch path.
class SawLevelTest : public testing_support::LevelSceneTest {
 protected:
  static SawObstacle* Saw() {
    // The flag also finds inactive objects, so tests can still look at a saw that is switched off
    // after its cut.
    const auto saws = engine::SceneManager::FindObjectsOfType<SawObstacle>(true);
    return saws.empty() ? nullptr : saws.front();
  }
  static SlicePlate* Sawn() {
    const auto plates = engine::SceneManager::FindObjectsOfType<SlicePlate>(true);
    return plates.empty() ? nullptr : plates.front();
  }
  static bool InPlay(const Plate* plate) {
    const auto& plates = Board()->plates;
    return std::find(plates.begin(), plates.end(), plate) != plates.end();
  }
  // Counts entries instead of looking for one, so a plate paid twice gives 2 and fails a test that
  // expects 1.
  static int TimesCompleted(const Plate* plate) {
    const auto& done = Board()->completedPlates;
    return static_cast<int>(std::count(done.begin(), done.end(), plate));
  }
  int LoggedWith(engine::LogLevel level, const std::string& part) const {
    return static_cast<int>(std::count_if(logged.begin(), logged.end(), [&](const auto& entry) {
      return entry.level == level && entry.message.find(part) != std::string::npos;
    }));
  }
  // Counts masks below the plate too: until the cut its pieces are children, so a whole plate with
  // 2 masks of its own and 2 on its left piece gives 4.
  static int MasksOn(const Plate* plate) {
    return static_cast<int>(plate->gameObject()->GetComponentsInChildren<PlateHoleMask>(true).size());
  }
  // Whole: the pieces neither move, collide nor draw, and wait inside the plate.
  static void ExpectWhole(const SlicePlate& plate) {
    EXPECT_TRUE(plate.gameObject()->activeInHierarchy());
    ASSERT_EQ(plate.splitSplates.size(), 2u);
    for (const auto& piece : plate.splitSplates) {
      ASSERT_TRUE(piece);
      EXPECT_EQ(piece->transform()->parent(), plate.transform());
      EXPECT_EQ(piece->GetComponent<engine::Rigidbody2D>(), nullptr);
      EXPECT_FALSE(piece->plateCollider->enabled());
      EXPECT_FALSE(piece->mainRenderer->enabled());
    }
    EXPECT_TRUE(plate.line->gameObject()->activeSelf());
  }
  // Lifts the nail at `from` and puts it into the hole at `to`, through the real touch path.
  void Move(Vec2 from, Vec2 to, double settle = 0.5) {
    // Entered for 2 s, the taps fall at 2.05 and 2.35 and the run goes on to 2.4, so even a settle
    // of 0 gets past the second tap.
    const double now = replay->Report().entered ? EnteredFor() : 0;
    replay->taps.push_back({now + 0.05, from});
    replay->taps.push_back({now + 0.35, to});
    RunFor(0.4 + settle);
  }
  double EnteredFor() const { return engine::Time::UnscaledTime() - enteredAt; }
  void RunFor(double seconds) {
    const double end = engine::Time::UnscaledTime() + seconds;
    while (engine::Time::UnscaledTime() < end) Frame();
  }
  void StartSawLevel(const SawLevelPlan& plan = {}) {
    Start(SawLevel(plan));
    ASSERT_TRUE(RunUntilEntered());
    enteredAt = engine::Time::UnscaledTime();
    ASSERT_NE(Saw(), nullptr);
    ASSERT_NE(Sawn(), nullptr);
  }

  double enteredAt = 0;
};

}  // namespace game::sawtest
