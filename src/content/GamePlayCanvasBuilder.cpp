#include "content/GamePlayCanvasBuilder.h"

#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/GamePlayCanvas.h"
#include "game/screens/LevelText.h"
#include "game/ui/MyBannerPlaceHolder.h"
#include "game/ui/CurrencyBarItem.h"
#include "game/ui/FixedLocalPosition.h"
#include "game/screens/UndoButton.h"
#include "game/ui/SliderButton.h"
#include "game/ui/WoodBar.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr float topBarHeight = 240;
constexpr float bottomBarHeight = 300;

// A strip across the full width, anchored to the top or bottom edge with its pivot on that edge.
engine::RectTransform* Bar(GameObject* parent, const char* name, bool top, float height) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
  rect->pivot = {0.5f, top ? 1.0f : 0.0f};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, height};
  return rect;
}

// The gem counter goes into the top bar's holder for it when the layout has one, else beside the wood
// counter on the bar's other side.
void AddGemBar(GameObject* root, GameObject* topBar) {
  GameObject* holder = nullptr;
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true)) {
    if (t->gameObject()->name() == "GemBarHolder") holder = t->gameObject();
  }
  if (holder) {
    L::GemCounter(holder, centre, {0, 0});
  } else {
    L::GemCounter(topBar, {1, 0}, {-200, -70});
  }
}

// A round badge on a button's top-right corner.
engine::Text* Badge(GameObject* button, const char* name, engine::Color color, const std::string& text) {
  GameObject* badge = L::Node(button, name, {1, 1}, {-20, -20}, {96, 96})->gameObject();
  L::RoundedImage(badge, color, 48, 6)->raycastTarget = false;
  engine::Text* label = L::Label(badge, "Text", text, 44, Color::White(), centre, {0, 3}, {96, 80});
  label->shadowOffset = {0, 2};
  return label;
}

// The undo booster: its stock on a badge, or the plus badge once none is left.
void BuildUndoButton(GameObject* bar) {
  engine::Button* button = L::TextButton(bar, "UndoButton", "Undo", L::secondary, centre, {-300, 0}, {260, 170});
  auto* undo = button->gameObject()->AddComponent<game::UndoButton>();
  undo->buttonComponent = button;
  undo->remainText = Badge(button->gameObject(), "Remain", L::danger, "0");
  undo->remainObject = undo->remainText->transform()->parent()->gameObject();
  undo->numAddRvText = Badge(button->gameObject(), "Plus", L::primary, "+");
  undo->plusIcon = undo->numAddRvText->transform()->parent()->gameObject();
  // Adverts do not pay for boosters yet; the mark stays hidden.
  undo->adIcon = L::Node(button->gameObject(), "AdIcon", {1, 1}, {-20, -20}, {96, 96})->gameObject();
  undo->adIcon->SetActive(false);
}

}  // namespace

game::GamePlayCanvas* BuildGamePlayCanvas() {
  game::GamePlayCanvas* hud = nullptr;
  GameObject::Instantiate("GamePlayCanvas", [&hud](GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    hud = root.AddComponent<game::GamePlayCanvas>();
    hud->canvas = canvas;

    engine::RectTransform* inGame = L::Fill(&root, "InGameHolder");
    inGame->sizeDelta = {0, -topBarHeight};
    inGame->anchoredPosition = {0, -topBarHeight / 2};
    hud->inGameHolder = inGame;
    // The free area starts below the wood counter, which hangs under the top bar.
    hud->topInGameHolder = L::Node(inGame->gameObject(), "TopInGameHolder", {0.5f, 1}, {0, -125}, {1000, 160}, {0.5f, 1});
    hud->bottomInGameHolder =
        L::Node(inGame->gameObject(), "BottomInGameHolder", {0.5f, 0}, {0, 20}, {1000, 160}, {0.5f, 0});

    engine::RectTransform* top = Bar(&root, "TopUI", true, topBarHeight);
    top->gameObject()->AddComponent<engine::Image>()->color = L::hudBar;
    hud->topUI = top;
    GameObject* plate = L::Node(top->gameObject(), "LevelPlate", centre, {0, 10}, {480, 130})->gameObject();
    L::RoundedImage(plate, L::panel, 65, 10);
    engine::Text* level = L::Label(plate, "LevelText", game::LevelText::Caption(1), 64, L::ink, centre, {0, 5}, {460, 110});
    level->gameObject()->AddComponent<game::LevelText>();
    hud->levelText = level;
    engine::Button* restart =
        L::TextButton(top->gameObject(), "RestartButton", "Retry", L::secondary, {0, 0.5f}, {150, 10}, {230, 140});
    if (auto* caption = restart->GetComponentInChildren<engine::Text>(true)) caption->fontSize = 52;
    hud->restartButton = restart;
    engine::Button* gear = L::TextButton(top->gameObject(), "SettingsButton", "", L::secondary, {1, 0.5f}, {-120, 10},
                                         {150, 150});
    L::MenuMark(gear->gameObject());
    hud->settingsButton = gear;
    GameObject* progress = L::Node(top->gameObject(), "LevelProgressBar", {0.5f, 0}, {0, -30}, {520, 50})->gameObject();
    hud->levelProgressBar = progress;
    game::CurrencyBarItem* woodItem = L::CurrencyBar(top->gameObject(), "WoodCurrencyBar", "WoodIcon", {0, 0}, {200, -70}, {280, 90});
    GameObject* wood = woodItem->gameObject();
    hud->woodCurrencyBar = wood;
    hud->woodIcon = woodItem->icon->transform();
    // The wood pieces aim at the icon: it stays on its place.
    auto* iconPlace = woodItem->icon->gameObject()->AddComponent<game::FixedLocalPosition>();
    if (const engine::RectTransform* iconRect = woodItem->icon->rectTransform()) {
      iconPlace->localPosition = {iconRect->anchoredPosition.x, 0, 0};
    }
    wood->AddComponent<game::WoodBar>()->currencyBarItem = woodItem;
    AddGemBar(&root, top->gameObject());
    GameObject* timer = L::Node(top->gameObject(), "TimerProgress", {0.5f, 0}, {0, -100}, {520, 50})->gameObject();
    timer->SetActive(false);
    hud->timerProgress = timer;

    // The banner's strip and a margin; the bottom bar sits on it.
    hud->bannerPlaceHolder = Bar(&root, "MyBannerPlaceHolder", false, 0)->gameObject()->AddComponent<game::MyBannerPlaceHolder>();
    engine::RectTransform* bottom = Bar(&root, "BottomUI", false, bottomBarHeight);
    bottom->gameObject()->AddComponent<engine::Image>()->color = L::hudBar;
    hud->bottomUI = bottom;
    BuildUndoButton(bottom->gameObject());

    GameObject* warning = L::Node(&root, "HardLevelWarning", centre, {0, 200}, {900, 220})->gameObject();
    warning->SetActive(false);
    L::RoundedImage(warning, L::danger, 60, L::edge)->raycastTarget = false;
    L::Label(warning, "Text", "<b>Hard level!</b>", L::titleSize, Color::White(), centre, {0, 8}, {860, 180})
        ->shadowOffset = {0, 4};
    hud->hardLevelWarning = warning;
    hud->hardLevelAnimator = warning->AddComponent<engine::CanvasGroup>();
    hud->hardLevelAnimator->blocksRaycasts = false;

    engine::Text* fps = L::Label(&root, "FpsText", "", 36, Color::White(), {0, 0}, {150, 340}, {260, 60});
    fps->alignment = engine::HorizontalAlign::Left;
    fps->gameObject()->SetActive(false);
    hud->fpsText = fps;
    engine::Button* cheat = L::TextButton(&root, "CheatButton", "Dev", L::danger, {0, 0.5f}, {120, 0}, {200, 130});
    cheat->gameObject()->SetActive(false);

    // Developer switches for trying holes by tap; the HUD shows them in test mode only.
    hud->toggleAddHole = L::Switch(&root, "ToggleAddHole", {0, 0.5f}, {150, -200});
    hud->toggleRemoveHole = L::Switch(&root, "ToggleRemoveHole", {0, 0.5f}, {150, -340});
    hud->cheatBtn = cheat->gameObject();
  });
  return hud;
}

}  // namespace content
