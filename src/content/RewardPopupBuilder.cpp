/*
 * Builds the hidden reward popup in drawing order: backdrop, panel with header and reward tile,
 * confetti, and last an invisible button over the whole screen. The tile and the confetti come
 * from helpers that return their components, which are then stored in PopupReceiveReward together
 * with the title and the tap button. Mark, name and quantity start as empty texts, so the tile has
 * nothing to say until a reward is written into it.
 */
#include "content/RewardPopupBuilder.h"

#include <iterator>
#include <string>

#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/PopupReceiveReward.h"
#include "game/ui/RewardItemUi.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr Vec2 bottomCentre{0.5f, 0};
constexpr int ConfettiPieces = 28;
constexpr Color ConfettiColors[] = {{0.95f, 0.33f, 0.3f, 1}, {0.98f, 0.78f, 0.2f, 1}, {0.3f, 0.7f, 0.35f, 1},
                                    {0.25f, 0.55f, 0.9f, 1}, {0.7f, 0.4f, 0.85f, 1}};

game::RewardItemUi* BuildTile(GameObject* panel) {
  GameObject* tileObject = L::Node(panel, "RewardItemUi", centre, {0, 10}, {420, 440})->gameObject();
  auto* tile = tileObject->AddComponent<game::RewardItemUi>();
  tile->bgImage = L::RoundedImage(tileObject, L::inset, 48, 0);
  tile->bgImage->raycastTarget = false;
  GameObject* badge = L::Node(tileObject, "Icon", topCentre, {0, -150}, {220, 220})->gameObject();
  tile->iconImage = L::RoundedImage(badge, L::woodTone, 55, 10);
  tile->iconImage->raycastTarget = false;
  tile->iconMark = L::Label(badge, "Mark", "", 120, Color::White(), centre, {0, 6}, {220, 220});
  tile->iconMark->shadowOffset = {0, 4};
  tile->nameText = L::Label(tileObject, "NameText", "", 52, L::ink, bottomCentre, {0, 120}, {400, 80});
  tile->quantityText = L::Label(tileObject, "QuantityText", "", 64, L::primary, bottomCentre, {0, 45}, {400, 90});
  return tile;
}

game::ConfettiBurst* BuildConfetti(GameObject* root) {
  // A node of no size, 60 above the screen's centre: it is just the point where the pieces start.
  GameObject* burstObject = L::Node(root, "Confetti", centre, {0, 60}, {0, 0})->gameObject();
  auto* burst = burstObject->AddComponent<game::ConfettiBurst>();
  for (int i = 0; i < ConfettiPieces; ++i) {
    // Every third piece is a 22 by 22 square with radius 11, which makes it a disc; the others are
    // 16 by 34 strips. With 28 pieces that gives 10 discs and 18 strips. Colours repeat every five
    // pieces, so each colour comes in both shapes: piece 0 is a disc in the first colour, piece 5
    // a strip in the same one.
    const Vec2 size = i % 3 == 0 ? Vec2{22, 22} : Vec2{16, 34};
    GameObject* piece = L::Node(burstObject, "Piece", centre, {0, 0}, size)->gameObject();
    engine::Image* paper = L::RoundedImage(piece, ConfettiColors[i % std::size(ConfettiColors)], i % 3 == 0 ? 11 : 3, 0);
    paper->raycastTarget = false;
    // Pieces wait switched off under the burst object, which keeps a pointer to each one's image.
    piece->SetActive(false);
    burst->pieces.emplace_back(paper);
  }
  return burst;
}

}  // namespace

game::PopupReceiveReward* BuildReceiveReward(GameObject* parent) {
  GameObject* root = L::Fill(parent, "PopupReceiveReward")->gameObject();
  root->SetActive(false);
  L::Fill(root, "Backdrop")->gameObject()->AddComponent<engine::Image>()->color = L::backdrop;
  GameObject* panel = L::Node(root, "Content", centre, {0, 0}, {760, 860})->gameObject();
  L::RoundedImage(panel, L::panel, L::panelRadius, L::edge)->raycastTarget = false;
  GameObject* header = L::Node(panel, "Header", topCentre, {0, -20}, {720, 150}, topCentre)->gameObject();
  L::RoundedImage(header, L::panelHeader, L::panelRadius - 16, 10)->raycastTarget = false;
  // DefaultTitle is wrapped in a std::string first, so that the bold tags can be joined to it with
  // plus.
  engine::Text* title = L::Label(header, "Title", std::string("<b>") + game::PopupReceiveReward::DefaultTitle + "</b>",
                                 L::titleSize, Color::White(), centre, {0, 5}, {680, 130});
  title->shadowOffset = {0, 4};

  auto* popup = root->AddComponent<game::PopupReceiveReward>();
  popup->scaleContent = panel->transform();
  popup->titleText = title;
  popup->rewardItemUi = BuildTile(panel);
  L::Label(panel, "Hint", "Tap to continue", L::bodySize, L::ink, bottomCentre, {0, 60}, {600, 70});
  // Added after the panel, so the confetti falls in front of it, and before the tap catcher, which
  // has to stay on top.
  popup->psConfetti.emplace_back(BuildConfetti(root));

  // Last, so it lies over everything the popup shows and hears every tap.
  GameObject* catcher = L::Fill(root, "TapToContinue")->gameObject();
  // The clear image draws nothing; it gives the button a surface to be hit on.
  catcher->AddComponent<engine::Image>()->color = Color::Clear();
  auto* tap = catcher->AddComponent<engine::Button>();
  // Scale 1 and an unchanged tint take away the press effect, which would make no sense on a
  // button the size of the screen.
  tap->pressedScale = 1;
  tap->pressedTint = tap->normalTint;
  popup->tapButton = tap;
  return popup;
}

}  // namespace content
