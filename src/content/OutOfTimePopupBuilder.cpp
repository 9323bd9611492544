/*
 * Builds the hidden popup that offers more time, as a sheet with a title band, two offer rows and
 * a retry button. The offers come from the popup's buyData, and one loop lays out a row for each,
 * so that data, texts and buttons share an index. The buy buttons themselves come from the shared
 * price button builder.
 */
#include "content/OutOfTimePopupBuilder.h"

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
#include "game/ui/PopupOutOfTime.h"
#include "game/ui/ShopBuyButton.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

// Anchors are fractions of the parent, with y 1 at its top; offsets from topCentre are therefore
// negative to go down.
constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr Vec2 bottomCentre{0.5f, 0};

constexpr int OfferSeconds = 30;
constexpr int OfferGems = 10;

// A buy button in the shop's look, at the row's right end.
game::ShopBuyButton* BuyButton(GameObject* row, const std::string& name, Color color) {
  // The definition's anchor is left at its default, the middle of the right edge, so -200 counts
  // leftwards from the row's end.
  PriceButtonDef def;
  def.name = name;
  def.position = {-200, 0};
  def.color = color;
  return BuildPriceButton(row, def);
}

}  // namespace

GameObject* BuildOutOfTime(GameObject* parent) {
  return GameObject::Instantiate(
      "PopupOutOfTime",
      [](GameObject& root) {
        auto* popup = root.AddComponent<game::PopupOutOfTime>();
        root.AddComponent<engine::RectTransform>()->Stretch();
        root.SetActive(false);
        // The offer is a sheet over the lower screen, so the lose panel above it (which dims the level
        // and keeps taps off the board) stays readable and its restart at hand. Under the sheet a clear
        // cover takes the taps; it closes nothing, the way out comes later.
        const Vec2 size{900, 1000};
        const float sheetBottom = 200;
        // The sheet starts at 200 and is 1000 high, so its top is at 1200; the cover reaches 1220,
        // 20 beyond it.
        engine::RectTransform* cover = L::Node(&root, "Backdrop", bottomCentre, {0, 0}, {0, sheetBottom + size.y + 20},
                                               bottomCentre);
        // Anchored to both bottom corners, the cover takes the parent's full width, and its own
        // width of 0 adds nothing.
        cover->SetAnchors({0, 0}, {1, 0});
        cover->gameObject()->AddComponent<engine::Image>()->color = Color::Clear();
        GameObject* panel = L::Node(&root, "Content", bottomCentre, {0, sheetBottom}, size, bottomCentre)->gameObject();
        L::RoundedImage(panel, L::panel, L::panelRadius, L::edge);
        popup->scaleContent = panel->transform();
        GameObject* header = L::Node(panel, "Header", topCentre, {0, -20}, {size.x - 40, 150}, topCentre)->gameObject();
        L::RoundedImage(header, L::panelHeader, L::panelRadius - 16, 10);
        L::Label(header, "Title", "<b>More time?</b>", L::titleSize, Color::White(), centre, {0, 5}, {size.x - 280, 130})
            ->shadowOffset = {0, 4};
        engine::Button* close = L::TextButton(header, "CloseButton", "X", L::danger, {1, 0.5f}, {-80, 0}, {120, 120});
        // The same button is stored twice, as the component and as its object in the closeButtons
        // list; replacing it means updating both.
        popup->closeButton = close;
        popup->closeButtons.emplace_back(close->gameObject());
        L::Label(panel, "Text", "Keep going where you are.", L::bodySize, L::ink, topCentre, {0, -215}, {800, 70});

        popup->buyData = {{game::PriceInfo(game::PriceInfo::Currency::gem, OfferGems), OfferSeconds},
                          {game::PriceInfo(game::PriceInfo::Currency::ads, 0), OfferSeconds}};
        // One colour for each entry of buyData, read by the same index; a third offer needs a
        // third colour, or the loop reads past the end.
        const Color colors[] = {L::primary, L::secondary};
        float y = -380;
        for (size_t i = 0; i < popup->buyData.size(); ++i) {
          GameObject* row = L::Node(panel, "Offer" + std::to_string(i), topCentre, {0, y}, {800, 200})->gameObject();
          L::RoundedImage(row, L::inset, 40, 0);
          engine::Text* text = L::Label(row, "BuyText", "", 52, L::ink, {0, 0.5f}, {200, 4}, {340, 100});
          popup->buyTexts.emplace_back(text);
          popup->buyButtons.emplace_back(BuyButton(row, "BuyButton" + std::to_string(i), colors[i]));
          // Rows are 200 high and 220 apart, so they stand at -380 and -600 with a gap of 20.
          y -= 220;
        }
        engine::Button* retry = L::TextButton(panel, "RetryButton", "Play again", L::danger, bottomCentre, {0, 40}, {520, 150});
        // Hidden from the start; the popup holds the object so that it can be shown later.
        retry->gameObject()->SetActive(false);
        popup->retryButton = retry->gameObject();
      },
      parent);
}

}  // namespace content
