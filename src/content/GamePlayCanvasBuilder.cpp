#include "content/GamePlayCanvasBuilder.h"

#include <string_view>

#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/effects/WoodBar.h"
#include "game/screens/GamePlayCanvas.h"
#include "game/ui/MyBannerPlaceHolder.h"
#include "game/ui/SliderButton.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr float topBarHeight = 250;
constexpr float bottomBarHeight = L::thumbBarHeight;
constexpr float sideMargin = L::sideMargin;
constexpr float rowTop = 25;
constexpr Vec2 counterSize{300, 120};
constexpr float buttonSide = L::thumbButton;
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
    GameObject* wood = L::Node(top->gameObject(), "WoodCurrencyBar", {0, 1}, {sideMargin, -rowTop}, counterSize,
                               {0, 1})->gameObject();
    hud->woodCurrencyBar = wood;
    L::RoundedImage(wood, L::panel, counterSize.y / 2, 6)->raycastTarget = false;
    GameObject* icon = L::Node(wood, "WoodIcon", {0, 0.5f}, {55, 3}, {84, 84})->gameObject();
    L::RoundedImage(icon, L::woodTone, 18, 6)->raycastTarget = false;
    hud->woodIcon = icon->transform();
    auto* counter = wood->AddComponent<game::WoodBar>();
    counter->valueText = L::Label(wood, "Value", "0", 52, L::ink, centre, {45, 3}, {180, 90});
    GameObject* plate = L::Node(top->gameObject(), "LevelPlate", {0.5f, 1}, {0, -rowTop}, {360, counterSize.y},
                                {0.5f, 1})->gameObject();
    L::RoundedImage(plate, L::panel, counterSize.y / 2, 6);
    hud->levelText = L::Label(plate, "LevelText", "<b>Level 1</b>", 56, L::ink, centre, {0, 3}, {340, 100});
    // The gem counter goes here; until it comes the place stays empty.
    L::Node(top->gameObject(), "GemBarHolder", {1, 1}, {-sideMargin, -rowTop}, counterSize, {1, 1});
    hud->levelProgressBar =
        L::Node(top->gameObject(), "LevelProgressBar", {0.5f, 1}, {0, -150}, {520, 44}, {0.5f, 1})->gameObject();
    GameObject* timer = L::Node(top->gameObject(), "TimerProgress", {0.5f, 1}, {0, -200}, {520, 44}, {0.5f, 1})->gameObject();
    timer->SetActive(false);
    hud->timerProgress = timer;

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
    for (const char* name : {"UndoHolder", "SkipLevelHolder", "AddHoleHolder", "RemoveNailHolder"}) {
      GameObject* holder = L::Node(boosters->gameObject(), name, centre, {0, 0}, {holderSide, holderSide})->gameObject();
      holder->SetActive(std::string_view(name) == "UndoHolder");
    }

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
