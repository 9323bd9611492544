/*
 * Assembles the win screen as a tree of interface objects and hands the parts to the components
 * that run it. BuildWinScreen makes the canvas, the hidden popup and its panel, and calls the
 * helpers for the chest rows, the opening panel and the confetti. Each helper returns the
 * component it made, with that component's own pointers already filled in. The popup and the chest
 * handler share one SelfReloadUI, and the popup and the snapshot share one picture. Positions are
 * fixed offsets inside the panel, so changing one height means checking its neighbours.
 */
#include "content/WinScreenBuilder.h"

#include <iterator>
#include <string>

#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/GamePlayCanvas.h"
#include "game/screens/LevelSnapshot.h"
#include "game/screens/PopupWin.h"
#include "game/screens/WinScreenTrigger.h"
#include "game/ui/ButtonPulse.h"
#include "game/ui/ChestSlider.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/FixedGlobalScale.h"
#include "game/ui/OpenChestHandler.h"
#include "game/ui/RewardItemUi.h"
#include "game/ui/SelfReloadUI.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr Vec2 bottomCentre{0.5f, 0};
// Measured down from the panel's top, the header covers 20 to 190, the picture 215 to 815, the
// chest rows 855 to 1015 and 1030 to 1190, and the Next button 1300 to 1480. A taller part needs
// the ones below it moved.
constexpr Vec2 panelSize{940, 1500};
constexpr Vec2 pictureSize{760, 600};
constexpr float pictureY = -515;
constexpr Vec2 chestRowSize{860, 160};
constexpr float chestIconSide = 130;
constexpr int ConfettiPieces = 32;
constexpr Color ConfettiColors[] = {{0.95f, 0.33f, 0.3f, 1}, {0.98f, 0.78f, 0.2f, 1}, {0.3f, 0.7f, 0.35f, 1},
                                    {0.25f, 0.55f, 0.9f, 1}, {0.7f, 0.4f, 0.85f, 1}};
constexpr Color chestBand{0.98f, 0.78f, 0.2f, 1};
constexpr Color gemChestWood{0.55f, 0.33f, 0.18f, 1};
constexpr Color boosterChestWood{0.36f, 0.3f, 0.5f, 1};

// Makes all the pieces up front, stacked on one point and inactive, and lists them in the burst.
// The parent node has no size because it only marks where the burst starts.
game::ConfettiBurst* Confetti(GameObject* parent, const std::string& name, Vec2 at) {
  GameObject* burstObject = L::Node(parent, name, centre, at, {0, 0})->gameObject();
  auto* burst = burstObject->AddComponent<game::ConfettiBurst>();
  for (int i = 0; i < ConfettiPieces; ++i) {
    // Every third piece is a disc, 22 wide with radius 11, and the rest are upright strips.
    // Colours repeat every five pieces, so with shapes repeating every three each colour turns up
    // in both shapes.
    const Vec2 size = i % 3 == 0 ? Vec2{22, 22} : Vec2{16, 34};
    GameObject* piece = L::Node(burstObject, "Piece", centre, {0, 0}, size)->gameObject();
    engine::Image* paper = L::RoundedImage(piece, ConfettiColors[i % std::size(ConfettiColors)], i % 3 == 0 ? 11 : 3, 0);
    paper->raycastTarget = false;
    piece->SetActive(false);
    burst->pieces.emplace_back(paper);
  }
  return burst;
}

// A chest drawn from shapes: a wooden box, a gold band across its lid line and a lock plate.
engine::Image* ChestShape(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at, float side, Color wood) {
  GameObject* chest = L::Node(parent, name, anchor, at, {side, side * 0.8f})->gameObject();
  engine::Image* box = L::RoundedImage(chest, wood, side * 0.14f, side * 0.08f);
  box->raycastTarget = false;
  GameObject* band = L::Node(chest, "Band", centre, {0, side * 0.08f}, {side, side * 0.1f})->gameObject();
  L::RoundedImage(band, chestBand, 0, 0)->raycastTarget = false;
  GameObject* lock = L::Node(chest, "Lock", centre, {0, side * 0.04f}, {side * 0.22f, side * 0.26f})->gameObject();
  L::RoundedImage(lock, chestBand, side * 0.05f, side * 0.03f)->raycastTarget = false;
  return box;
}

// `y` is the row's centre measured from the panel's top, so it is negative. The chest covers 35 to
// 165 from the row's left edge and the bar 190 to 750, with the caption above the bar.
game::ChestSlider* ChestRow(GameObject* panel, const std::string& name, const std::string& caption, float y, Color wood) {
  GameObject* row = L::Node(panel, name, topCentre, {0, y}, chestRowSize)->gameObject();
  L::RoundedImage(row, L::inset, 40, 0)->raycastTarget = false;
  auto* slider = row->AddComponent<game::ChestSlider>();
  // The group sits on the row itself, so it governs the chest, caption and bar together.
  slider->canvasGroup = row->AddComponent<engine::CanvasGroup>();
  slider->chestIcon = ChestShape(row, "ChestIcon", {0, 0.5f}, {100, 0}, chestIconSide, wood);
  engine::Text* label = L::Label(row, "Caption", "<b>" + caption + "</b>", 40, L::ink, {0, 1}, {470, -38}, {500, 60});
  label->alignment = engine::HorizontalAlign::Left;

  GameObject* bar = L::Node(row, "Bar", {0, 0.5f}, {470, -22}, {560, 60})->gameObject();
  L::RoundedImage(bar, {0.84f, 0.76f, 0.64f, 1}, 30, 0)->raycastTarget = false;
  auto* track = bar->AddComponent<engine::Slider>();
  // The slider only shows progress, so the player can't drag it.
  track->interactable = false;
  engine::RectTransform* fill = L::Fill(bar, "Fill");
  // Fill stretched the node over the whole bar; pulling the right anchor back to the left edge
  // leaves it full height with no width, so the bar starts empty. The slider gets this node as its
  // fill.
  fill->SetAnchors({0, 0}, {0, 1});
  L::RoundedImage(fill->gameObject(), L::primary, 30, 6)->raycastTarget = false;
  track->fillRect = fill;
  slider->slider = track;
  // Made after the fill so that the numbers are drawn over it.
  engine::Text* progress = L::Label(bar, "ProgressText", "0/1", 40, Color::White(), centre, {0, 2}, {540, 60});
  progress->shadowOffset = {0, 3};
  slider->progressText = progress;
  return slider;
}

// The tile starts with an empty mark, name and quantity; the component holds pointers to all of
// them, so a reward can be filled in later without searching the tree.
game::RewardItemUi* RewardTile(GameObject* parent, Vec2 at) {
  GameObject* tileObject = L::Node(parent, "RewardItemUi", centre, at, {300, 320})->gameObject();
  auto* tile = tileObject->AddComponent<game::RewardItemUi>();
  tile->bgImage = L::RoundedImage(tileObject, L::inset, 40, 0);
  tile->bgImage->raycastTarget = false;
  GameObject* badge = L::Node(tileObject, "Icon", topCentre, {0, -120}, {170, 170})->gameObject();
  tile->iconImage = L::RoundedImage(badge, L::woodTone, 42, 8);
  tile->iconImage->raycastTarget = false;
  tile->iconMark = L::Label(badge, "Mark", "", 90, Color::White(), centre, {0, 5}, {170, 170});
  tile->iconMark->shadowOffset = {0, 3};
  tile->nameText = L::Label(tileObject, "NameText", "", 40, L::ink, bottomCentre, {0, 95}, {280, 60});
  tile->quantityText = L::Label(tileObject, "QuantityText", "", 60, L::primary, bottomCentre, {0, 40}, {280, 80});
  return tile;
}

// Takes exactly the picture's place and height but is 100 wider, so it covers the picture when
// shown and leaves the chest rows below visible. It starts hidden. `layout` is the panel's own
// SelfReloadUI, not a new one.
game::OpenChestHandler* OpeningPanel(GameObject* panel, game::SelfReloadUI* layout) {
  engine::RectTransform* parent = L::Node(panel, "OpenChestParent", topCentre, {0, pictureY}, {860, pictureSize.y});
  GameObject* go = parent->gameObject();
  go->SetActive(false);
  L::RoundedImage(go, L::inset, 48, 0)->raycastTarget = false;
  auto* handler = go->AddComponent<game::OpenChestHandler>();
  handler->mainSelfReloadUi = layout;
  // The chest stands in the left half and the reward tile in the right, at 200 to each side of the
  // middle. The handler is given this holder, not the box, so the box and its lid are handled as
  // one object.
  GameObject* open = L::Node(go, "OpenChest", centre, {-200, 90}, {260, 260})->gameObject();
  ChestShape(open, "Chest", centre, {0, -20}, 240, gemChestWood);
  // The lid thrown back: a band above the box.
  GameObject* lid = L::Node(open, "Lid", centre, {0, 105}, {240, 50})->gameObject();
  L::RoundedImage(lid, gemChestWood, 20, 8)->raycastTarget = false;
  handler->openChestImage = open;
  handler->rewardItemUi = RewardTile(go, {200, 90});

  engine::RectTransform* buttons = L::Node(go, "ClaimButtons", bottomCentre, {0, 110}, {820, 150});
  handler->claimButtons = buttons;
  // One group covers both claim buttons, so they can be faded or blocked together.
  handler->claimButtonCanvasGroup = buttons->gameObject()->AddComponent<engine::CanvasGroup>();
  // The plain claim is the way on; doubling with an ad is the second choice.
  handler->claimButton = L::TextButton(buttons->gameObject(), "ClaimButton", "Claim", L::primary, centre, {-205, 0},
                                       {380, 150});
  handler->claimX2Button = L::TextButton(buttons->gameObject(), "ClaimX2Button", "x2 with ad", L::secondary, centre,
                                         {205, 0}, {380, 150});
  // Centred over the reward tile, and made after it so that the pieces are drawn in front.
  handler->particleReward = Confetti(go, "RewardConfetti", {200, 120});
  return handler;
}

}  // namespace

// `hud` is only stored in the popup here, not used. The popup comes back hidden, with its pointers
// set.
game::PopupWin* BuildWinScreen(game::GamePlayCanvas* hud) {
  // The callback fills this local through a reference, so Instantiate has to run it before
  // returning; run any later, it would write to a variable that is gone and the caller would get
  // null.
  game::PopupWin* popup = nullptr;
  GameObject::Instantiate("WinScreen", [&popup, hud](GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    // Above the level's display, under the lasting canvas's popups (the reward reveal among them).
    root.AddComponent<engine::Canvas>()->sortingOrder = 5;
    // The trigger sits on the root, which stays active, because the popup's own object is switched
    // off just below.
    auto* trigger = root.AddComponent<game::WinScreenTrigger>();

    GameObject* screen = L::Fill(&root, "PopupWin")->gameObject();
    screen->SetActive(false);
    L::Fill(screen, "Backdrop")->gameObject()->AddComponent<engine::Image>()->color = L::backdrop;
    GameObject* panel = L::Node(screen, "Content", centre, {0, 0}, panelSize)->gameObject();
    L::RoundedImage(panel, L::panel, L::panelRadius, L::edge)->raycastTarget = false;
    auto* layout = panel->AddComponent<game::SelfReloadUI>();

    popup = screen->AddComponent<game::PopupWin>();
    // Only the panel is given for scaling, so the backdrop keeps covering the whole screen while
    // the content changes size.
    popup->scaleContent = panel->transform();
    popup->mainSelfReloadUI = layout;
    popup->gamePlayCanvas = hud;
    trigger->popupWin = popup;

    GameObject* header = L::Node(panel, "Header", topCentre, {0, -20}, {panelSize.x - 40, 170}, topCentre)->gameObject();
    L::RoundedImage(header, L::panelHeader, L::panelRadius - 16, 10)->raycastTarget = false;
    engine::Text* title = L::Label(header, "WinTitle", "<b>Well done!</b>", 84, Color::White(), centre, {0, 6},
                                   {panelSize.x - 100, 150});
    title->shadowOffset = {0, 5};
    // Despite the two names, these hold a text and the wordings for it, not images. Each wording
    // carries its own bold tags because it replaces the whole string.
    popup->winTitleImg = title;
    popup->winTitleSprites = {"<b>Well done!</b>", "<b>Brilliant!</b>", "<b>Map cleared!</b>", "<b>Superb!</b>"};

    // The board as it was when the level began, its edges framed in wood.
    engine::RectTransform* picture = L::Node(panel, "LevelPicture", topCentre, {0, pictureY}, pictureSize);
    engine::Image* shot = picture->gameObject()->AddComponent<engine::Image>();
    shot->color = L::inset;
    shot->raycastTarget = false;
    constexpr float rim = 18;
    // Each rim uses its anchor as its pivot too, so it lies inside the picture's edge: the top one
    // covers the uppermost 18 of the 600 units. The picture therefore keeps its outer size.
    const struct {
      const char* name;
      Vec2 anchor;
      Vec2 size;
    } rims[] = {{"RimTop", {0.5f, 1}, {pictureSize.x, rim}},
                {"RimBottom", {0.5f, 0}, {pictureSize.x, rim}},
                {"RimLeft", {0, 0.5f}, {rim, pictureSize.y}},
                {"RimRight", {1, 0.5f}, {rim, pictureSize.y}}};
    for (const auto& edge : rims) {
      GameObject* bar = L::Node(picture->gameObject(), edge.name, edge.anchor, {0, 0}, edge.size, edge.anchor)->gameObject();
      L::RoundedImage(bar, L::woodTone, 0, 0)->raycastTarget = false;
    }
    // The snapshot also goes on the active root rather than on the hidden screen. It and the popup
    // point at the same image.
    root.AddComponent<game::LevelSnapshot>()->image = shot;
    popup->levelScreenShotImg = shot;

    // The order matters to code that picks a row by index: the gem chest is element 0 and the
    // booster chest element 1.
    popup->chestSliders.emplace_back(ChestRow(panel, "GemChestBar", "Gem chest", -935, gemChestWood));
    popup->chestSliders.emplace_back(ChestRow(panel, "BoosterChestBar", "Booster chest", -1110, boosterChestWood));

    game::OpenChestHandler* handler = OpeningPanel(panel, layout);
    popup->openChestHandler = handler;
    popup->openChestParent = handler->GetComponent<engine::RectTransform>();

    engine::Button* next = L::TextButton(panel, "NextButton", "Next", L::primary, bottomCentre, {0, 110}, {560, 180});
    // The screen is already inactive at this point, so the search has to include inactive children
    // to find the caption.
    if (auto* caption = next->GetComponentInChildren<engine::Text>(true)) {
      caption->fontSize = 72;
      caption->gameObject()->AddComponent<game::FixedGlobalScale>();
    }
    next->gameObject()->AddComponent<game::ButtonPulse>();
    // Next starts hidden even once the popup is shown, so it has to be switched on separately.
    next->gameObject()->SetActive(false);
    popup->nextButton = next;
    popup->interactableButtons.emplace_back(next);
    // Attached to the screen, not the panel, so scaling the content doesn't scale the confetti.
    // Being made last, it is drawn over the panel.
    popup->confettiPs = Confetti(screen, "Confetti", {0, 300});
  });
  return popup;
}

}  // namespace content
