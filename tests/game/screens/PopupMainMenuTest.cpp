/*
 * Follows the main menu from its Play button, through the choice of boosters, to the start of a
 * level, and compares a rendered picture of the menu with expected colours. Level starts are
 * observed from outside: a small component listens for the load event and counts it. Because a
 * level loads behind a fading cover, the count is read through a helper that first moves time on,
 * so reading it also changes what is on screen.
 */
#include "game/screens/PopupMainMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Display.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/ui/ShellTest.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/screens/PopupSelectBoosterPreLevel.h"
#include "game/ui/SelectBoosterButton.h"
#include "game/ui/SliderButton.h"
#include "game/ui/TopCanvas.h"
#include "support/PngImage.h"

namespace game {
namespace {

// A component rather than a plain counter, because the event system is given a listener object
// along with the bound method.
class LoadCounter : public engine::Component {
 public:
  int count = 0;
  void OnLoadLevel() { ++count; }
};

class PopupMainMenuTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    menu = TopCanvas::As<PopupMainMenu>(top->popupPopupMainMenu.Get());
    ASSERT_NE(menu, nullptr);
    loads = engine::GameObject::Create("loads")->AddComponent<LoadCounter>();
    EventSystemServiceStatic::AddListener(loads, GameConstant::BatchEventName::OnLoadLevel,
                                          EventDelegate::Bind(loads, &LoadCounter::OnLoadLevel));
  }
  // Levels the level controller started loading, once their screen cover has faded in.
  int started() {
    // Calling this moves the clock by the fade time plus 0.05 s, so a start still waiting on the
    // fade is counted. The result is a running total, which is why the last check after closing
    // the choice expects 1 again and not 0.
    Advance(TopCanvas::OverlayFadeSeconds + 0.05);
    return loads->count;
  }

  PopupMainMenu* menu = nullptr;
  LoadCounter* loads = nullptr;
};

// Play opens the choice of pre-level boosters for the highest reached level; its own Play starts
// the level. A second press of the menu's Play within a quarter second leaves the choice alone.
TEST_F(PopupMainMenuTest, PlayOpensTheBoosterChoiceWhosePlayStartsTheLevelOnce) {
  save->GetSaveData().levelSaveData->highestLevel = 7;
  menu->Show();
  Frame();
  Tap(*menu->playButton);
  auto* choice = TopCanvas::As<PopupSelectBoosterPreLevel>(top->popupSelectBoosterPreLevel());
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(choice->IsShowing());
  EXPECT_EQ(choice->levelText->text, "<b>Level 7</b>");
  SliderButton* bomb = choice->selectBtns.front()->sliderButton.Get();
  ASSERT_NE(bomb, nullptr);
  // The switched-on booster serves as a marker: opening the choice again would turn it off, as the
  // end of this test shows, so it stays on only if the second press was ignored.
  bomb->SetIsOn(true);
  // Invoke runs the button's handlers directly, whatever lies over the button on screen.
  menu->playButton->onClick.Invoke();
  EXPECT_TRUE(bomb->IsOn()) << "a press within a quarter second did not open the choice again";
  EXPECT_EQ(started(), 0) << "nothing starts before the choice is made";

  // Lets the opening animation finish before the popup's own button is tapped.
  Advance(BasePopup::OpenSeconds + 0.1);
  Tap(*choice->playButton);
  EXPECT_FALSE(choice->IsShowing());
  EXPECT_EQ(started(), 1);
  EXPECT_EQ(levels->gameMode, GameMode::Classic);
  // The wait inside started() also gives the menu the time it needs to leave before this check.
  EXPECT_FALSE(menu->IsShowing()) << "the menu leaves a quarter second after the level starts";
  // The level's board takes the screen cover away when it starts; there is no board here.
  top->ActiveOverlay(false, true, nullptr);
  menu->Show();
  Tap(*menu->playButton);
  EXPECT_TRUE(choice->IsShowing()) << "a later press opens the choice again";
  EXPECT_FALSE(bomb->IsOn()) << "each choice starts with every booster off";
  Advance(BasePopup::OpenSeconds + 0.1);
  Tap(*choice->closeButton);
  EXPECT_FALSE(choice->IsShowing());
  EXPECT_EQ(started(), 1) << "closing the choice starts nothing";
  EXPECT_TRUE(menu->IsShowing());
}

TEST_F(PopupMainMenuTest, OnlyClassicPlayStartsALevel) {
  menu->currentMode = GameMode::Art;
  menu->Show();
  Tap(*menu->playButton);
  EXPECT_EQ(started(), 0);
  // Longer than the quarter second after which a Classic start would have closed the menu.
  Advance(0.5);
  EXPECT_TRUE(menu->IsShowing());
}

TEST_F(PopupMainMenuTest, ShowingWritesTheHighestReachedLevel) {
  save->GetSaveData().levelSaveData->highestLevel = 12;
  menu->Show();
  EXPECT_EQ(menu->levelText->text, "Level <size=75><b>12</b></size>");
}

TEST_F(PopupMainMenuTest, AReferencePictureOfTheMenu) {
  std::string error;
  engine::DisplayDef def;
  // Half of the 1080 by 1920 canvas in each direction, so one picture pixel covers two canvas
  // units.
  def.width = 540;
  def.height = 960;
  auto display = engine::Display::CreateHeadless(def, &error);
  ASSERT_NE(display, nullptr) << error;
  engine::Renderer2D renderer(*display);
  save->GetSaveData().levelSaveData->highestLevel = 3;
  menu->Show();
  Frame();

  renderer.Clear(engine::Color::Black());
  engine::UiRenderer::Draw(renderer);
  const std::filesystem::path folder = std::filesystem::current_path() / "test-output";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "popup_main_menu.png").string();
  ASSERT_TRUE(display->SaveScreenshot(path, &error)) << error;
  support::PngImage shot;
  ASSERT_TRUE(shot.Load(path));
  // The camera's screen size is static and outlasts this test's small display, so it is set to the
  // full canvas size once the picture is taken.
  engine::Camera::SetScreenSize({1080, 1920});

  // Canvas point to picture pixel at half scale.
  auto at = [&](float x, float y) { return shot.At(static_cast<int>(x / 2), static_cast<int>((1920 - y) / 2)); };
  // Canvas y grows upward and picture rows grow downward, so (20, 20) reads pixel (10, 950), near
  // the bottom left corner, and (200, 1000) reads (100, 460).
  const support::Rgb background = at(20, 20);
  const support::Rgb card = at(200, 1000);
  const support::Rgb play = at(300, 400);
  EXPECT_TRUE(support::Near(background, {250, 214, 158}, 3));
  EXPECT_TRUE(support::Near(card, {255, 247, 230}, 3)) << "the level card";
  EXPECT_FALSE(support::Near(card, background, 10));
  EXPECT_GT(play.g, play.r + 60) << "the Play button is the green of going on";
  int inked = 0;
  // Steps of 2 canvas units visit each picture pixel once, 240 by 80 of them. The card's red is
  // about 255, so a red below 150 counts as lettering.
  for (int x = 300; x < 780; x += 2) {
    for (int y = 960; y < 1120; y += 2) inked += at(static_cast<float>(x), static_cast<float>(y)).r < 150;
  }
  EXPECT_GT(inked, 50) << "the level is written on its badge";
}

}  // namespace
}  // namespace game
