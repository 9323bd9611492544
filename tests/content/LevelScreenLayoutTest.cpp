/*
 * Boots the whole game at several phone screen sizes and measures where the menu, the level's bars
 * and the board land in pixels. Interface rectangles go through their canvas and sprites through
 * the camera, and both end up as a ScreenBox, so the two kinds can be compared directly. The
 * single test runs in play order: it measures the banner and the menu first, then taps into the
 * level and compares the level's layout with those earlier numbers. Changing the order of the
 * scripts would change which screen is being measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/CameraFitter.h"
#include "game/board/LockedHole.h"
#include "game/levels/LockedHolePlacement.h"
#include "game/screens/GamePlayCanvas.h"
#include "game/screens/PopupMainMenu.h"
#include "game/ui/MyBannerPlaceHolder.h"
#include "support/ComposedGameTest.h"

namespace content {
namespace {

using engine::Vec2;

// A rectangle on the screen in pixels, y down.
struct ScreenBox {
  // With y pointing down, min is the top left corner and max the bottom right, so a smaller y is
  // higher on the screen.
  Vec2 min, max;
  Vec2 Size() const { return max - min; }
};

// Converts two opposite corners and sorts them per axis, because the corner that is lowest in the
// world need not have the smallest screen coordinates. The rectangle must belong to an object
// under a canvas, as the canvas is used unchecked.
ScreenBox OnScreen(const engine::RectTransform& rect) {
  const engine::Canvas* canvas = engine::Canvas::Of(*rect.gameObject());
  const engine::Rect r = rect.WorldRect();
  const Vec2 a = canvas->ToScreen(r.min), b = canvas->ToScreen(r.max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Takes the sprite as an upright box centred on its position: rotation is ignored, so this suits
// only unrotated sprites. A sprite 4 wide at scale 2 has a half width of 4 * 2 / 2 = 4 and reaches
// 4 world units to each side.
ScreenBox OnScreen(const engine::SpriteRenderer& sprite, const engine::Camera& camera) {
  const engine::Vec3 scale = sprite.transform()->lossyScale();
  const Vec2 half{sprite.size.x * scale.x / 2, sprite.size.y * scale.y / 2};
  const engine::Vec3 at = sprite.transform()->position();
  const Vec2 a = camera.WorldToScreenPoint({at.x - half.x, at.y - half.y, 0});
  const Vec2 b = camera.WorldToScreenPoint({at.x + half.x, at.y + half.y, 0});
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Gives null both when the path leads nowhere and when the object there has no RectTransform, so
// callers check one result for both.
engine::RectTransform* Named(engine::GameObject& root, const std::string& path) {
  engine::Transform* t = root.transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

struct ScreenSize {
  int width, height;
};

// The game booted on a screen of the parameter's size, through the menu into the first level.
class LevelScreenLayout : public testing_support::ComposedGameTest, public testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    // The size has to be set before the base SetUp, which boots the game with it.
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
    ComposedGameTest::SetUp();
  }
};

// Touch targets of 120 reference pixels or more, wholly on the screen.
void ExpectPressable(const engine::RectTransform& rect, Vec2 screen) {
  SCOPED_TRACE(rect.gameObject()->name());
  // Dividing by the canvas scale turns screen pixels back into reference pixels. At a scale of 0.5
  // a button 60 pixels wide measures 120 and just passes; the small slack absorbs float rounding.
  const float scale = engine::Canvas::Of(*rect.gameObject())->ScaleFactor();
  const ScreenBox box = OnScreen(rect);
  EXPECT_GE(box.Size().x / scale, 120 - 1e-3f);
  EXPECT_GE(box.Size().y / scale, 120 - 1e-3f);
  EXPECT_GE(box.min.x, 0);
  EXPECT_GE(box.min.y, 0);
  EXPECT_LE(box.max.x, screen.x);
  EXPECT_LE(box.max.y, screen.y);
}

// The menu and the level at one screen size: the bars hold what they should, every button is big
// enough and on the screen, the bottom bar clears the banner, the board just fits between the bars,
// the backdrop covers the whole view, and settings sit at one place on both screens.
TEST_P(LevelScreenLayout, TheLevelAndTheMenuAreLaidOutForTheScreensRealSize) {
  const Vec2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  const auto& menu = Play("wait 1\nexpect PopupMainMenu visible\n");
  ASSERT_TRUE(menu.Passed()) << menu.Failure();
  // Every limit below is computed from the parameter, so the test stops here if the game runs at
  // another size.
  ASSERT_EQ(engine::Camera::ScreenSize(), screen);

  const auto banners = engine::SceneManager::FindObjectsOfType<engine::RectTransform>();
  // Only an active banner counts, since a hidden one takes no room on the screen.
  const auto houseBanner = std::find_if(banners.begin(), banners.end(), [](const engine::RectTransform* r) {
    return r->gameObject()->name() == "HouseBanner" && r->gameObject()->activeInHierarchy();
  });
  ASSERT_NE(houseBanner, banners.end()) << "the banner is up once loading ends";
  const float bannerTop = OnScreen(**houseBanner).min.y;
  EXPECT_LT(bannerTop, screen.y - 10);

  const auto menus = engine::SceneManager::FindObjectsOfType<game::PopupMainMenu>();
  ASSERT_EQ(menus.size(), 1u);
  engine::GameObject& menuRoot = *menus.front()->gameObject();
  engine::RectTransform* menuGear = Named(menuRoot, "Content/MyBannerPlaceHolder/BottomRow/SettingsButton");
  engine::RectTransform* play = Named(menuRoot, "Content/MyBannerPlaceHolder/BottomRow/PlayButton");
  ASSERT_TRUE(menuGear && play);
  for (const engine::RectTransform* button : {menuGear, play}) {
    ExpectPressable(*button, screen);
    EXPECT_LE(OnScreen(*button).max.y, bannerTop) << button->gameObject()->name() << " stays clear of the banner";
    // Tests the button's vertical centre: on a screen 1280 high it must lie below about 853.
    EXPECT_GT(OnScreen(*button).min.y + OnScreen(*button).Size().y / 2, screen.y * 2 / 3) << "within the thumb's reach";
  }
  // Kept as plain numbers, because the next script leaves the menu and the level's settings button
  // is compared with this place later.
  const ScreenBox menuGearBox = OnScreen(*menuGear);

  const auto& level = Play("tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nexpect level Level 1-1\n");
  ASSERT_TRUE(level.Passed()) << level.Failure();
  const auto huds = engine::SceneManager::FindObjectsOfType<game::GamePlayCanvas>();
  ASSERT_EQ(huds.size(), 1u);
  engine::GameObject& hud = *huds.front()->gameObject();

  for (const char* reported : {"TopUI/LevelPlate/LevelText", "TopUI/WoodCurrencyBar/WoodIcon", "TopUI/GemBarHolder"}) {
    EXPECT_NE(Named(hud, reported), nullptr) << reported;
  }
  engine::RectTransform* gems = Named(hud, "TopUI/GemBarHolder");
  ASSERT_NE(gems, nullptr);
  EXPECT_TRUE(gems->gameObject()->activeInHierarchy());
  EXPECT_GE(gems->Size().x, 240) << "room for a counter as wide as the wood one";

  // Every booster has a use in the first level: the four holders stand side by side in the bar.
  // Laid out as the next draw lays it out.
  engine::Canvas::Of(hud)->UpdateLayout();
  // Starts left of the screen so that the first holder passes. Each holder must then begin at or
  // after the right edge of the one before, which also fixes their order from left to right.
  float lastRight = -1;
  for (const char* holderName : {"UndoHolder", "SkipLevelHolder", "AddHoleHolder", "RemoveNailHolder"}) {
    engine::RectTransform* holder = Named(hud, std::string("BottomUI/BoosterRow/") + holderName);
    ASSERT_NE(holder, nullptr) << holderName;
    EXPECT_TRUE(holder->gameObject()->activeInHierarchy()) << holderName;
    ExpectPressable(*holder, screen);
    EXPECT_GE(OnScreen(*holder).min.x, lastRight) << holderName << " overlaps the one before";
    lastRight = OnScreen(*holder).max.x;
  }
  engine::RectTransform* shop = Named(hud, "TopUI/ShopButton");
  ASSERT_NE(shop, nullptr);
  for (const char* counter : {"TopUI/GemBarHolder", "TopUI/LevelProgressBar", "TopUI/WoodCurrencyBar"}) {
    const ScreenBox a = OnScreen(*shop), b = OnScreen(*Named(hud, counter));
    // Two boxes are apart if, on at least one axis, one ends before the other begins. Edges that
    // merely touch count as apart.
    const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    EXPECT_TRUE(apart) << "the shop button covers " << counter;
  }
  EXPECT_LE(OnScreen(*shop).max.y, OnScreen(*Named(hud, "TopUI")).max.y + 0.5f) << "inside the top bar";
  std::vector<engine::Button*> buttons;
  // Inactive buttons are left out, since they cannot be pressed and their size and place do not
  // matter.
  for (engine::Button* b : hud.GetComponentsInChildren<engine::Button>()) {
    if (b->gameObject()->activeInHierarchy()) buttons.push_back(b);
  }
  ASSERT_GE(buttons.size(), 2u) << "restart and settings";
  for (const engine::Button* b : buttons) ExpectPressable(*b->GetComponent<engine::RectTransform>(), screen);

  engine::RectTransform* bottom = Named(hud, "BottomUI");
  engine::RectTransform* top = Named(hud, "TopUI");
  ASSERT_TRUE(bottom && top);
  const ScreenBox bottomBox = OnScreen(*bottom);
  EXPECT_LE(bottomBox.max.y, bannerTop + 0.5f) << "the bottom bar sits above the banner";
  for (const char* thumb : {"BottomUI/RestartButton", "BottomUI/SettingsButton"}) {
    ASSERT_NE(Named(hud, thumb), nullptr) << thumb;
    EXPECT_GT(OnScreen(*Named(hud, thumb)).min.y, screen.y * 2 / 3) << thumb << " within the thumb's reach";
  }
  const ScreenBox levelGear = OnScreen(*Named(hud, "BottomUI/SettingsButton"));
  // Compares the top left corners with one pixel of slack, using the box measured in the menu.
  EXPECT_NEAR(levelGear.min.x, menuGearBox.min.x, 1);
  EXPECT_NEAR(levelGear.min.y, menuGearBox.min.y, 1) << "settings are where the menu has them";

  const engine::Camera* camera = engine::Camera::main();
  const auto fitters = engine::SceneManager::FindObjectsOfType<game::CameraFitter>();
  ASSERT_TRUE(camera && fitters.size() == 1u);
  const game::CameraFitter& fitter = *fitters.front();
  ASSERT_TRUE(fitter.spriteRenderer && fitter.backdrop);
  const ScreenBox table = OnScreen(*fitter.spriteRenderer, *camera);
  // The free band runs from the lower edge of the top bar to the upper edge of the bottom bar; the
  // table has to fit in it.
  const float bandTop = OnScreen(*top).max.y, bandBottom = bottomBox.min.y;
  EXPECT_GE(table.min.y, bandTop - 0.5f) << "the table stays below the top bar";
  EXPECT_LE(table.max.y, bandBottom + 0.5f) << "and above the bottom bar";
  EXPECT_GE(table.min.x, 0);
  EXPECT_LE(table.max.x, screen.x);
  // Only one dimension can be the tight one when the table keeps its shape, so filling 90 percent
  // of either is enough. In a band 1000 pixels high, a table 900 high passes whatever its width.
  const bool fillsHeight = table.Size().y >= 0.9f * (bandBottom - bandTop);
  const bool fillsWidth = table.Size().x >= 0.9f * screen.x;
  EXPECT_TRUE(fillsHeight || fillsWidth) << "the table is " << table.Size().x << " x " << table.Size().y
                                         << " px in a free area " << screen.x << " x " << bandBottom - bandTop;

  // The add-hole booster's extra hole, closed, lies whole on the table between the bars.
  const auto extras = engine::SceneManager::FindObjectsOfType<game::LockedHole>();
  ASSERT_EQ(extras.size(), 1u);
  EXPECT_TRUE(extras.front()->locker->activeInHierarchy());
  const engine::Vec3 at = extras.front()->transform()->position();
  // The hole's position is its centre, so its full extent is one radius to each side.
  const float reach = game::LockedHolePlacement::Radius;
  const Vec2 low = camera->WorldToScreenPoint({at.x - reach, at.y - reach, 0});
  const Vec2 high = camera->WorldToScreenPoint({at.x + reach, at.y + reach, 0});
  // Each corner is checked against all four limits because low and high are named for world
  // coordinates: the one lower in the world can have the larger screen y.
  for (const Vec2 corner : {low, high}) {
    EXPECT_GE(corner.x, table.min.x);
    EXPECT_LE(corner.x, table.max.x);
    // The stricter of the table's edge and the bar's edge applies, as the table may overlap a bar
    // by up to half a pixel.
    EXPECT_GE(corner.y, std::max(table.min.y, bandTop));
    EXPECT_LE(corner.y, std::min(table.max.y, bandBottom));
  }

  // The edges must reach or pass those of the screen on all four sides, otherwise a strip of the
  // view would stay uncovered.
  const ScreenBox backdrop = OnScreen(*fitter.backdrop, *camera);
  EXPECT_LE(backdrop.min.x, 0);
  EXPECT_LE(backdrop.min.y, 0);
  EXPECT_GE(backdrop.max.x, screen.x);
  EXPECT_GE(backdrop.max.y, screen.y);
}

// The first two sizes share the 16:9 shape at different resolutions, which tests scaling alone;
// 1080x2400 is a taller 20:9 screen, which changes the room between the bars.
INSTANTIATE_TEST_SUITE_P(PhoneScreens, LevelScreenLayout,
                         testing::Values(ScreenSize{720, 1280}, ScreenSize{1080, 1920}, ScreenSize{1080, 2400}),
                         [](const testing::TestParamInfo<ScreenSize>& size) {
                           // Gives names such as "720x1280". GoogleTest allows only letters,
                           // digits and underscores here, and each name must be unique, so two
                           // entries of the same size would clash.
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace content
