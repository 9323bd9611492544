#include "content/GamePlayCanvasBuilder.h"

#include <type_traits>

#include "content/StaminaPopupBuilder.h"
#include "content/TimedLevelScreenBuilder.h"
#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonSound.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/GamePlayCanvas.h"
#include "game/screens/LevelText.h"
#include "game/ui/MyBannerPlaceHolder.h"
#include "game/ui/CurrencyBarItem.h"
#include "game/ui/FixedLocalPosition.h"
#include "game/screens/AddHoleButton.h"
#include "game/screens/RemoveNailButton.h"
#include "game/screens/SkipLevelButton.h"
#include "game/screens/UndoButton.h"
#include "game/ui/SelfReloadUINew.h"
#include "game/ui/SliderButton.h"
#include "game/ui/StaminaUi.h"
#include "game/ui/WoodBar.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr float topBarHeight = 300;
constexpr float bottomBarHeight = L::thumbBarHeight;
constexpr float sideMargin = L::sideMargin;
constexpr float rowTop = 25;
constexpr Vec2 counterSize{300, 120};
constexpr float buttonSide = L::thumbButton;
constexpr float shopSide = 130;
constexpr float holderSide = 140;
constexpr float holderGap = 16;
// Between the bars and the board.
constexpr float boardMargin = 20;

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

// A round badge on a button's top-right corner.
constexpr float badgeSide = 64;
engine::Text* Badge(GameObject* button, const char* name, engine::Color color, const std::string& text) {
  GameObject* badge = L::Node(button, name, {1, 1}, {-8, -8}, {badgeSide, badgeSide})->gameObject();
  L::RoundedImage(badge, color, badgeSide / 2, 4)->raycastTarget = false;
  engine::Text* label = L::Label(badge, "Text", text, 36, Color::White(), centre, {0, 2}, {badgeSide, badgeSide});
  label->shadowOffset = {0, 2};
  return label;
}

// A booster fills its holder: its stock on a badge, or the plus badge once none is left. The holder
// shows while the booster has a use in the level.
template <class Booster>
Booster* BuildBoosterButton(GameObject* holder, const char* name, const char* caption) {
  engine::Button* button = L::TextButton(holder, name, caption, L::secondary, centre, {0, 0}, {holderSide, holderSide});
  if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->fontSize = 36;
  auto* booster = button->gameObject()->AddComponent<Booster>();
  booster->buttonComponent = button;
  booster->holder = holder;
  booster->remainText = Badge(button->gameObject(), "Remain", L::danger, "0");
  booster->remainObject = booster->remainText->transform()->parent()->gameObject();
  engine::Text* plus = Badge(button->gameObject(), "Plus", L::primary, "+");
  booster->plusIcon = plus->transform()->parent()->gameObject();
  // The offer shows its own ad button; the mark on the booster stays hidden.
  booster->adIcon = L::Node(button->gameObject(), "AdIcon", {1, 1}, {-8, -8}, {badgeSide, badgeSide})->gameObject();
  booster->adIcon->SetActive(false);
  if constexpr (std::is_same_v<Booster, game::UndoButton>) booster->numAddRvText = plus;
  return booster;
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
    // The free area's edges, a small margin inside the bars.
    hud->topInGameHolder = L::Node(inGame->gameObject(), "TopInGameHolder", {0.5f, 1}, {0, -boardMargin},
                                   {1000, 10}, {0.5f, 1});
    hud->bottomInGameHolder = L::Node(inGame->gameObject(), "BottomInGameHolder", {0.5f, 0}, {0, boardMargin},
                                      {1000, 10}, {0.5f, 0});

    // The top bar only reports: the wood counter, the level and the gems in a row, the level's
    // progress under them.
    engine::RectTransform* top = Bar(&root, "TopUI", true, topBarHeight);
    top->gameObject()->AddComponent<engine::Image>()->color = L::hudBar;
    hud->topUI = top;
    // The wood counter on the left, the level in the middle, the gems on the right.
    game::CurrencyBarItem* woodItem =
        L::CurrencyBar(top->gameObject(), "WoodCurrencyBar", "WoodIcon", {0, 1},
                       {sideMargin + counterSize.x / 2, -rowTop - counterSize.y / 2}, counterSize);
    GameObject* wood = woodItem->gameObject();
    hud->woodCurrencyBar = wood;
    hud->woodIcon = woodItem->icon->transform();
    // The wood pieces aim at the icon: it stays on its place.
    auto* iconPlace = woodItem->icon->gameObject()->AddComponent<game::FixedLocalPosition>();
    if (const engine::RectTransform* iconRect = woodItem->icon->rectTransform()) {
      iconPlace->localPosition = {iconRect->anchoredPosition.x, 0, 0};
    }
    auto* woodBar = wood->AddComponent<game::WoodBar>();
    woodBar->currencyBarItem = woodItem;
    // The whole pill takes the tap.
    if (engine::Image* pill = wood->GetComponent<engine::Image>()) pill->raycastTarget = true;
    woodBar->button = wood->AddComponent<engine::Button>();
    wood->AddComponent<game::ButtonSound>();
    GameObject* plate = L::Node(top->gameObject(), "LevelPlate", {0.5f, 1}, {0, -rowTop}, {360, counterSize.y},
                                {0.5f, 1})->gameObject();
    // A dark plate: the level number's bright green reads on it, as it would not on cream.
    L::RoundedImage(plate, L::ink, counterSize.y / 2, 6);
    engine::Text* level = L::Label(plate, "LevelText", game::LevelText::Caption(1), 56, L::panel, centre, {0, 3}, {340, 100});
    level->gameObject()->AddComponent<game::LevelText>();
    hud->levelText = level;
    GameObject* gems =
        L::Node(top->gameObject(), "GemBarHolder", {1, 1}, {-sideMargin, -rowTop}, counterSize, {1, 1})->gameObject();
    L::GemCounter(gems, centre, {0, 0}, counterSize);
    hud->levelProgressBar =
        L::Node(top->gameObject(), "LevelProgressBar", {0.5f, 1}, {0, -150}, {520, 44}, {0.5f, 1})->gameObject();
    GameObject* timer = L::Node(top->gameObject(), "TimerProgress", {0.5f, 1}, {0, -200}, {520, 44}, {0.5f, 1})->gameObject();
    BuildTimerBar(timer);
    timer->SetActive(false);
    hud->timerProgress = timer;
    // The shop under the gem counter, clear of the progress bars in the middle.
    engine::Button* shop = L::TextButton(top->gameObject(), "ShopButton", "Shop", L::secondary, {1, 1},
                                         {-sideMargin - shopSide / 2, -rowTop - counterSize.y - 15 - shopSide / 2},
                                         {shopSide, shopSide});
    if (auto* caption = shop->GetComponentInChildren<engine::Text>(true)) caption->fontSize = 40;
    hud->shopButton = shop;
    // The lives under the wood counter, mirroring the shop under the gems.
    constexpr engine::Vec2 livesSize{250, 110};
    hud->staminaUi = BuildStaminaUi(top->gameObject(), {0, 1},
                                    {sideMargin + livesSize.x / 2, -rowTop - counterSize.y - 15 - livesSize.y / 2},
                                    livesSize);

    // The banner's strip and a margin; the bottom bar sits on it.
    hud->bannerPlaceHolder = Bar(&root, "MyBannerPlaceHolder", false, 0)->gameObject()->AddComponent<game::MyBannerPlaceHolder>();
    // Everything the thumb presses: restart, the boosters, settings.
    engine::RectTransform* bottom = Bar(&root, "BottomUI", false, bottomBarHeight);
    bottom->gameObject()->AddComponent<engine::Image>()->color = L::hudBar;
    hud->bottomUI = bottom;
    engine::Button* restart = L::TextButton(bottom->gameObject(), "RestartButton", "Retry", L::secondary, {0, 0.5f},
                                            {sideMargin + 100, 0}, {200, buttonSide});
    if (auto* caption = restart->GetComponentInChildren<engine::Text>(true)) caption->fontSize = 52;
    hud->restartButton = restart;
    engine::Button* gear = L::TextButton(bottom->gameObject(), "SettingsButton", "", L::secondary, {1, 0.5f},
                                         {-sideMargin - buttonSide / 2, 0}, {buttonSide, buttonSide});
    L::MenuMark(gear->gameObject());
    hud->settingsButton = gear;
    // A booster shows its holder when it can be used; the row centres the ones shown.
    engine::RectTransform* boosters = L::Node(bottom->gameObject(), "BoosterRow", centre, {0, 0},
                                              {4 * holderSide + 3 * holderGap, holderSide});
    auto* row = boosters->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = holderGap;
    row->childAlignmentX = engine::HorizontalAlign::Center;
    row->childAlignmentY = engine::VerticalAlign::Middle;
    // Holders that show as the level opens are placed together, once.
    boosters->gameObject()->AddComponent<game::SelfReloadUINew>();
    const auto holder = [boosters](const char* name) {
      return L::Node(boosters->gameObject(), name, centre, {0, 0}, {holderSide, holderSide})->gameObject();
    };
    BuildBoosterButton<game::UndoButton>(holder("UndoHolder"), "UndoButton", "Undo");
    BuildBoosterButton<game::SkipLevelButton>(holder("SkipLevelHolder"), "SkipButton", "Skip");
    BuildBoosterButton<game::AddHoleButton>(holder("AddHoleHolder"), "AddHoleButton", "Hole");
    auto* remover = BuildBoosterButton<game::RemoveNailButton>(holder("RemoveNailHolder"), "RemoveNailButton", "Screw");
    // In the top bar under the level's name while the next tap on a screw removes it, so it hides
    // nothing of the board.
    GameObject* sign = L::Node(top->gameObject(), "SelectingSign", {0.5f, 1}, {-40, -rowTop - counterSize.y - 20},
                               {640, 110}, {0.5f, 1})->gameObject();
    L::RoundedImage(sign, L::danger, 55, 6)->raycastTarget = false;
    L::Label(sign, "Text", "<b>Tap a screw to remove it</b>", 42, Color::White(), centre, {0, 3}, {610, 100})
        ->raycastTarget = false;
    sign->SetActive(false);
    remover->selectingObject = sign;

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
    BuildLosePanel(&root);
  });
  return hud;
}

}  // namespace content
