/*
 * Builds the popup offered on restarting a hard level and hands back its hidden root. Inside the
 * Instantiate callback the root gets its PopupRestart first, then a backdrop and a panel. As each
 * button is made its pointer goes into a field of that component, so the builder adds no click
 * handlers of its own. The watch-ad and gem buttons share one helper and differ in name, colour
 * and side.
 */
#include "content/RestartPopupBuilder.h"

#include <string>

#include "content/PriceButtonBuilder.h"
#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/CurrencyCostItemUI.h"
#include "game/ui/PopupRestart.h"
#include "game/ui/ShopBuyButton.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr Vec2 bottomCentre{0.5f, 0};
constexpr Vec2 panelSize{880, 1000};
constexpr Vec2 buyButtonSize{360, 170};

// A buy button in the shop's look: the ad zone or the gem price with its badge.
game::ShopBuyButton* BuyButton(GameObject* panel, const std::string& name, Color color, Vec2 position) {
  PriceButtonDef def;
  def.name = name;
  def.anchor = bottomCentre;
  def.position = position;
  def.size = buyButtonSize;
  def.color = color;
  // The text may use 340 of the button's 360, which leaves 20 units free for the edges.
  def.adTextWidth = 340;
  def.badgeSize = 76;
  def.priceTextWidth = 240;
  return BuildPriceButton(panel, def);
}

}  // namespace

GameObject* BuildRestartPopup(GameObject* parent) {
  return GameObject::Instantiate(
      "PopupRestart",
      [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Stretch();
        root.SetActive(false);
        auto* popup = root.AddComponent<game::PopupRestart>();
        // The dim only darkens: a stray tap must not throw the map back to its start.
        L::Fill(&root, "Backdrop")->gameObject()->AddComponent<engine::Image>()->color = L::backdrop;
        GameObject* panel = L::Node(&root, "Content", centre, {0, 0}, panelSize)->gameObject();
        L::RoundedImage(panel, L::panel, L::panelRadius, L::edge);
        // The panel alone is given for scaling, so the backdrop stays out of it and keeps covering
        // the screen.
        popup->scaleContent = panel->transform();
        GameObject* header = L::Node(panel, "Header", topCentre, {0, -20}, {panelSize.x - 40, 150}, topCentre)->gameObject();
        // The header sits 20 inside the panel, so its corners take a radius 16 smaller to run
        // along the panel's own.
        L::RoundedImage(header, L::panelHeader, L::panelRadius - 16, 10);
        L::Label(header, "Title", "<b>Try again?</b>", L::titleSize, Color::White(), centre, {0, 5},
                 {panelSize.x - 80, 130})
            ->shadowOffset = {0, 4};
        L::Label(panel, "Text", "Keep your progress and play\nthis hard level again.", L::bodySize, L::ink, topCentre,
                 {0, -290}, {800, 150});
        L::Label(panel, "SkipText", "Or start this level over from its first part.", 36, L::ink,
                                    topCentre, {0, -420}, {800, 80});

        // Two buttons 360 wide, centred 200 to either side of the middle: they span -380 to -20
        // and 20 to 380, with a gap of 40 between them.
        popup->watchAdsBtn = BuyButton(panel, "WatchAdsButton", L::secondary, {-200, 300});
        popup->gemBtn = BuyButton(panel, "GemButton", L::primary, {200, 300});
        // Takes the same height as the two buttons above and overlaps both, from -280 to 280. It
        // therefore starts switched off, and showing it means hiding that pair.
        engine::Button* retry = L::TextButton(panel, "RetryButton", "Retry", L::primary, bottomCentre, {0, 300},
                                              {560, buyButtonSize.y});
        retry->gameObject()->SetActive(false);
        popup->retryButton = retry;
        engine::Button* skip = L::TextButton(panel, "SkipButton", "Start over", L::secondary, bottomCentre, {0, 100},
                                             {560, 140});
        popup->skipButton = skip;
        // The back key skips, as the button does.
        popup->closeButton = skip;
      },
      parent);
}

}  // namespace content
