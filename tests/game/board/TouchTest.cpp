/*
 * Drives the board as a player would: a world point becomes a screen press and release,
 * TouchHelper looks up what lies there and hands the hits to PlateGameController::OnTouch, and the
 * controller lifts, swaps or places a nail. Tests read the outcome from selectingNail, the nail's
 * currentNailHole, the recorded OnMakeMove events, and the sound and haptic counts. Lift is the
 * usual first step and also clears those counts, so what a test expects afterwards covers just the
 * action it is about. Undo, booster and developer-tool cases attach the extra components they need
 * themselves.
 */
#include "game/board/TouchHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/BoardTemplates.h"
#include "content/MarkerTemplates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/board/BoardTest.h"
#include "game/board/LockedHole.h"
#include "game/board/NailHole.h"
#include "game/board/RecordDataSceneObject.h"
#include "game/board/UndoController.h"
#include "game/common/GameConstant.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/economy/GameConfigController.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Keeps the moves in the order they were announced, so a test can check how many there were as
// well as which nail went into which hole.
class MoveListener : public engine::Component {
 public:
  std::vector<std::pair<Nail*, NailHole*>> moves;
  void OnMakeMove(Nail* nail, NailHole* hole) { moves.emplace_back(nail, hole); }
};

class PlateListener : public engine::Component {
 public:
  std::vector<Plate*> added;
  void OnAddPlate(Plate* plate) { added.push_back(plate); }
};

// Plate A hangs on one nail, plate B on two, each nail in a hole of its own; F and G are free
// holes, C lies under plate A where no hole is punched, K is far off to the right.
class TouchTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Runs as the input part of each frame, so presses injected before a frame become that frame's
    // input.
    engine::FrameLoop::SetInputStep([this] { input.BeginFrame(); });
    TouchHelper::inputSource = &input;

    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();

    board = engine::GameObject::Create("board")->AddComponent<PlateGameController>();
    touch = engine::GameObject::Create("touch")->AddComponent<TouchHelper>();
    // This callback is the link from touch to board. Without it a tap would be looked up and then
    // change nothing.
    touch->RegisterOnHitCallback([this](int count, std::span<const engine::RaycastHit2D> hits, Vec3 world) {
      board->OnTouch(count, hits, world);
    });
    listener = engine::GameObject::Create("listener")->AddComponent<MoveListener>();
    EventSystemServiceStatic::AddListener(listener, GameConstant::BatchEventName::OnMakeMove,
                                          EventDelegate::Bind(listener, &MoveListener::OnMakeMove));

    // Plate B is centred on x = 2 and its nails stand at 1.2 and 2.8, so its two punched holes sit
    // 0.8 to either side of the centre.
    plateA = MakePlate({-2, 2}, {3, 1.5f}, 1);
    plateB = MakePlate({2, 2}, {3, 1.5f}, 2);
    n1 = MakeNail({-2, 2});
    n2 = MakeNail({1.2f, 2});
    n3 = MakeNail({2.8f, 2});
    for (Nail* n : {n1, n2, n3}) {
      // The plates exist by now, so each nail can find the one it goes through. The push order
      // makes holeOf[0] the hole of n1, holeOf[1] that of n2 and holeOf[2] that of n3.
      n->FindPlateCollider(true, 0.05);
      holeOf.push_back(MakeHole(n->transform()->position().xy()));
    }
    // Plate A reaches from y = 1.25 to 2.75 (2 plus or minus 0.75), so G at 0.5 lies clear below
    // its edge while C at 1.5 is behind it.
    f = MakeHole({0, -2});
    g = MakeHole({-2.2f, 0.5f});
    c = MakeHole({-2.6f, 1.5f});
    k = MakeHole({4.5f, -2});
    for (Plate* p : {plateA, plateB}) p->GetComponent<engine::Rigidbody2D>()->SetGravityScale(1);
    Frame();
    ClearSounds();
  }
  void TearDown() override {
    // inputSource is static and points at a member of this fixture, so it has to be cleared before
    // the fixture goes away.
    TouchHelper::inputSource = nullptr;
    BoardTest::TearDown();
  }

  static NailHole* MakeHole(Vec2 at) {
    engine::GameObject* go = content::BuildHole(nullptr);
    go->transform()->SetPosition({at, 0});
    return go->GetComponent<NailHole>();
  }

  // Public for the table of refused taps.
 public:
  // A press and release at a world point, through the input and two frames.
  void Tap(Vec2 world) {
    // Going through the camera lets tests speak in world units while the helper still receives
    // screen positions. Press and release are injected together, and two frames pass before the
    // caller looks at the result.
    const Vec2 screen = camera->WorldToScreenPoint({world, 0});
    input.InjectPointerDown(screen);
    input.InjectPointerUp(screen);
    Frame();
    Frame();
  }
  // Taps the nail, checks that it was picked up and then resets pops and sounds, so counts begin
  // after the lift. A failed ASSERT leaves just this helper; the calling test runs on.
  void Lift(Nail* nail) {
    Tap(nail->transform()->position().xy());
    ASSERT_EQ(board->selectingNail, nail);
    engine::Haptics::ResetPopCount();
    ClearSounds();
  }
  static Vec2 At(const Nail* nail) { return nail->transform()->position().xy(); }

  engine::Input input;
  engine::Camera* camera = nullptr;
  PlateGameController* board = nullptr;
  TouchHelper* touch = nullptr;
  MoveListener* listener = nullptr;
  Plate* plateA = nullptr;
  Plate* plateB = nullptr;
  Nail* n1 = nullptr;
  Nail* n2 = nullptr;
  Nail* n3 = nullptr;
  std::vector<NailHole*> holeOf;
  NailHole* f = nullptr;
  NailHole* g = nullptr;
  NailHole* c = nullptr;
  NailHole* k = nullptr;
};

TEST_F(TouchTest, ATapOnANailLiftsItAndRaisesTheScrew) {
  const engine::Transform* screw = n1->screw->transform();
  const Vec3 restPosition = screw->localPosition();
  const Vec3 restScale = screw->localScale();
  // A hidden model of the test's own, to watch when the nail switches it on and off.
  n1->raisedModel = engine::GameObject::Create("Raised", n1->gameObject());
  n1->raisedModel->SetActive(false);
  EXPECT_EQ(n1->currentNailHole, holeOf[0]);

  // The tap is 0.3 beside the nail's centre and must still pick it.
  Tap(At(n1) + Vec2{0.3f, 0});
  EXPECT_EQ(board->selectingNail, n1);
  EXPECT_TRUE(n1->isSelect);
  EXPECT_EQ(sounds(), std::vector<std::string>{"COLLECT_EGG"});
  EXPECT_EQ(pops(), 1);
  Advance(0.4);
  EXPECT_GT(screw->localPosition().y, restPosition.y + 0.2f);
  EXPECT_GT(screw->localScale().x, restScale.x * 1.1f);
  EXPECT_NEAR(n1->ring->color.a, 0, 1e-3f);
  EXPECT_TRUE(n1->raisedModel->activeSelf());
  EXPECT_EQ(At(n1), (Vec2{-2, 2}));  // only the look moves

  // Tapping it again puts it back into its own hole: no move, no undo record.
  Tap(At(n1));
  EXPECT_FALSE(board->selectingNail);
  EXPECT_FALSE(n1->isSelect);
  EXPECT_EQ(n1->currentNailHole, holeOf[0]);
  // The count was not reset after the first tap, so 2 is one pop for lifting and one for putting
  // back.
  EXPECT_EQ(pops(), 2);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"COLLECT_EGG", "COLLECT_EGG"}));
  EXPECT_TRUE(listener->moves.empty());
  // The raised model outlasts the tap: it goes away while the nail sinks back, within the next 0.4
  // s.
  EXPECT_TRUE(n1->raisedModel->activeSelf());
  Advance(0.4);
  EXPECT_FALSE(n1->raisedModel->activeSelf());
  EXPECT_EQ(screw->localPosition(), restPosition);
  EXPECT_EQ(screw->localScale(), restScale);
  EXPECT_NEAR(n1->ring->color.a, 1, 1e-3f);
}

TEST_F(TouchTest, AMoveScrewsTheNailInAndAPlateWithoutNailsFalls) {
  const float bY = plateB->transform()->position().y;
  Lift(n1);
  // The tap is 0.3 beside F, but the nail must end at the hole's centre, not under the finger.
  Tap({0.3f, -2});
  EXPECT_FALSE(board->selectingNail);
  EXPECT_FALSE(n1->isSelect);
  EXPECT_EQ(n1->currentNailHole, f);
  EXPECT_EQ(At(n1), (Vec2{0, -2}));
  ASSERT_EQ(listener->moves.size(), 1u);
  EXPECT_EQ(listener->moves[0], (std::pair<Nail*, NailHole*>{n1, f}));
  EXPECT_EQ(pops(), 1);

  // B loses one of its two nails and keeps hanging on the other.
  Lift(n2);
  Tap({4.5f, -2});
  EXPECT_EQ(n2->currentNailHole, k);

  Advance(2);
  EXPECT_LT(plateA->transform()->position().y, -3);
  // Hanging on n3 alone, B swings to an angle the test does not know. Its hole for that nail stays
  // at local (0.8, 0), so turning this point into world space shows whether the plate is still
  // pinned. The centre can sink by about 0.8 below the nail; the 2.5 allowed further down is
  // loose, yet tells hanging from falling.
  const Vec2 holeAtN3 = plateB->transform()->TransformPoint({0.8f, 0, 0}).xy();
  EXPECT_LT(Vec2::Distance(holeAtN3, At(n3)), 0.1f);
  EXPECT_GT(plateB->transform()->position().y, bY - 2.5f);
  // The hole A's nail left is free again.
  EXPECT_TRUE(holeOf[0]->CanPlace());
}

TEST_F(TouchTest, HolesWithinReachAreTriedNearestFirst) {
  // C is nearest but plate A covers it: the next free hole within reach takes the nail.
  Lift(n3);
  // Distances from the tap at (-2.6, 1.5): C 0, the hole under n1 about 0.78, G about 1.08. C is
  // covered and n1 fills its hole, so G is third in line and still within reach.
  Tap(c->transform()->position().xy());
  EXPECT_EQ(n3->currentNailHole, g);
  EXPECT_EQ(listener->moves.back(), (std::pair<Nail*, NailHole*>{n3, g}));

  Lift(n1);
  // The two taps bracket the reach around F: 1.25 away is refused and leaves the nail lifted, 1.1
  // away is accepted.
  Tap({0, -2 + 1.25f});
  EXPECT_EQ(board->selectingNail, n1) << "beyond the pick radius";
  Tap({0, -2 + 1.1f});
  EXPECT_EQ(n1->currentNailHole, f);
}

TEST_F(TouchTest, OfTwoFreeHolesTheNearerWins) {
  // Each pair made in the same order, so the nearer is once the first found and once the second.
  struct Case {
    Nail* nail;
    float y, tapX;
    bool secondWins;
  };
  // With the holes at x = 0 and 0.8, a tap at 0.3 is 0.3 from the first and 0.5 from the second; a
  // tap at 0.5 turns that round. Each pair has its own y, so the first round's holes are out of
  // reach in the second.
  for (const Case& each : {Case{n1, -4, 0.3f, false}, Case{n2, -6, 0.5f, true}}) {
    NailHole* first = MakeHole({0, each.y});
    NailHole* second = MakeHole({0.8f, each.y});
    // The first round leaves a hole list behind in the board. Resetting it makes the board look
    // again and see the new pair.
    board->ResetAllHole();
    Lift(each.nail);
    Tap({each.tapX, each.y});
    EXPECT_EQ(each.nail->currentNailHole, each.secondWins ? second : first) << "tap at x = " << each.tapX;
  }
}

TEST_F(TouchTest, ATapOnAnotherNailSwapsTheLiftedOneQuietly) {
  Lift(n1);
  Tap(At(n2));
  EXPECT_EQ(board->selectingNail, n2);
  EXPECT_TRUE(n2->isSelect);
  EXPECT_FALSE(n1->isSelect);
  EXPECT_EQ(n1->currentNailHole, holeOf[0]);
  // Two sounds but no pop: one nail goes down and the other comes up, and neither gives the haptic
  // that a plain lift or put-down does.
  EXPECT_EQ(pops(), 0);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"COLLECT_EGG", "COLLECT_EGG"}));
  EXPECT_TRUE(listener->moves.empty());
}

TEST_F(TouchTest, UndoPutsTheLiftedNailDownAndBringsBackPlatesThatLeft) {
  auto* undo = board->gameObject()->AddComponent<UndoController>();
  Frame();
  auto* plates = engine::GameObject::Create("plates")->AddComponent<PlateListener>();
  EventSystemServiceStatic::AddListener(plates, GameConstant::BatchEventName::OnAddPlate,
                                        EventDelegate::Bind(plates, &PlateListener::OnAddPlate));
  // The list is filled by hand because undo must restore it as well as the plate itself.
  board->plates = {plateA, plateB};
  EXPECT_FALSE(board->Undo()) << "nothing to take back yet";
  Lift(n1);
  // Taken after the lift and before the move. Lifting leaves the plate hanging where it was, so
  // this is the pose undo has to bring back.
  const Vec3 plateBefore = plateA->transform()->position();
  const float turnBefore = plateA->transform()->rotation();
  Tap({0, -2});
  ASSERT_EQ(undo->Count(), 1);
  // Plate A lost its only nail; it falls and a basket takes it.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_LT(plateA->transform()->position().y, 1.9f);
  board->RemovePlate(plateA, true);
  ASSERT_FALSE(plateA->gameObject()->activeSelf());
  // A different nail is in hand when undo runs, so undo also has to drop the current selection.
  Lift(n2);

  ASSERT_TRUE(board->Undo());
  EXPECT_EQ(undo->Count(), 0);
  EXPECT_FALSE(board->selectingNail);
  EXPECT_FALSE(n2->isSelect);
  EXPECT_LT(Vec3::Distance(n1->transform()->position(), {-2, 2, 0}), 0.01f);
  EXPECT_TRUE(plateA->gameObject()->activeSelf());
  EXPECT_LT(Vec3::Distance(plateA->transform()->position(), plateBefore), 0.01f);
  EXPECT_NEAR(plateA->transform()->rotation(), turnBefore, 0.01f);
  // The restored plate is appended, so the order A, B becomes B, A.
  EXPECT_EQ(board->plates, (std::vector<engine::Handle<Plate>>{plateB, plateA}));
  EXPECT_EQ(plates->added, std::vector<Plate*>{plateA});
  EXPECT_EQ(board->completedPlates, std::vector<engine::Handle<Plate>>{plateA}) << "it pays nothing when it leaves again";
  // The hole links follow three frames later, once the restored poses are in the physics world.
  for (int i = 0; i < 2; ++i) Frame();
  // For these frames the nail already stands at its old place while its link still names F. Code
  // that reads currentNailHole right after an undo sees the hole the nail has left.
  EXPECT_EQ(n1->currentNailHole, f);
  Frame();
  EXPECT_EQ(n1->currentNailHole, holeOf[0]);
  EXPECT_EQ(board->updateNailHoleRoutine, 0u);
  // Back on its nail, the plate stays up.
  for (int i = 0; i < 20; ++i) Frame();
  // The same 20 frames took the plate down by more than 0.1 when it had no nail, so staying within
  // 0.1 proves that the nail holds it again.
  EXPECT_LT(Vec3::Distance(plateA->transform()->position(), plateBefore), 0.1f);
  EXPECT_FALSE(board->Undo());
}

// The extra hole the add-hole booster opened stays open through undo, and a nail the remove-nail
// booster took stays gone: the player paid for both, and the board stays one that can be played.
TEST_F(TouchTest, UndoKeepsWhatBoostersDid) {
  auto* undo = board->gameObject()->AddComponent<UndoController>();
  auto* extra = content::BuildLockedHole(nullptr)->GetComponent<LockedHole>();
  ASSERT_NE(extra, nullptr);
  extra->transform()->SetPosition({0, -4, 0});
  // Hidden and registered before the first frame, so the board starts with its extra hole still
  // locked.
  extra->Hide();
  board->lockedHoles.emplace_back(extra);
  Frame();
  const Vec3 n2Home = n2->transform()->position();
  Lift(n1);
  Tap(f->transform()->position().xy());
  // The unlock falls between the two moves. The first undo step was therefore recorded while the
  // hole was closed, and going back to it must not close the hole again.
  board->UnlockHole();
  for (int i = 0; i < 20; ++i) Frame();
  Lift(n2);
  Tap({0, -4});
  ASSERT_EQ(undo->Count(), 2);
  ASSERT_LT(Vec3::Distance(n2->transform()->position(), {0, -4, 0}), 0.01f);
  // Removes the nail by hand: it is switched off and its record is dropped from the undo steps,
  // which were stored while it was still on the board and would otherwise bring it back.
  n3->gameObject()->SetActive(false);
  undo->Forget(n3->GetComponent<RecordDataSceneObject>());

  ASSERT_TRUE(board->Undo());
  ASSERT_TRUE(board->Undo());
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_LT(Vec3::Distance(n2->transform()->position(), n2Home), 0.01f);
  EXPECT_LT(Vec3::Distance(n1->transform()->position(), {-2, 2, 0}), 0.01f);
  EXPECT_FALSE(n3->gameObject()->activeSelf()) << "the removed nail came back";
  EXPECT_TRUE(extra->hole->activeSelf());
  EXPECT_FALSE(extra->locker->activeSelf());
  EXPECT_TRUE(PlateGameController::unlockedHole);
  NailHole* extraHole = extra->hole->GetComponent<NailHole>();
  ASSERT_NE(extraHole, nullptr);
  EXPECT_TRUE(extraHole->CanPlace());
  // Open is not enough, the hole must also work: n2 has left it, so n1 has to fit in.
  Lift(n1);
  Tap({0, -4});
  EXPECT_LT(Vec3::Distance(n1->transform()->position(), {0, -4, 0}), 0.01f);
}

// A hole taken away by the developer tool may be one a step would put a nail back into.
TEST_F(TouchTest, RemovingAHoleInTestModeDropsTheUndoSteps) {
  auto* undo = board->gameObject()->AddComponent<UndoController>();
  Frame();
  Lift(n1);
  Tap(f->transform()->position().xy());
  ASSERT_EQ(undo->Count(), 1);
  // The handle reads as empty once the hole is destroyed, which a raw pointer could not show.
  const engine::Handle<NailHole> removed(holeOf[0]);
  // isTestMode is static, so it is switched on for one tap and off again; left on, it would carry
  // over into later tests.
  GameConfigController::isTestMode = true;
  touch->developerTool = TouchHelper::DeveloperTool::RemoveHole;
  // n1 has moved to F, so the hole at (-2, 2) is empty, and it is the very one the stored step
  // leads back to.
  Tap({-2, 2});
  touch->developerTool = TouchHelper::DeveloperTool::None;
  GameConfigController::isTestMode = false;
  Frame();
  ASSERT_FALSE(removed);
  EXPECT_EQ(undo->Count(), 0);
  EXPECT_FALSE(board->Undo());
  EXPECT_LT(Vec3::Distance(n1->transform()->position(), f->transform()->position()), 0.01f);
}

// Adding a hole empties the hole cache; the undo's hole refresh must not find the board without holes.
TEST_F(TouchTest, AfterAHoleIsAddedAnUndoStillRelinksTheNails) {
  board->gameObject()->AddComponent<UndoController>();
  board->holeHolder = engine::GameObject::Create("generated");
  board->holePrefab = content::BuildHole;
  Frame();
  Lift(n1);
  Tap(f->transform()->position().xy());
  ASSERT_EQ(n1->currentNailHole, f);
  GameConfigController::isTestMode = true;
  touch->developerTool = TouchHelper::DeveloperTool::AddHole;
  Tap({-3, -3});
  touch->developerTool = TouchHelper::DeveloperTool::None;
  GameConfigController::isTestMode = false;
  // The case depends on this: with no cached list at the moment of undo, the later relinking has
  // to gather the holes anew.
  ASSERT_FALSE(board->allHoles.has_value());
  ASSERT_TRUE(board->Undo());
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(n1->currentNailHole, holeOf[0]);
}

TEST_F(TouchTest, InTestModeATapCanAddAHoleThatTheNextTapUses) {
  board->holeHolder = engine::GameObject::Create("generated");
  board->holePrefab = content::BuildHole;
  Lift(n1);
  Tap(At(n1));  // fills the hole cache
  // The cache must be full before the hole is added. Otherwise the final move would find the new
  // hole even if adding one left an old list in place.
  ASSERT_TRUE(board->allHoles.has_value());
  engine::Haptics::ResetPopCount();
  const size_t holesBefore = board->nailHoles.size();
  GameConfigController::isTestMode = true;
  touch->developerTool = TouchHelper::DeveloperTool::AddHole;
  Tap({-3, -3});
  touch->developerTool = TouchHelper::DeveloperTool::None;
  GameConfigController::isTestMode = false;
  ASSERT_EQ(board->nailHoles.size(), holesBefore + 1);
  NailHole* hole = board->nailHoles.back().Get();
  ASSERT_TRUE(hole);
  EXPECT_EQ(hole->gameObject()->name(), "Nail Hole");
  EXPECT_EQ(hole->transform()->parent(), board->holeHolder->transform());
  EXPECT_LT(Vec3::Distance(hole->transform()->position(), {-3, -3, 0}), 0.01f);
  EXPECT_EQ(board->nailHoles.back(), hole);
  EXPECT_EQ(pops(), 0);

  Lift(n1);
  Tap({-3, -3});
  EXPECT_EQ(n1->currentNailHole, hole);
}

// One tap that must be refused. The name is also a switch: cases that begin with "Lifted" start
// with n2 in hand.
struct Refusal {
  const char* name;
  std::function<void(TouchTest&)> arrange;
};

// GoogleTest finds this through argument-dependent lookup and prints the name in its messages
// instead of the bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

class TouchRefusalTest : public TouchTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TouchRefusalTest, ChangesNothing) {
  // Searching backwards from position 0 can match at the front alone, so this is a starts-with
  // check.
  const bool lifted = std::string(GetParam().name).rfind("Lifted", 0) == 0;
  if (lifted) Lift(n2);
  GetParam().arrange(*this);
  // n2 must be just as it was before the arranged tap, lifted or not, and neither nail may have
  // moved or been announced.
  EXPECT_EQ(board->selectingNail.Get(), lifted ? n2 : nullptr);
  EXPECT_EQ(n2->isSelect, lifted);
  EXPECT_FALSE(n1->isSelect);
  EXPECT_EQ(At(n1), (Vec2{-2, 2}));
  EXPECT_EQ(At(n2), (Vec2{1.2f, 2}));
  EXPECT_TRUE(listener->moves.empty());
}

// The case names become part of the test names, so they must be unique and hold just letters,
// digits or underscores. The last case taps about 0.85 from n3 (0.6 each way): near enough to
// reach its hole, which is taken, but too far off to pick the nail.
INSTANTIATE_TEST_SUITE_P(
    Taps, TouchRefusalTest,
    ::testing::Values(
        Refusal{"OverTheInterface",
                [](TouchTest& test) {
                  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
                  canvas->AddComponent<engine::RectTransform>();
                  canvas->AddComponent<engine::Canvas>();
                  engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
                  // Stretched over the whole canvas, the panel covers n1 on the screen, so the tap
                  // goes to the interface.
                  panel->AddComponent<engine::RectTransform>()->Stretch();
                  panel->AddComponent<engine::Image>();
                  test.Tap(TouchTest::At(test.n1));
                  EXPECT_EQ(engine::Haptics::PopCount(), 0);
                }},
        Refusal{"UnderFrozenIce",
                [](TouchTest& test) {
                  engine::GameObject* ice = content::BuildFrozenIce(nullptr);
                  ice->transform()->SetPosition({TouchTest::At(test.n1), 0});
                  // As a trigger the box pushes nothing away, yet it still shields the nail from
                  // the tap.
                  ice->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
                  test.Tap(TouchTest::At(test.n1));
                  EXPECT_EQ(engine::Haptics::PopCount(), 0);
                }},
        Refusal{"OnAnUnremovableNail",
                [](TouchTest& test) {
                  test.n1->SetIsUnRemoveable(true);
                  test.Tap(TouchTest::At(test.n1));
                  // The refusal can be felt: one pop, although nothing is lifted.
                  EXPECT_EQ(engine::Haptics::PopCount(), 1);
                }},
        Refusal{"LiftedThenOnAnUnremovableNail",
                [](TouchTest& test) {
                  test.n1->SetIsUnRemoveable(true);
                  test.Tap(TouchTest::At(test.n1));
                  // Counted since the lift. n2 stays in hand instead of being swapped for n1.
                  EXPECT_EQ(engine::Haptics::PopCount(), 1);
                }},
        Refusal{"LiftedThenOnALockedHole",
                [](TouchTest& test) {
                  // F is free and the tap hits its centre, so the lock is the one reason to
                  // refuse.
                  test.f->SetLock(true);
                  test.Tap({0, -2});
                  EXPECT_EQ(engine::Haptics::PopCount(), 0);
                }},
        Refusal{"LiftedThenBeyondReach",
                [](TouchTest& test) {
                  test.Tap({0, -2 - 1.25f});
                  EXPECT_EQ(engine::Haptics::PopCount(), 0);
                }},
        Refusal{"LiftedThenOnAnOccupiedHole", [](TouchTest& test) { test.Tap(TouchTest::At(test.n3) + Vec2{0.6f, 0.6f}); }}),
    [](const ::testing::TestParamInfo<Refusal>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace game
