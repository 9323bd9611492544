/*
 * Builds the ad layer that lies over the whole game. StartHouseAds makes two long-lived objects if
 * they are not there yet: the house-ad provider, with a canvas of its own, and the mediation
 * manager, with its unit ids. The provider gets two template functions, which build a full-screen
 * panel or a bottom banner under a given parent on every call. The settings from UseAdSettings
 * wait in a file-level variable and are read only when the provider is made, so they must be set
 * before StartHouseAds.
 */
#include "content/AdTemplates.h"

#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AdMediationManager.h"
#include "game/ui/HouseAd.h"
#include "game/ui/HouseAds.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

// Above the top canvas (10) and everything on it: an ad covers the whole game.
constexpr int AdCanvasOrder = 100;
constexpr Vec2 centre{0.5f, 0.5f};
constexpr Color darkWood{0.24f, 0.15f, 0.09f, 0.97f};
constexpr Color lightWood{0.93f, 0.78f, 0.55f, 1};

// Starts as a default-constructed value and is replaced whole by UseAdSettings; a provider that
// already exists keeps the settings it was given.
game::HouseAdSettings g_settings;

// Inside the template's batch: `root` is the new panel's object, still empty.
void BuildPanel(GameObject* root) {
  root->AddComponent<engine::RectTransform>()->Stretch();
  // The panel is built switched off, so nothing shows until it is activated.
  root->SetActive(false);
  // The backdrop takes every tap that misses the panel's own buttons.
  L::Fill(root, "Backdrop")->gameObject()->AddComponent<engine::Image>()->color = darkWood;
  auto* ad = root->AddComponent<game::HouseAd>();

  // The whole card is one button with an empty label. Inner and the planks on it have
  // raycastTarget off, so a tap on the artwork still counts as a tap on the card.
  engine::Button* card = L::TextButton(root, "Card", "", L::woodTone, centre, {0, 40}, {900, 1180});
  GameObject* cardObject = card->gameObject();
  ad->card = card;
  GameObject* inner = L::Node(cardObject, "Inner", centre, {0, 20}, {820, 1080})->gameObject();
  L::RoundedImage(inner, lightWood, L::panelRadius - 10, 0)->raycastTarget = false;
  engine::Text* title = L::Label(inner, "Title", "<b>Plank Drop</b>", 110, L::ink, {0.5f, 1}, {0, -170}, {780, 180});
  title->shadowOffset = {0, 5};
  title->shadowColor = {1, 1, 1, 0.6f};
  ad->headline = L::Label(inner, "Headline", "", L::titleSize, L::panelHeader, {0.5f, 1}, {0, -330}, {780, 120});
  L::Label(inner, "Pitch", "Unscrew the planks, drop them all,\nclear the board.", L::bodySize, L::ink, centre, {0, 20},
           {760, 200});
  GameObject* planks = L::Node(inner, "Planks", centre, {0, -230}, {600, 160})->gameObject();
  for (int i = 0; i < 3; ++i) {
    // Three planks stacked from the centre and narrowing downwards: y is 55, 0, -55 and width 560,
    // 480, 400. At 40 high and 55 apart they leave gaps of 15. The odd index, the middle plank,
    // takes the plain wood tone.
    GameObject* plank = L::Node(planks, "Plank", centre, {0, 55.0f - 55.0f * i}, {560.0f - 80.0f * i, 40})->gameObject();
    L::RoundedImage(plank, i % 2 ? L::woodTone : Color{0.66f, 0.42f, 0.22f, 1}, 20, 6)->raycastTarget = false;
  }
  L::Label(inner, "Tag", "Our own game, our own ad", 36, L::ink, {0.5f, 0}, {0, 70}, {760, 60});

  GameObject* badge = L::Node(root, "AdBadge", {0, 1}, {120, -110}, {160, 90})->gameObject();
  L::RoundedImage(badge, {1, 1, 1, 0.18f}, 30, 0)->raycastTarget = false;
  L::Label(badge, "Text", "<b>AD</b>", 44, Color::White(), centre, {0, 2}, {150, 80});
  engine::Text* countdown =
      L::Label(root, "Countdown", "", L::bodySize, Color::White(), {0.5f, 0}, {0, 180}, {800, 80});
  countdown->shadowOffset = {0, 3};
  ad->countdownText = countdown;
  engine::Button* close = L::TextButton(root, "CloseButton", "Close", L::primary, {1, 1}, {-170, -110}, {260, 130});
  // The close button starts hidden, so the ad cannot be closed with it until it is switched on;
  // the panel component gets the pointer for that.
  close->gameObject()->SetActive(false);
  ad->closeButton = close;
}

// The strip's height follows the banner's size on this screen; the provider sets it.
void BuildBanner(GameObject* root) {
  auto* rect = root->AddComponent<engine::RectTransform>();
  // Anchored to both bottom corners, so a sizeDelta x of 0 means exactly the parent's width, while
  // y is the plain height of 150. The pivot on the bottom edge makes a change of height grow the
  // strip upwards.
  rect->SetAnchors({0, 0}, {1, 0});
  rect->pivot = {0.5f, 0};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, 150};
  root->AddComponent<engine::Image>()->color = darkWood;
  auto* press = root->AddComponent<engine::Button>();
  // A scale of 1 keeps the strip from shrinking away from the screen's edges while it is pressed.
  press->pressedScale = 1;
  press->onClick.AddListener([] {
    // The provider is looked up at the moment of the tap rather than captured, so a tap with no
    // provider around does nothing.
    if (game::HouseAds* ads = game::HouseAds::Instance()) ads->OnBannerClicked();
  });
  GameObject* icon = L::Node(root, "Icon", {0, 0.5f}, {90, 0}, {110, 80})->gameObject();
  L::RoundedImage(icon, L::woodTone, 16, 6)->raycastTarget = false;
  engine::Text* text = L::Label(root, "Text", "<b>Plank Drop</b>  new maps every week", 44, lightWood, {0.5f, 0.5f},
                                {60, 0}, {820, 100});
  text->raycastTarget = false;
  L::Label(root, "AdMark", "AD", 30, {1, 1, 1, 0.6f}, {1, 1}, {-50, -30}, {80, 50})->raycastTarget = false;
}

}  // namespace

void UseAdSettings(const game::HouseAdSettings& settings) { g_settings = settings; }

void StartHouseAds() {
  // Each of the two services is checked on its own, so calling this again adds only what is
  // missing.
  if (!game::HouseAds::Instance()) {
    GameObject* canvas = GameObject::Create("AdCanvas");
    // The canvas is a separate object from the provider that points to it, so it needs its own
    // mark to outlive a scene load.
    engine::SceneManager::DontDestroyOnLoad(canvas);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = AdCanvasOrder;
    GameObject::Instantiate("HouseAds", [canvas](GameObject& go) {
      auto* ads = go.AddComponent<game::HouseAds>();
      ads->dontDestroyOnLoad = true;
      // All fields are filled inside the setup callback, so the component has its settings, canvas
      // and templates before it wakes.
      ads->settings = g_settings;
      ads->adCanvas = canvas;
      ads->panelTemplate = [](GameObject* parent) {
        return GameObject::Instantiate("HouseAd", [](GameObject& panel) { BuildPanel(&panel); }, parent);
      };
      ads->bannerTemplate = [](GameObject* parent) {
        return GameObject::Instantiate("HouseBanner", [](GameObject& strip) { BuildBanner(&strip); }, parent);
      };
    });
  }
  if (!game::AdMediationManager::Instance()) {
    GameObject::Instantiate("AdMediationManager", [](GameObject& go) {
      auto* ads = go.AddComponent<game::AdMediationManager>();
      ads->dontDestroyOnLoad = true;
      ads->SDKKey = "house-local";
      // Two units of each kind, so the rotation between units is exercised on this machine too.
      ads->AndroidAppOpenAdIds = {"house-appopen-a", "house-appopen-b"};
      ads->AndroidBannerIds = {"house-banner-a", "house-banner-b"};
      ads->AndroidInterstitialIds = {"house-inter-a", "house-inter-b"};
      ads->AndroidRewardedAdIds = {"house-rewarded-a", "house-rewarded-b"};
      // The iOS lists are copies of the Android ones, so they must be assigned after them; ids
      // changed above reach both platforms.
      ads->iOSAppOpenAdIds = ads->AndroidAppOpenAdIds;
      ads->iOSBannerIds = ads->AndroidBannerIds;
      ads->iOSInterstitialIds = ads->AndroidInterstitialIds;
      ads->iOSRewardedAdIds = ads->AndroidRewardedAdIds;
    });
  }
}

}  // namespace content
