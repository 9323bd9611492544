/*
 * Checks the flight of wood pieces from a cleared plate to the wood icon, from the line geometry
 * up to the pool. GenWoodFly takes a plate position, plays a burst where the plate left the view
 * and sends out pieces, each with a first stop in tempPosition and an end in finalPosition. The
 * tests read these targets right after the call, then advance time until the pieces are back in
 * the pool. Later calls depend on that: a piece still in flight would show up among the new ones.
 */
#include "game/effects/WoodFlyController.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "game/effects/WoodFly.h"
#include "game/effects/ParticleController.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The label is attached to both checks, so a failure in a table-driven test names its case.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST(WoodFlyControllerFindIntersectionTest, CrossesOnlyLinesThatAreNotParallel) {
  // 3e-23 squared is a single denormal step and counts as zero; 1e-21 squared (about 1e-42) is
  // tiny but a real crossing.
  const float zeroish = 3e-23f, tiny = 1e-21f;
  struct Case {
    const char* name;
    Vec2 a1, a2, b1, b2;
    std::optional<Vec2> expected;
  };
  // The points define endless lines, not segments, so a crossing may lie far outside them. The
  // shallow line rises 0.001 over 4.5, so it needs 6 x 4500 = 27000 in x to reach y = 6.
  const Case cases[] = {
      {"parallel horizontals", {0, 0}, {1, 0}, {0, 1}, {5, 1}, std::nullopt},
      {"parallel slants of different lengths", {0, 0}, {1, 2}, {3, 0}, {5, 4}, std::nullopt},
      {"the same line", {0, 0}, {1, 1}, {2, 2}, {3, 3}, std::nullopt},
      {"a line through one point only", {2, 2}, {2, 2}, {0, 0}, {1, 0}, std::nullopt},
      {"an X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, Vec2{1, 1}},
      {"beyond both segments", {0, 0}, {1, 0}, {5, 3}, {5, 4}, Vec2{5, 0}},
      {"a shallow line meets an edge line far out", {0, 0}, {4.5f, 0.001f}, {-100, 6}, {100, 6}, Vec2{27000, 6}},
      {"determinant a denormal step from zero", {0, 0}, {zeroish, zeroish}, {0, 0}, {zeroish, 0}, std::nullopt},
      {"determinant tiny but clear of zero", {0, 0}, {tiny, tiny}, {0, 0}, {tiny, 0}, Vec2{0, 0}},
  };
  for (const Case& c : cases) {
    const std::optional<Vec2> got = WoodFlyController::FindIntersection(c.a1, c.a2, c.b1, c.b2);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    // The tolerance grows with the expected x, since float error does: 0.001 for small results, 27
    // for the crossing at 27000.
    if (got) ExpectNear(*got, *c.expected, 1e-3f * std::max(1.0f, std::fabs(c.expected->x)), c.name);
  }
}

// A camera of half-height 8 on a 1080 x 1920 screen (half-width 4.5), a particle controller with a
// stand-in burst, and the wood flight with a plain piece template.
class WoodFlyControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::SetSeed(11);
    engine::Camera::SetScreenSize({1080, 1920});
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    cam = camObject->AddComponent<engine::Camera>();
    // The visible half-width follows from the screen's shape: 8 x 1080 / 1920 = 4.5.
    cam->orthographicSize = 8;

    GameObject::Instantiate("particles", [this](GameObject& go) {
      particles = go.AddComponent<ParticleController>();
      particles->data.keys = {ParticleType::Plate_Complete};
      particles->data.values = {ParticleData{[](GameObject* parent) {
                                               GameObject* fx = GameObject::Create("burst", parent);
                                               fx->AddComponent<engine::ParticleSystem>();
                                               return fx;
                                             },
                                             1.0f}};
    });
    GameObject::Instantiate("wood", [this](GameObject& go) {
      controller = go.AddComponent<WoodFlyController>();
      // Without scatter the stops can be compared with exact values; the test of the scatter sets
      // its own range.
      controller->randomRange = 0;
      controller->woodTemplate = [this](GameObject* parent) {
        // Counts the pieces built from the template; a piece taken from the pool does not pass
        // through here.
        ++made;
        GameObject* piece = GameObject::Create("piece", parent);
        piece->AddComponent<WoodFly>();
        return piece;
      };
    });
    PlaceIcon({-3, 7, 0});
  }

  // The edge lines lie half a unit outside the given bottom and top: the defaults of -5.5 and 5.5
  // give y = -6 and y = 6.
  void Gen(int num, Vec3 plate, Vec3 bottom = {0, -5.5f, 0}, Vec3 top = {0, 5.5f, 0}) {
    controller->GenWoodFly(num, *cam, bottom, top, plate);
  }
  std::vector<WoodFly*> Flying() const { return controller->gameObject()->GetComponentsInChildren<WoodFly>(); }
  size_t OnLoan() const { return controller->pool().ActiveCount(WoodFlyController::PoolName); }
  engine::Transform* Burst() const {
    // The search starts at the particle controller, so it returns the burst only while that sits
    // under the controller; nullptr means none was found.
    auto* system = particles->gameObject()->GetComponentInChildren<engine::ParticleSystem>();
    return system ? system->transform() : nullptr;
  }

  engine::Camera* cam = nullptr;
  ParticleController* particles = nullptr;
  WoodFlyController* controller = nullptr;
  // The level screen's wood icon, put where the camera sees `world`.
  void PlaceIcon(Vec3 world) {
    // The canvas and icon are built on the first call only; later calls just move the icon. A test
    // that destroys the canvas must clear this pointer so that a new pair is built.
    if (!canvas) {
      canvas = GameObject::Create("GamePlayCanvas")->AddComponent<engine::Canvas>();
      canvas->gameObject()->AddComponent<engine::RectTransform>();
      icon = GameObject::Create("WoodIcon", canvas->gameObject())->AddComponent<engine::RectTransform>();
      // With both anchors at the corner (0, 0), anchoredPosition counts from that corner, which
      // lets the converted screen point be assigned directly.
      icon->SetAnchors({0, 0}, {0, 0});
      icon->sizeDelta = {80, 80};
      controller->woodIcon = icon;
    }
    icon->anchoredPosition = canvas->FromScreen(cam->WorldToScreenPoint(world));
  }
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* icon = nullptr;
  int made = 0;
};

TEST_F(WoodFlyControllerTest, PiecesStartWhereThePlateLeftTheViewAndHeadBeyondTheNearerTableEdge) {
  struct Case {
    const char* name;
    Vec3 camera, plate, bottom, top;
    Vec2 exit, stop;
    float burstDegrees;
  };
  // Unless moved, the table's centre is the origin and its edge lines are y = 6 and y = -6.
  const Case cases[] = {
      {"above the view", {0, 0, -10}, {1, 20, 0}, {0, -5.5f, 0}, {0, 5.5f, 0}, {1, 8}, {0.75f, 6}, 0},
      {"below the view", {0, 0, -10}, {-2, -30, 0}, {0, -5.5f, 0}, {0, 5.5f, 0}, {-2, -8}, {-1.5f, -6}, 180},
      {"off the right side", {0, 0, -10}, {10, 3, 0}, {0, -5.5f, 0}, {0, 5.5f, 0}, {4.5f, 3}, {9, 6}, 0},
      {"with the camera moved", {1, 2, -10}, {-10, -3, 0}, {0, -5.5f, 0}, {0, 5.5f, 0}, {-3.5f, -3}, {-7, -6}, 180},
      {"level with the table's centre", {0, 0, -10}, {20, 0, 0}, {0, -5.5f, 0}, {0, 5.5f, 0}, {4.5f, 0}, {0, 0}, 0},
      // The table sits low (centre y = -2, edge lines 4 and -8): below the origin yet nearer the top.
      {"low table, inside the view", {0, 0, -10}, {1, -1, 0}, {0, -7.5f, 0}, {0, 3.5f, 0}, {1, -1}, {6, 4}, 180},
  };
  for (const Case& c : cases) {
    cam->transform()->SetPosition(c.camera);
    Gen(1, c.plate, c.bottom, c.top);
    const std::vector<WoodFly*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u) << c.name;
    ExpectNear(flying[0]->transform()->position().xy(), c.exit, 1e-4f, c.name);
    EXPECT_EQ(flying[0]->transform()->position().z, 0) << c.name;
    ExpectNear(flying[0]->tempPosition, c.stop, 1e-3f, c.name);
    engine::Transform* burst = Burst();
    ASSERT_NE(burst, nullptr) << c.name;
    ExpectNear(burst->position().xy(), c.exit, 1e-4f, c.name);
    // The burst is turned by 180 degrees in the cases where the plate's y is negative. The low
    // table shows that this does not follow the chosen edge: its stop is on the top line.
    EXPECT_NEAR(burst->eulerAngles().z, c.burstDegrees, 1e-3f) << c.name;
    Advance(5);  // the piece and the burst go back and are reused by the next case
    ASSERT_EQ(OnLoan(), 0u) << c.name;
  }
  // All cases together built a single piece, so each later flight reused it.
  EXPECT_EQ(made, 1);
}

TEST_F(WoodFlyControllerTest, APlateShowsOnePiecePerWoodUpToFiveAndTheBurstPlaysRegardless) {
  controller->randomRange = 0.5f;
  const struct {
    int num;
    size_t pieces;
  } cases[] = {{0, 0}, {-2, 0}, {1, 1}, {5, 5}, {9, 5}};
  // Both start outside the allowed offsets of -0.5 to 0.5, on the wrong side, so the first piece
  // replaces them.
  Vec2 lowest{1, 1}, highest{-1, -1};  // scatter offsets seen
  for (const auto& c : cases) {
    Gen(c.num, {1, 20, 0});
    EXPECT_EQ(OnLoan(), c.pieces) << c.num;
    EXPECT_NE(Burst(), nullptr) << c.num;
    const std::vector<WoodFly*> flying = Flying();
    for (WoodFly* fly : flying) {
      // Scattered in the square of half-size 0.5 around the stop on the top edge line.
      EXPECT_LE(std::fabs(fly->tempPosition.x - 0.75f), 0.5f) << c.num;
      EXPECT_LE(std::fabs(fly->tempPosition.y - 6), 0.5f) << c.num;
      const Vec2 offset = fly->tempPosition - Vec2{0.75f, 6};
      lowest = {std::min(lowest.x, offset.x), std::min(lowest.y, offset.y)};
      highest = {std::max(highest.x, offset.x), std::max(highest.y, offset.y)};
    }
    if (flying.size() == 5) {
      EXPECT_NE(flying[0]->tempPosition, flying[4]->tempPosition) << "every piece draws its own scatter";
    }
    Advance(5);
    EXPECT_EQ(OnLoan(), 0u) << c.num;
  }
  // The plate with one wood builds the first piece and the plate with five adds four; the last
  // plate, capped at five, needs no new one.
  EXPECT_EQ(made, 5) << "later plates reuse the pooled pieces";
  EXPECT_TRUE(lowest.x < 0 && highest.x > 0 && lowest.y < 0 && highest.y > 0) << "the scatter goes every way";
}

TEST_F(WoodFlyControllerTest, APieceFliesOutHoversStepsBackAndShootsToTheIconThenGoesBackToThePool) {
  Gen(1, {1, 20, 0});
  WoodFly* fly = Flying().at(0);
  engine::Transform* piece = fly->transform();
  const Vec2 start{1, 8}, stop{0.75f, 6}, counter{-3, 7};
  // Despite its name speedToTempTime is used as a speed: distance divided by it gives seconds.
  const float toStop = Vec2::Distance(start, stop) / WoodFly::speedToTempTime;

  Advance(toStop + WoodFly::HoverTime / 2);
  ExpectNear(piece->position().xy(), stop, 1e-4f, "hovering at the first stop");

  // Frames of 1/120 s until the piece is back in the pool.
  const Vec2 towardCounter = (counter - stop).Normalized();
  const double step = 1.0 / 120;
  double elapsed = toStop + WoodFly::HoverTime / 2;
  float deepestBack = 0, sideways = 0;
  Vec3 last = piece->position();
  // The limit of 10 s ends the loop if the piece gets stuck, and the assertion after it then fails
  // instead of the test hanging.
  while (piece->gameObject()->activeSelf() && elapsed < 10) {
    // Stored before the frame runs, so after the loop it holds the last position in flight, one
    // frame before the piece was put away.
    last = piece->position();
    const Vec2 offset = last.xy() - stop;
    // The projection on the direction to the counter is negative while the piece is behind its
    // stop, so the smallest value is the full step back.
    const float along = Vec2::Dot(offset, towardCounter);
    if (along < deepestBack) {
      deepestBack = along;
      // The direction has length 1, so the cross product is the distance from the line through
      // stop and counter.
      sideways = std::fabs(Vec2::Cross(offset, towardCounter));
    }
    Frame(step);
    elapsed += step;
  }
  ASSERT_FALSE(piece->gameObject()->activeSelf());
  EXPECT_EQ(OnLoan(), 0u);
  EXPECT_EQ(controller->pool().InactiveCount(WoodFlyController::PoolName), 1u);

  const float stepBack = -deepestBack;
  EXPECT_GE(stepBack, WoodFly::StepBackMin - 1e-3f);
  EXPECT_LE(stepBack, WoodFly::StepBackMax + 1e-3f);
  EXPECT_LT(sideways, 1e-3f) << "the step back is straight away from the counter";
  EXPECT_EQ(piece->position(), Vec3(counter, 0)) << "it ends on the icon";
  EXPECT_LT(Vec2::Distance(last.xy(), counter), 0.2f) << "and gets there by flying, not by a jump";

  // The step back is flown at the slower outward speed and then has to be covered again, so its
  // length is added to the final stretch at the faster speed.
  const double expected = toStop + WoodFly::HoverTime + stepBack / WoodFly::speedToTempTime +
                          (Vec2::Distance(stop, counter) + stepBack) / WoodFly::speedToFinalTime;
  EXPECT_NEAR(elapsed, expected, 2 * step) << "the way back to the counter is three times as fast";
}

TEST_F(WoodFlyControllerTest, WithoutAnIconThePiecesHeadForTheTopLeftCornerOfTheView) {
  cam->transform()->SetPosition({2, -1, -10});
  // The hidden icon comes first because the other case destroys the canvas that holds it.
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "icon hidden" : "no icon");
    if (hidden) {
      icon->gameObject()->SetActive(false);
    } else {
      engine::Object::DestroyImmediate(canvas->gameObject());
      canvas = nullptr;
    }
    Gen(1, {1, 20, 0});
    const Vec2 counter = Flying().at(0)->finalPosition;
    // The view spans x in [-2.5, 6.5] and y in [-9, 7].
    EXPECT_GT(counter.x, -2.5f);
    EXPECT_LT(counter.x, 0);
    EXPECT_LT(counter.y, 7);
    EXPECT_GT(counter.y, 5);
    // Lets the piece return to the pool, so that Flying().at(0) is the new flight on the next
    // round.
    Advance(5);
  }
  PlaceIcon({-1, 3, 0});
  Gen(1, {1, 20, 0});
  EXPECT_LT(Vec2::Distance(Flying().at(0)->finalPosition, Vec2(-1, 3)), 0.02f) << "an icon that is there is where they go";
}

TEST_F(WoodFlyControllerTest, FlightsEndQuietlyWhenTheSceneObjectsGo) {
  Gen(3, {1, 20, 0});
  // One frame puts the three flights under way before their controller is destroyed; the five
  // seconds after it cover the time in which they would have ended.
  Frame();
  engine::Object::Destroy(controller->gameObject());
  Advance(5);
  EXPECT_EQ(WoodFlyController::Instance(), nullptr);
}

}  // namespace
}  // namespace game
