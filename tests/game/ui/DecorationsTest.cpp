/*
 * Checks small components that animate or correct interface objects by themselves: pulsing,
 * blinking, scaling, colour blending, fixed scale and place, and delayed layout. Each test builds
 * a bare object, adds the component, advances time to a point inside or just past one of its
 * phases, and reads the transform, colour or state. Several also hide and show the object, since
 * that is when a component must put back what it changed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BlinkObject.h"
#include "game/ui/ButtonPulse.h"
#include "game/ui/FixedGlobalScale.h"
#include "game/ui/FixedLocalPosition.h"
#include "game/ui/LerpColorImage.h"
#include "game/ui/ScaleHelper.h"
#include "game/ui/SelfReloadUI.h"
#include "game/ui/SelfReloadUINew.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using engine::GameObject;

class DecorationsTest : public testing_support::EngineTest {
 protected:
  static float ScaleOf(const GameObject* go) { return go->transform()->localScale().x; }
};

TEST_F(DecorationsTest, APulseWaitsThenBreathesAndStartsOverWhenShownAgain) {
  GameObject* button = GameObject::Create("PlayButton");
  // A starting scale other than 1 shows that the object is left alone during the delay and that
  // the pulse then uses its own range, from 1 down to 0.95.
  button->transform()->SetLocalScale({1.2f, 1.2f, 1});
  button->AddComponent<ButtonPulse>();
  Advance(ButtonPulse::StartDelaySeconds - 0.1);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1.2f) << "still waiting";
  // The first 0.1 s uses up the rest of the delay; the remainder ends partway through the
  // shrinking.
  Advance(0.1 + 0.35 / 2);
  EXPECT_LT(ScaleOf(button), 1.0f);
  EXPECT_GT(ScaleOf(button), 0.95f);
  float smallest = 1;
  // Two seconds sampled frame by frame, since the lowest point may fall between two larger time
  // steps.
  for (int i = 0; i < 120; ++i) {
    Advance(1.0 / 60);
    smallest = std::min(smallest, ScaleOf(button));
  }
  EXPECT_NEAR(smallest, 0.95f, 0.01f);
  EXPECT_GT(ScaleOf(button), smallest) << "it comes back up, again and again";

  button->SetActive(false);
  // Hiding puts the scale at 1, not back at the 1.2 it had before the pulse began.
  EXPECT_FLOAT_EQ(ScaleOf(button), 1);
  button->SetActive(true);
  Advance(1.0);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1) << "shown again, it waits first";
}

TEST_F(DecorationsTest, ABlinkingObjectTurnsOnAndOffEveryDelay) {
  GameObject* holder = GameObject::Create("Hint");
  GameObject* text = GameObject::Create("Text", holder);
  text->SetActive(false);
  // The component sits on the holder, which stays active; on the text itself it would be switched
  // off along with its target.
  auto* blink = holder->AddComponent<BlinkObject>();
  blink->target = text;
  blink->delay = 0.5f;
  Frame();
  EXPECT_TRUE(text->activeSelf());
  Advance(0.5);
  EXPECT_FALSE(text->activeSelf());
  Advance(0.5);
  EXPECT_TRUE(text->activeSelf());
}

TEST_F(DecorationsTest, AScaleHelperGoesToItsScaleHoldsAndComesBackUntilStopped) {
  GameObject* title = GameObject::Create("Title");
  auto* helper = title->AddComponent<ScaleHelper>();
  helper->startDelay = 0.5f;
  helper->duration = 0.4f;
  helper->delayWhenReach = 0.2f;
  helper->scaleTo = {1.5f, 1.5f, 1};
  Frame();
  // Just short of the 0.5 s start delay, so nothing has moved.
  Advance(0.45);
  EXPECT_FLOAT_EQ(ScaleOf(title), 1);
  // Now at 0.95 s. Growth ended at 0.5 + 0.4 = 0.9 s and the hold lasts until 1.1 s, so this reads
  // the full scale.
  Advance(0.5);
  EXPECT_NEAR(ScaleOf(title), 1.5f, 1e-3f) << "there, and held";
  Advance(0.7);
  EXPECT_NEAR(ScaleOf(title), 1, 1e-3f) << "back";
  helper->Stop();
  // Without Stop(), two seconds would be time for another round.
  Advance(2);
  EXPECT_NEAR(ScaleOf(title), 1, 1e-3f) << "stopped";
}

TEST_F(DecorationsTest, AGlowBlendsToAndFroAndReturnsToItsFirstColourWhenHidden) {
  GameObject* glow = GameObject::Create("Glow");
  glow->AddComponent<engine::RectTransform>();
  auto* image = glow->AddComponent<engine::Image>();
  auto* lerp = glow->AddComponent<LerpColorImage>();
  lerp->image = image;
  // The blend rises from 0 to 1 in one second and falls back in the next. At 3.75 s it is 1.75 s
  // into the second round, so it has fallen to 2 - 1.75 = 0.25.
  const struct {
    double time;
    float blend;
  } cases[] = {{0, 0}, {0.25, 0.25}, {1, 1}, {1.5, 0.5}, {2, 0}, {3.75, 0.25}};
  for (const auto& c : cases) EXPECT_NEAR(lerp->BlendAt(c.time), c.blend, 1e-5f) << "at " << c.time;

  Advance(0.5);
  EXPECT_LT(image->color.r, 1.0f) << "on its way to black";
  // Hidden in the middle of a blend, so the first colour has to be restored rather than simply
  // reached.
  glow->SetActive(false);
  EXPECT_EQ(image->color, lerp->lerpedColorBegin);
}

TEST_F(DecorationsTest, AFixedScaleMakesUpForWhatItsParentsDo) {
  GameObject* button = GameObject::Create("Button");
  GameObject* caption = GameObject::Create("Text", button);
  auto* fixed = caption->AddComponent<FixedGlobalScale>();
  fixed->globalScale = {1.5f, 1, 1};
  // The caption's own scale is the wanted one divided by its parent's: 1.5 / 2 = 0.75 across and 1
  // / 0.5 = 2 down.
  button->transform()->SetLocalScale({2, 0.5f, 1});
  Frame();
  EXPECT_NEAR(caption->transform()->localScale().x, 0.75f, 1e-5f);
  EXPECT_NEAR(caption->transform()->localScale().y, 2, 1e-5f);
  EXPECT_NEAR(caption->transform()->lossyScale().x, 1.5f, 1e-5f);
}

TEST_F(DecorationsTest, AFixedPlaceIsTakenBackAtTheNextCheck) {
  GameObject* icon = GameObject::Create("WoodIcon");
  auto* rect = icon->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = {45, 0};
  icon->AddComponent<FixedLocalPosition>()->localPosition = {45, 0, 0};
  Frame();
  rect->anchoredPosition = {300, 20};
  // The two waits of 0.3 s fall on either side of the half-second check: the first leaves the
  // moved icon alone, the second brings it back.
  Advance(0.3);
  EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{300, 20})) << "only every half second";
  Advance(0.3);
  EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{45, 0}));
}

TEST_F(DecorationsTest, RowsAreLaidOutAgainAfterTheyShow) {
  GameObject* row = GameObject::Create("TopBar");
  row->AddComponent<engine::RectTransform>()->sizeDelta = {700, 110};
  row->AddComponent<engine::HorizontalLayoutGroup>();
  GameObject* child = GameObject::Create("GemBar", row);
  auto* childRect = child->AddComponent<engine::RectTransform>();
  childRect->sizeDelta = {280, 90};
  // A place the row would not choose, so any change proves that the layout ran.
  childRect->anchoredPosition = {999, 999};
  auto* reload = row->AddComponent<SelfReloadUI>();
  Advance(reload->delay / 2);
  EXPECT_EQ(childRect->anchoredPosition, (engine::Vec2{999, 999}));
  Advance(reload->delay);
  EXPECT_NE(childRect->anchoredPosition, (engine::Vec2{999, 999})) << "placed by the row";

  GameObject* other = GameObject::Create("Row");
  other->AddComponent<engine::RectTransform>();
  auto* group = other->AddComponent<engine::HorizontalLayoutGroup>();
  // The group must exist already, because the component switches it off as soon as it is added.
  other->AddComponent<SelfReloadUINew>();
  EXPECT_FALSE(group->enabled()) << "held off as it shows";
  Advance(SelfReloadUINew::HoldSeconds + 0.05);
  EXPECT_TRUE(group->enabled());
  other->SetActive(false);
  other->SetActive(true);
  // Hidden again before the hold has run out, so the hiding has to switch the group back on.
  other->SetActive(false);
  EXPECT_TRUE(group->enabled()) << "hidden while held, it keeps its layout";
}

}  // namespace
}  // namespace game
