/*
 * Builds the top canvas afresh for each test and checks its popups as a player would read them:
 * which objects exist under which names, that they start hidden, and that each label is large
 * enough and stands out from what it is drawn on. The colour helpers feed one another: a label's
 * background is found by walking up its parents, both colours become luminances, and their ratio
 * is held to at least 4.5. The tests only read the canvas, except the last, which shows the
 * settings and flips their switches.
 */
#include "content/TopCanvasBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/core/Scene.h"
#include "game/screens/PopupQuitGame.h"
#include "game/screens/PopupSettings.h"
#include "game/ui/SliderButton.h"
#include "game/ui/PopupCheckInternet.h"
#include "game/ui/PopupRating.h"
#include "game/ui/RatingController.h"
#include "game/ui/TopCanvas.h"
#include "support/EngineTest.h"

namespace content {
namespace {

// Relative luminance of an sRGB colour, as the common readability rules define it.
double Luminance(engine::Color c) {
  // Undoes the sRGB curve for one component in the range 0 to 1, since the weights below apply to
  // linear light. Pure white gives 0.2126 + 0.7152 + 0.0722 = 1, black gives 0. Alpha plays no
  // part.
  auto channel = [](float v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The order of the arguments does not matter, as the lighter colour always goes on top. Equal
// colours give 1; white and black give 1.05 / 0.05 = 21.
double Contrast(engine::Color a, engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a label is drawn on: the nearest solid image at or above it.
const engine::Image* Behind(const engine::Text& text) {
  // The walk starts at the label's own object. A translucent image is passed over, because the
  // colour seen there would also depend on what lies below it.
  for (const engine::Transform* t = text.transform(); t; t = t->parent()) {
    const auto* image = t->gameObject()->GetComponent<engine::Image>();
    if (image && image->color.a >= 1) return image;
  }
  // Reached when no solid image is found up to the root, so callers check for null before they use
  // the colour.
  return nullptr;
}

class TopCanvasBuilderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Camera::SetScreenSize({1080, 1920});
    top = BuildTopCanvas();
    // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use top
    // without checking it again.
    ASSERT_NE(top, nullptr);
  }
  game::TopCanvas* top = nullptr;
};

TEST_F(TopCanvasBuilderTest, TheQuitQuestionReadsWellAtTheDialogsSizes) {
  auto* quit = game::TopCanvas::As<game::PopupQuitGame>(top->popupQuitGame.Get());
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->gameObject()->name(), "PopupQuitGame");
  EXPECT_FALSE(quit->gameObject()->activeSelf()) << "hidden until back is pressed on the home screen";
  ASSERT_TRUE(quit->quitButton && quit->stayButton);
  EXPECT_EQ(quit->quitButton->gameObject()->name(), "QuitButton");
  EXPECT_EQ(quit->stayButton->gameObject()->name(), "StayButton");

  // The dialog is inactive here, so the search has to take in inactive objects or it would have no
  // labels to check.
  const auto texts = quit->gameObject()->GetComponentsInChildren<engine::Text>(true);
  ASSERT_GE(texts.size(), 4u) << "a title, a line and two captions";
  for (const engine::Text* text : texts) {
    SCOPED_TRACE(text->gameObject()->name() + ": " + text->text);
    EXPECT_FALSE(text->text.empty());
    EXPECT_GE(text->fontSize, 40) << "no smaller than the other dialogs' body text";
    const engine::Image* behind = Behind(*text);
    ASSERT_NE(behind, nullptr);
    EXPECT_GE(Contrast(text->color, behind->color), 4.5);
  }
}

// The service prompts: hidden, with the buttons the flow names, at the dialogs' sizes and contrast.
TEST_F(TopCanvasBuilderTest, TheServicePromptsReadWell) {
  const game::RatingController* rating = game::RatingController::Instance();
  ASSERT_NE(rating, nullptr);
  const game::PopupRating* stars = rating->popupRating.Get();
  ASSERT_NE(stars, nullptr);
  ASSERT_EQ(stars->stars.size(), 5u);
  for (size_t i = 0; i < stars->stars.size(); ++i) {
    // Names count from 1 while the list counts from 0, so the list must also be in order: stars[0]
    // is Star1Button and stars[4] is Star5Button.
    EXPECT_EQ(stars->stars[i]->gameObject()->name(), "Star" + std::to_string(i + 1) + "Button");
    EXPECT_EQ(stars->stars[i]->transform()->GetChild(0)->gameObject()->name(), "Selected");
  }
  // Neither the canvas nor the rating controller is asked for this popup; it is looked up in the
  // scene, and a second copy fails the test as much as none.
  const auto offline = engine::SceneManager::FindObjectsOfType<game::PopupCheckInternet>(true);
  ASSERT_EQ(offline.size(), 1u);
  const std::vector<const game::BasePopup*> prompts = {stars, top->popupUpdate.Get(), offline.front()};
  for (const game::BasePopup* popup : prompts) {
    ASSERT_NE(popup, nullptr);
    SCOPED_TRACE(popup->gameObject()->name());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    for (const engine::Text* text : popup->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
      SCOPED_TRACE(text->gameObject()->name() + ": " + text->text);
      EXPECT_GE(text->fontSize, 40);
      const engine::Image* behind = Behind(*text);
      ASSERT_NE(behind, nullptr);
      EXPECT_GE(Contrast(text->color, behind->color), 4.5);
    }
  }
}

// The settings switches' ON and OFF captions read on their tracks in both states.
TEST_F(TopCanvasBuilderTest, TheSwitchCaptionsReadInBothStates) {
  auto* settings = game::TopCanvas::As<game::PopupSettings>(top->popupSettings.Get());
  ASSERT_NE(settings, nullptr);
  settings->Show(true);
  Frame();
  for (game::SliderButton* toggle : {settings->audioSliderButton.Get(), settings->musicSliderButton.Get(),
                                     settings->vibraSliderButton.Get()}) {
    ASSERT_NE(toggle, nullptr);
    for (bool on : {true, false}) {
      // Turned on first and then off, so the OFF caption is checked after a real change of state.
      toggle->SetIsOn(on);
      SCOPED_TRACE(toggle->gameObject()->name() + (on ? " on" : " off"));
      ASSERT_TRUE(toggle->stateText && toggle->track);
      EXPECT_EQ(toggle->stateText->text, on ? "ON" : "OFF");
      // The contrast below is measured against the track, which means something only if the track
      // is the nearest solid image behind the caption.
      EXPECT_EQ(Behind(*toggle->stateText), toggle->track.Get());
      EXPECT_GE(Contrast(toggle->stateText->color, toggle->track->color), 4.5);
    }
  }
}

}  // namespace
}  // namespace content
