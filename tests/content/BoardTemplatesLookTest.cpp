#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/BoardTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/WorldRenderer.h"
#include "game/board/LockedHole.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "support/PictureTest.h"

namespace content {
namespace {

using engine::GameObject;

// Objects straight from the templates must draw as the game's pieces, without extra set-up.
class BoardTemplatesLookTest : public testing_support::PictureTest {};

TEST_F(BoardTemplatesLookTest, ScrewsAndHoleRecessesDrawFromTheTemplates) {
  OpenPicture(180, 320, 2);  // 80 pixels per unit

  BuildHole(nullptr)->transform()->SetPosition({-1, 0, 0});
  BuildHole(nullptr)->transform()->SetPosition({1, 0, 0});
  BuildNail(nullptr)->transform()->SetPosition({1, 0, 0});

  const support::PngImage shot = Shot("board_templates_look.png");

  const auto background = shot.At(90, 20);
  const auto recess = shot.At(90 - 80, 160);
  const auto screw = shot.At(90 + 80, 160 - 12);  // beside the slot
  auto brightness = [](const auto& p) { return p.r + p.g + p.b; };
  EXPECT_LT(brightness(recess), brightness(background) - 150) << "an empty hole is a dark recess";
  EXPECT_GT(brightness(screw), brightness(recess) + 150) << "a screw covers its hole";
  EXPECT_LT(std::abs(screw.r - screw.b), 40) << "a screw is grey metal, not wood";
}

// The closed extra hole beside a key's locked hole: both read as holes under a padlock, the extra
// one's steel where the key's is gold, with the booster's green plus on its rim; opened, it is a
// plain hole.
TEST_F(BoardTemplatesLookTest, TheClosedExtraHoleShowsASteelPadlockAndAGreenPlus) {
  OpenPicture(320, 180, 1.125f);  // 80 pixels per unit
  auto* extra = BuildLockedHole(nullptr)->GetComponent<game::LockedHole>();
  ASSERT_NE(extra, nullptr);
  extra->transform()->SetPosition({-1, 0, 0});
  extra->Hide();
  GameObject* keyHole = BuildHole(nullptr);
  keyHole->transform()->SetPosition({1, 0, 0});
  keyHole->GetComponent<game::NailHole>()->SetLock(true);
  auto at = [](const support::PngImage& shot, engine::Vec2 point) {
    return shot.At(static_cast<int>(160 + point.x * 80), static_cast<int>(90 - point.y * 80));
  };
  auto brightness = [](const support::Rgb& p) { return p.r + p.g + p.b; };

  const support::PngImage closed = Shot("extra_hole_closed.png");
  const support::Rgb table = at(closed, {0, 0.8f});
  for (float x : {-1.f, 1.f}) {
    EXPECT_LT(brightness(at(closed, {x - 0.4f, -0.05f})), brightness(table) - 150) << "a dark recess at " << x;
  }
  const support::Rgb steel = at(closed, {-1.1f, -0.15f}), gold = at(closed, {0.9f, -0.15f});
  EXPECT_GT(steel.b - steel.r, 15) << steel;
  EXPECT_GT(gold.r - gold.b, 100) << gold;
  const engine::Vec2 badge = engine::Vec2{-1, 0} + LockedHoleTemplateValues::badgeAt;
  const support::Rgb green = at(closed, badge + engine::Vec2{0.1f, 0.1f});
  EXPECT_GT(green.g - green.r, 60) << green;
  EXPECT_GT(brightness(at(closed, badge)), brightness(green) + 200) << "a white plus in the disc";

  extra->Unlock(false);
  Advance(0.5);
  const support::PngImage opened = Shot("extra_hole_opened.png");
  const support::Rgb lid = at(opened, {-1.1f, -0.15f});
  EXPECT_LT(brightness(lid), brightness(table) - 150) << "the padlock is gone from the open recess: " << lid;
  const support::Rgb gone = at(opened, badge + engine::Vec2{0.1f, 0.1f});
  EXPECT_LT(gone.g - gone.r, 20) << gone;
}

// A nail on the bare table at 60 pixels per unit, drawn on demand.
class NailLookTest : public BoardTemplatesLookTest {
 protected:
  void SetUp() override {
    BoardTemplatesLookTest::SetUp();
    OpenPicture(240, 240, 2);  // 60 pixels per unit
    nail = SmallNail();
  }
  // Half-size screws keep these close-ups inside the small picture.
  static constexpr float Scale = 0.5f;
  static game::Nail* SmallNail() {
    GameObject* go = BuildNail(nullptr);
    go->transform()->SetLocalScale({Scale, Scale, 1});
    return go->GetComponent<game::Nail>();
  }
  // The pixel under a world point.
  static support::Rgb At(const support::PngImage& shot, engine::Vec2 world) {
    return shot.At(static_cast<int>(120 + world.x * 60), static_cast<int>(120 - world.y * 60));
  }
  static int Brightness(support::Rgb p) { return p.r + p.g + p.b; }

  game::Nail* nail = nullptr;
};

// Lifted, the head rises and its shadow stays on the board, further off and wider, so a spot past the
// resting shadow darkens while the head moves away from it; put down again, it rests as before.
TEST_F(NailLookTest, ALiftedScrewRisesOffItsShadow) {
  // Down and to the right of the nail, just past the resting head's shadow.
  const engine::Vec2 pastShadow{0.4f * 0.6f, -0.4f * 0.8f};
  const engine::Vec2 aboveHead{0, 0.4f};
  const support::PngImage resting = Shot("nail_resting.png");
  // The backdrop shades from top to bottom, so the bare board is looked at on the same row.
  auto bare = [&](engine::Vec2 p) { return Brightness(At(resting, {p.x + 1.5f, p.y})); };
  EXPECT_NEAR(Brightness(At(resting, pastShadow)), bare(pastShadow), 6) << At(resting, pastShadow);
  EXPECT_NEAR(Brightness(At(resting, aboveHead)), bare(aboveHead), 6) << At(resting, aboveHead);

  nail->OnSelect();
  Advance(0.5);
  const support::PngImage lifted = Shot("nail_lifted.png");
  EXPECT_LT(Brightness(At(lifted, pastShadow)), bare(pastShadow) - 60) << At(lifted, pastShadow);
  // The head itself went up, clear of the spot its shadow now darkens.
  const support::Rgb head = At(lifted, aboveHead);
  EXPECT_LT(std::abs(head.r - head.b), 40) << "grey metal above the hole: " << head;

  nail->OnDeSelect();
  Advance(0.5);
  const support::PngImage down = Shot("nail_down.png");
  EXPECT_NEAR(Brightness(At(down, pastShadow)), Brightness(At(resting, pastShadow)), 6);
}

// A nail that cannot be lifted wears a red collar over its head's rim; a plain one stays grey there.
TEST_F(NailLookTest, AnUnremovableScrewIsMarkedRed) {
  game::Nail* plain = SmallNail();
  plain->transform()->SetPosition({-1, 0, 0});
  nail->SetIsUnRemoveable(true);
  const support::PngImage shot = Shot("nail_unremovable.png");
  // Most of the way out on the head, where the collar lies.
  const float rim = 0.5f * Scale * BoardTemplateValues::screwHeadScale * 0.86f;
  for (engine::Vec2 dir : {engine::Vec2{1, 0}, engine::Vec2{0, 1}, engine::Vec2{-0.6f, -0.8f}}) {
    const support::Rgb marked = At(shot, dir * rim), grey = At(shot, engine::Vec2{-1, 0} + dir * rim);
    EXPECT_GT(marked.r - marked.g, 90) << marked;
    EXPECT_LT(std::abs(grey.r - grey.g), 25) << grey;
  }

  nail->SetIsUnRemoveable(false);
  const support::Rgb cleared = At(Shot("nail_removable_again.png"), {rim, 0});
  EXPECT_LT(std::abs(cleared.r - cleared.g), 25) << cleared;
}

}  // namespace
}  // namespace content
