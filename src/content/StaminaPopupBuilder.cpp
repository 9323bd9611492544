/*
 * Builds the lives counter pill and the lives shop popup as trees of UI objects, then hands the
 * parts to their components through pointers. BuildStaminaUi stands alone for screens that show a
 * counter, and BuildBuyStamina calls it again for the counter inside the shop. The shop is put
 * together top down in one Instantiate callback: backdrop, panel, header, counter, notes, then two
 * offer rows. Pieces for different modes are built on the same spot and sorted into the popup's
 * lists, so which of them shows is settled by the popup and not here.
 */
#include "content/StaminaPopupBuilder.h"

#include <string>

#include "content/ShopPopupBuilder.h"
#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/PopupBuyStamina.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/StaminaUi.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr Vec2 panelSize{900, 1060};
constexpr float rowWidth = 800;
constexpr float rowHeight = 220;

// A shop buy button moved to the right end of an offer row.
game::ShopBuyButton* RowButton(GameObject* row, const std::string& name) {
  // The gems row holds two of these buttons, so each gets a name of its own in place of the one it
  // was built with.
  game::ShopBuyButton* button = BuildShopBuyButton(row);
  button->gameObject()->SetName(name);
  button->gameObject()->AddComponent<game::ButtonSound>();
  return button;
}

// What BuildOfferRow hands back so that its caller can wire the parts to the popup. The mark and
// the title start with empty text.
struct OfferRow {
  GameObject* row = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* mark = nullptr;
  engine::Text* title = nullptr;
};

// One offer: the mode's badge, what it gives, and room on the right for its button.
OfferRow BuildOfferRow(GameObject* panel, const std::string& name, float y) {
  OfferRow made;
  // The caller places rows at y -620 and -870, 250 apart for a height of 220, which leaves a gap
  // of 30. A change of rowHeight means moving them too.
  made.row = L::Node(panel, name, topCentre, {0, y}, {rowWidth, rowHeight})->gameObject();
  L::RoundedImage(made.row, L::inset, 40, 0)->raycastTarget = false;
  GameObject* badge = L::Node(made.row, "Icon", {0, 0.5f}, {100, 0}, {130, 130})->gameObject();
  made.icon = L::RoundedImage(badge, L::danger, 65, 8);
  made.icon->raycastTarget = false;
  made.mark = L::Label(badge, "Mark", "", 70, Color::White(), centre, {0, 4}, {130, 130});
  made.mark->shadowOffset = {0, 3};
  made.title = L::Label(made.row, "TitleText", "", 48, L::ink, {0, 0.5f}, {330, 0}, {260, 160});
  return made;
}

// A line of the panel that only some modes and openings show.
GameObject* Note(GameObject* panel, const std::string& name, const std::string& text) {
  // The notes share this one position, so no more than one may be active at a time. The caller
  // files each under a different list of the popup.
  return L::Label(panel, name, text, L::bodySize, L::ink, topCentre, {0, -420}, {800, 110})->gameObject();
}

}  // namespace

game::StaminaUi* BuildStaminaUi(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* pill = L::Node(parent, "StaminaUi", anchor, position, size)->gameObject();
  L::RoundedImage(pill, L::panel, size.y / 2, 6)->raycastTarget = false;
  auto* counter = pill->AddComponent<game::StaminaUi>();
  // The badge is 10 less than the pill's height and the texts take the rest of the width. For a
  // 360 x 130 pill badge is 120, textWidth is 220 and textX is 65, which shifts the texts right of
  // the pill's middle. A pill must be wider than its height plus 10, or textWidth is no longer
  // positive.
  const float badge = size.y - 10;
  GameObject* icon = L::Node(pill, "Icon", {0, 0.5f}, {size.y / 2, 0}, {badge, badge})->gameObject();
  counter->iconImg = L::RoundedImage(icon, L::danger, badge / 2, 6);
  counter->iconImg->raycastTarget = false;
  counter->iconMark = L::Label(icon, "Mark", "", badge * 0.55f, Color::White(), centre, {0, 3}, {badge, badge});
  counter->iconMark->shadowOffset = {0, 2};
  const float textWidth = size.x - badge - 20;
  const float textX = badge / 2 + 5;
  counter->currentText = L::Label(pill, "CurrentText", "", size.y * 0.42f, L::ink, centre, {textX, size.y * 0.16f},
                                  {textWidth, size.y * 0.5f});
  // The same height that currentText was just given, 20.8 for a pill 130 high, so the two factors
  // must change together.
  counter->countOffsetWithTime = size.y * 0.16f;
  counter->timeText = L::Label(pill, "TimeText", "", size.y * 0.3f, L::ink, centre, {textX, -size.y * 0.25f},
                               {textWidth, size.y * 0.4f});
  // The whole pill is the add button, so the target stays large; its mark sits on the badge's corner.
  GameObject* add = L::Fill(pill, "AddButton")->gameObject();
  // The image is fully transparent, so the counter stays visible under the button that covers it.
  add->AddComponent<engine::Image>()->color = Color::Clear();
  counter->addButton = add->AddComponent<engine::Button>();
  add->AddComponent<game::ButtonSound>();
  GameObject* plus = L::Node(add, "PlusIcon", {0, 0}, {badge - 8, 22}, {48, 48})->gameObject();
  L::RoundedImage(plus, L::primary, 24, 3)->raycastTarget = false;
  L::Label(plus, "Text", "<b>+</b>", 40, Color::White(), centre, {0, 3}, {48, 48})->raycastTarget = false;
  return counter;
}

GameObject* BuildBuyStamina(GameObject* parent) {
  return GameObject::Instantiate(
      "PopupBuyStamina",
      [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Stretch();
        root.SetActive(false);
        auto* popup = root.AddComponent<game::PopupBuyStamina>();
        GameObject* dim = L::Fill(&root, "Backdrop")->gameObject();
        dim->AddComponent<engine::Image>()->color = L::backdrop;
        auto* outside = dim->AddComponent<engine::Button>();
        outside->pressedScale = 1;
        outside->pressedTint = outside->normalTint;
        popup->backdropButton = outside;
        GameObject* panel = L::Node(&root, "Content", centre, {0, 0}, panelSize)->gameObject();
        L::RoundedImage(panel, L::panel, L::panelRadius, L::edge);
        popup->scaleContent = panel->transform();
        GameObject* header =
            L::Node(panel, "Header", topCentre, {0, -20}, {panelSize.x - 40, 150}, topCentre)->gameObject();
        L::RoundedImage(header, L::panelHeader, L::panelRadius - 16, 10);
        // Both titles are made on the same spot in the header; the lists they go into tell them
        // apart by mode.
        const auto title = [header](const std::string& name, const std::string& text) {
          engine::Text* label = L::Label(header, name, "<b>" + text + "</b>", L::titleSize, Color::White(), centre,
                                         {0, 5}, {panelSize.x - 280, 130});
          label->shadowOffset = {0, 4};
          return label->gameObject();
        };
        popup->artPanel.push_back(title("EnergyTitle", "Energy"));
        GameObject* livesTitle = title("LivesTitle", "Lives");
        // One object in two lists: code that switches both lists touches this title twice, and the
        // later switch wins.
        popup->hartPanel.push_back(livesTitle);
        popup->classicPanel.push_back(livesTitle);
        popup->closeButton = L::TextButton(header, "CloseButton", "X", L::danger, {1, 0.5f}, {-80, 0}, {120, 120});

        GameObject* holder = L::Node(panel, "StaminaHolder", topCentre, {0, -280}, {360, 130})->gameObject();
        popup->staminaHolder = holder->transform();
        // The holder has exactly the pill's size. Hiding the add button below takes the plus icon
        // along, as that is its child.
        popup->staminaUi = BuildStaminaUi(holder, centre, {0, 0}, {360, 130});
        // The shop's own counter opens nothing more.
        if (engine::Button* add = popup->staminaUi->addButton.Get()) add->gameObject()->SetActive(false);

        popup->normalArtPanel.push_back(Note(panel, "EnergyText", "Energy comes back one point at a time."));
        popup->promptArtPanel.push_back(Note(panel, "OutOfEnergyText", "Out of energy! Get more to play."));
        popup->normalHardPanel.push_back(Note(panel, "LivesText", "Lives come back one at a time."));
        popup->promptHardPanel.push_back(Note(panel, "OutOfLivesText", "Out of lives! Get more to play."));

        const OfferRow ads = BuildOfferRow(panel, "AdsRow", -620);
        popup->titleAdsIcon = ads.icon;
        popup->titleAdsMark = ads.mark;
        popup->titleAdsText = ads.title;
        popup->buyAdsButton = RowButton(ads.row, "BuyAdsButton");

        // This row carries alternatives for the same space: the title with its buy button, the
        // full note, and the free refill's button and text. The last three are switched off here,
        // and the popup gets pointers to them so it can swap them in.
        const OfferRow gems = BuildOfferRow(panel, "GemsRow", -870);
        popup->titleGemsIcon = gems.icon;
        popup->titleGemsMark = gems.mark;
        popup->titleGemsText = gems.title;
        // The title is listed for hiding because FreeRefillText below has the same position and
        // size.
        popup->hideWhenHasFree.push_back(gems.title->gameObject());
        popup->buyGemButton = RowButton(gems.row, "BuyGemButton");
        GameObject* full = L::Node(gems.row, "FullNote", {1, 0.5f}, {-180, 0}, {300, 140})->gameObject();
        L::RoundedImage(full, L::panel, L::buttonRadius, 0)->raycastTarget = false;
        L::Label(full, "Text", "<b>Full</b>", 52, L::ink, centre, {0, 3}, {280, 120});
        full->SetActive(false);
        popup->fullNote = full;
        game::ShopBuyButton* free = RowButton(gems.row, "FreeRefillButton");
        free->gameObject()->SetActive(false);
        popup->freeRefillButton = free;
        // The free refill names itself where the gem price's title stood.
        popup->freeRefillGemText = L::Label(gems.row, "FreeRefillText", "", 44, L::primary, {0, 0.5f}, {330, 0},
                                            {260, 160});
        popup->freeRefillGemText->gameObject()->SetActive(false);
      },
      parent);
}

}  // namespace content
