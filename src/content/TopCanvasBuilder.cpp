/*
 * Builds the canvas that holds the game's popups, with the toast, the scene cover and the touch
 * blocker. BuildTopCanvas makes two holders, calls one builder for each popup that exists from the
 * start, and stores the result in TopCanvas. Other popups are stored as templates, functions that
 * build the popup under a parent when called. Most dialogs here follow one path: PopupRoot makes a
 * hidden root, DialogPanel adds the backdrop and panel, the popup component is attached, and
 * UsePanel connects the two before the contents go in.
 */
#include "content/TopCanvasBuilder.h"

#include <string>

#include "content/ChooseCurrencyPopupBuilder.h"
#include "content/OutOfTimePopupBuilder.h"
#include "content/PreBoosterPopupBuilder.h"
#include "content/RestartPopupBuilder.h"
#include "content/RewardPopupBuilder.h"
#include "content/ShopPopupBuilder.h"
#include "content/StaminaPopupBuilder.h"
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
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/CanvasGroupFader.h"
#include "game/ui/MoreGameButton.h"
#include "game/ui/MyBannerPlaceHolder.h"
#include "game/ui/PopupCheckInternet.h"
#include "game/ui/PopupChooseCurrency.h"
#include "game/ui/PopupRating.h"
#include "game/ui/PopupUpdate.h"
#include "game/ui/RatingController.h"
#include "game/ui/UICheckInternet.h"
#include "game/ui/PopupAdNotify.h"
#include "game/ui/PopupAskAd.h"
#include "game/ui/PopupLoading.h"
#include "game/ui/PopupPromptGem.h"
#include "game/ui/PopupReceiveReward.h"
#include "game/ui/PopupShop.h"
#include "game/ui/RewardVideoButton.h"
#include "game/screens/PopupMainMenu.h"
#include "game/ui/ButtonPulse.h"
#include "game/ui/FixedGlobalScale.h"
#include "game/ui/LerpColorImage.h"
#include "game/ui/ScaleHelper.h"
#include "game/ui/SelfReloadUI.h"
#include "game/screens/PopupQuitGame.h"
#include "game/screens/PopupSettings.h"
#include "game/screens/PopupWarningExit.h"
#include "game/ui/SliderButton.h"
#include "game/ui/StaminaUi.h"
#include "game/ui/TopCanvas.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr Vec2 bottomCentre{0.5f, 0};

// The popup's root fills the screen; it stays hidden until the flow shows it.
GameObject* PopupRoot(GameObject* parent, const std::string& name) {
  // Callers attach the popup component afterwards, so it lands on an object that is already
  // inactive.
  GameObject* root = L::Fill(parent, name)->gameObject();
  root->SetActive(false);
  return root;
}

// A dimmed backdrop that swallows taps, and a cream panel with a coloured title band: the panel is
// what the open animation scales.
GameObject* DialogPanel(GameObject* root, const std::string& title, Vec2 size) {
  // Backdrop and Content are made as siblings under the root, in that order. UsePanel depends on
  // this: it goes from the panel up to its parent and looks for the name "Backdrop" there, so
  // neither the name nor the nesting can change alone.
  GameObject* dim = L::Fill(root, "Backdrop")->gameObject();
  dim->AddComponent<engine::Image>()->color = L::backdrop;
  // A tap here closes the popups that have a way out; the dim stays still under the finger.
  auto* outside = dim->AddComponent<engine::Button>();
  outside->pressedScale = 1;
  outside->pressedTint = outside->normalTint;
  GameObject* panel = L::Node(root, "Content", centre, {0, 0}, size)->gameObject();
  L::RoundedImage(panel, L::panel, L::panelRadius, L::edge);
  // Hangs 20 below the panel's top edge and leaves 20 at each side. An 880 wide panel gets an 840
  // wide header, and its caption is 800 wide.
  GameObject* header = L::Node(panel, "Header", topCentre, {0, -20}, {size.x - 40, 150}, {0.5f, 1})->gameObject();
  L::RoundedImage(header, L::panelHeader, L::panelRadius - 16, 10);
  engine::Text* caption = L::Label(header, "Title", "<b>" + title + "</b>", L::titleSize, Color::White(), centre,
                                   {0, 5}, {size.x - 80, 130});
  caption->shadowOffset = {0, 4};
  return panel;
}

// The popup scales the panel as it opens and hears taps on the panel's backdrop.
void UsePanel(game::BasePopup* popup, GameObject* panel) {
  popup->scaleContent = panel->transform();
  // Takes a panel made by DialogPanel, since its parent is used without a check. If no Backdrop is
  // found, backdropButton keeps the value it had.
  if (engine::Transform* dim = panel->transform()->parent()->Find("Backdrop")) {
    popup->backdropButton = dim->gameObject()->GetComponent<engine::Button>();
  }
}

// Makes a hidden popup with its component but no contents. With BasePopup as the type, it fills
// the canvas slots that have no layout of their own here.
template <class Popup>
Popup* NamedPopup(GameObject* parent, const std::string& name) {
  return PopupRoot(parent, name)->AddComponent<Popup>();
}

// Unlike the dialogs, the menu draws its own opaque-style background and has no backdrop to tap.
// Its objects are built first, and the PopupMainMenu component comes last, when the label, buttons
// and lives counter it points to exist.
game::PopupMainMenu* BuildMainMenu(GameObject* parent) {
  GameObject* root = PopupRoot(parent, "PopupMainMenu");
  L::Fill(root, "Background")->gameObject()->AddComponent<engine::Image>()->color = L::menuBackground;
  GameObject* glow = L::Node(root, "Glow", centre, {0, 120}, {1500, 1500})->gameObject();
  engine::Image* glowImage = L::RoundedImage(glow, L::menuGlow, 750, 0);
  glowImage->raycastTarget = false;
  // The colour swing begins at the colour the image was built with, so the first blink starts
  // without a jump.
  auto* warmth = glow->AddComponent<game::LerpColorImage>();
  warmth->image = glowImage;
  warmth->blinkTime = 2.5f;
  warmth->lerpedColorBegin = L::menuGlow;
  warmth->lerpedColorEnd = {1.0f, 0.86f, 0.62f, 1};

  // Laid out for the screen's real height: the title hangs from the top, the level card sits in the
  // middle, and play and settings stand above the banner where the level screen's bottom bar is.
  GameObject* content = L::Fill(root, "Content")->gameObject();
  engine::Text* title = L::Label(content, "Title", "<b>Plank Drop</b>", 130, L::ink, topCentre, {0, -330}, {1000, 200});
  title->shadowOffset = {0, 6};
  title->shadowColor = {1, 1, 1, 0.6f};
  title->gameObject()->AddComponent<game::ScaleHelper>()->startDelay = 0.5f;
  L::Label(content, "Tagline", "Unscrew the planks, clear the board", L::bodySize, L::ink, topCentre, {0, -470},
           {960, 80});

  GameObject* card = L::Node(content, "LevelCard", centre, {0, 60}, {760, 420})->gameObject();
  L::RoundedImage(card, L::panel, L::panelRadius, L::edge);
  GameObject* badge = L::Node(card, "Badge", centre, {0, 40}, {560, 230})->gameObject();
  L::RoundedImage(badge, L::inset, 48, 0);
  // The text for level 1 is only a start value; the label is handed to the menu as levelText
  // below.
  engine::Text* level = L::Label(badge, "LevelText", game::PopupMainMenu::LevelLabel(1), 60, L::ink, centre, {0, 0},
                                 {540, 200});
  L::Label(card, "Hint", "Next puzzle", 40, L::ink, bottomCentre, {0, 60}, {600, 70});

  // The banner's strip, taken when the menu first shows (the banner is up by then); the bottom row
  // rides on its top edge.
  GameObject* banner = L::Node(content, "MyBannerPlaceHolder", bottomCentre, {0, 0}, {0, 0}, bottomCentre)->gameObject();
  // Anchored along the whole bottom edge with zero height for now. BottomRow is anchored to this
  // node's top edge and has its own pivot at the bottom, so when the banner strip gains height,
  // the row and its three buttons move up by the same amount.
  banner->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
  banner->AddComponent<game::MyBannerPlaceHolder>();
  engine::RectTransform* bottom = L::Node(banner, "BottomRow", topCentre, {0, 0}, {0, UiLook::thumbBarHeight}, bottomCentre);
  bottom->SetAnchors({0, 1}, {1, 1});
  // The offset is the side margin plus half the button, so the button's outer edge sits exactly on
  // the margin. The caption is empty because MenuMark draws the sign; the shop button mirrors the
  // sum on the left.
  engine::Button* gear = L::TextButton(bottom->gameObject(), "SettingsButton", "", L::secondary, {1, 0.5f},
                                       {-UiLook::sideMargin - UiLook::thumbButton / 2, 0},
                                       {UiLook::thumbButton, UiLook::thumbButton});
  L::MenuMark(gear->gameObject());
  engine::Button* shopButton = L::TextButton(bottom->gameObject(), "ShopButton", "Shop", L::secondary, {0, 0.5f},
                                             {UiLook::sideMargin + UiLook::thumbButton / 2, 0},
                                             {UiLook::thumbButton, UiLook::thumbButton});
  // The argument true includes inactive objects in the search. The menu's root is hidden while it
  // is being built, so a search among active objects alone could miss the caption.
  if (auto* caption = shopButton->GetComponentInChildren<engine::Text>(true)) caption->fontSize = 44;
  engine::Button* play = L::TextButton(bottom->gameObject(), "PlayButton", "Play", L::primary, topCentre, {0, 140},
                                       {620, 200});
  if (auto* caption = play->GetComponentInChildren<engine::Text>(true)) caption->fontSize = 80;
  if (play) {
    play->gameObject()->AddComponent<game::ButtonPulse>();
    // The caption keeps its size while the button breathes.
    if (auto* caption = play->GetComponentInChildren<engine::Text>(true)) {
      caption->gameObject()->AddComponent<game::FixedGlobalScale>();
    }
  }
  // The counters' row along the top; laid out again once its counters have their sizes.
  GameObject* counters = L::Node(content, "TopBar", {0, 1}, {50, -75}, {700, 110}, {0, 1})->gameObject();
  // The layout group sets the spacing of the gem and lives counters, so a new counter belongs in
  // this node as a further child.
  auto* row = counters->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 24;
  row->childAlignmentY = engine::VerticalAlign::Middle;
  counters->AddComponent<game::SelfReloadUI>();
  L::GemCounter(counters, {0, 0.5f}, {140, 0});
  game::StaminaUi* lives = BuildStaminaUi(counters, {0, 0.5f}, {440, 0}, {280, 90});

  auto* menu = root->AddComponent<game::PopupMainMenu>();
  menu->scaleContent = content->transform();
  // The menu is the home screen, not a dialog: it appears without the pop.
  menu->useAnim = false;
  menu->levelText = level;
  menu->playButton = play;
  menu->settingsButton = gear;
  menu->shopButton = shopButton;
  menu->staminaUi = lives;
  return menu;
}

// One settings line with a caption on the left and a switch on the right. The name is the stem for
// both objects: "Sound" gives "SoundRow" and "SoundSwitch". The callers step y by 175 for rows 150
// high, which leaves 25 between them.
game::SliderButton* SwitchRow(GameObject* panel, const std::string& name, const std::string& caption, float y) {
  GameObject* row = L::Node(panel, name + "Row", topCentre, {0, y}, {760, 150})->gameObject();
  L::RoundedImage(row, L::inset, 40, 0);
  engine::Text* label = L::Label(row, "Label", "<b>" + caption + "</b>", 52, L::ink, {0, 0.5f}, {230, 0}, {400, 120});
  label->alignment = engine::HorizontalAlign::Left;

  return L::Switch(row, name + "Switch", {1, 0.5f}, {-160, 0});
}

game::PopupSettings* BuildSettings(GameObject* parent) {
  GameObject* root = PopupRoot(parent, "PopupSettings");
  GameObject* panel = DialogPanel(root, "Settings", {880, 1260});
  auto* settings = root->AddComponent<game::PopupSettings>();
  UsePanel(settings, panel);
  settings->audioSliderButton = SwitchRow(panel, "Sound", "Sound", -280);
  settings->musicSliderButton = SwitchRow(panel, "Music", "Music", -455);
  settings->vibraSliderButton = SwitchRow(panel, "Vibration", "Vibration", -630);
  // This button is not stored in PopupSettings. It carries its own MoreGameButton component, while
  // the home and close buttons are handed to the popup.
  engine::Button* more = L::TextButton(panel, "MoreGamesButton", "More games", L::secondary, topCentre, {0, -810}, {560, 140});
  more->gameObject()->AddComponent<game::MoreGameButton>();
  // Kept as a GameObject rather than a Button, unlike closeButton, so the whole object can be
  // shown or hidden through it.
  settings->homeButton =
      L::TextButton(panel, "HomeButton", "Home", L::secondary, bottomCentre, {0, 250}, {560, 160})->gameObject();
  settings->closeButton = L::TextButton(panel, "CloseButton", "Close", L::primary, bottomCentre, {0, 80}, {400, 130});
  return settings;
}

// Inside the template's batch: `root` is the new popup's object, still empty.
game::PopupWarningExit* BuildWarningExit(GameObject* root) {
  root->AddComponent<engine::RectTransform>()->Stretch();
  root->SetActive(false);
  GameObject* panel = DialogPanel(root, "Leave level?", {860, 780});
  auto* warning = root->AddComponent<game::PopupWarningExit>();
  UsePanel(warning, panel);

  // The life cost and the "ArtText" label further down share the height -265, and the leave and
  // restart texts share -420. Nothing is hidden here: each goes into its own list, and the popup
  // has to show one of each pair, or the two overlap.
  GameObject* lives = L::Node(panel, "LifeCost", topCentre, {0, -265}, {300, 120})->gameObject();
  L::RoundedImage(lives, L::danger, 60, 8);
  L::Label(lives, "Text", "<b>-1 life</b>", 52, Color::White(), centre, {0, 4}, {280, 100})->shadowOffset = {0, 3};
  warning->hardStaminaShow.push_back(lives);

  engine::Text* fromSettings = L::Label(panel, "LeaveText", "Leave now and this level is lost.", L::bodySize, L::ink,
                                        topCentre, {0, -420}, {760, 150});
  engine::Text* fromRestart = L::Label(panel, "RestartText", "Start this level over from the beginning?",
                                       L::bodySize, L::ink, topCentre, {0, -420}, {760, 150});
  warning->isFromSettingShow.push_back(fromSettings->gameObject());
  warning->isFromRestartShow.push_back(fromRestart->gameObject());
  GameObject* art = L::Label(panel, "ArtText", "Your picture so far is kept.", 40, L::ink, topCentre,
                             {0, -265}, {760, 100})->gameObject();
  warning->artStaminaShow.push_back(art);
  // The same counter as on the menu, in a smaller size; its add button stays active here, unlike
  // in the lives shop.
  warning->staminaUi = BuildStaminaUi(panel, topCentre, {0, -555}, {280, 86});

  // The two answers sit 185 either side of the middle and are 340 wide, so a gap of 30 stays
  // between them. The other two-button dialogs here use the same numbers, which keeps the answers
  // in one place from dialog to dialog.
  warning->confirmButton = L::TextButton(panel, "ConfirmButton", "Leave", L::danger, bottomCentre, {-185, 90}, {340, 150});
  warning->cancelButton = L::TextButton(panel, "CancelButton", "Stay", L::primary, bottomCentre, {185, 90}, {340, 150});
  return warning;
}

// Asked from the home screen's back key; the answers sit where the exit warning's do.
game::PopupQuitGame* BuildQuitGame(GameObject* parent) {
  GameObject* root = PopupRoot(parent, "PopupQuitGame");
  GameObject* panel = DialogPanel(root, "Quit the game?", {860, 560});
  auto* quit = root->AddComponent<game::PopupQuitGame>();
  UsePanel(quit, panel);
  // One fixed text is enough, since this dialog has no modes; only the two answers are handed to
  // the popup.
  L::Label(panel, "Text", "Your progress is saved.", L::bodySize, L::ink, topCentre, {0, -262}, {760, 110});
  quit->quitButton = L::TextButton(panel, "QuitButton", "Quit", L::danger, bottomCentre, {-185, 90}, {340, 150});
  quit->stayButton = L::TextButton(panel, "StayButton", "Stay", L::primary, bottomCentre, {185, 90}, {340, 150});
  return quit;
}

// Five stars, a rate button and, a moment later, a way out.
game::PopupRating* BuildRating(GameObject* parent) {
  GameObject* root = PopupRoot(parent, "PopupRating");
  GameObject* panel = DialogPanel(root, "Enjoying the game?", {900, 720});
  auto* rating = root->AddComponent<game::PopupRating>();
  UsePanel(rating, panel);
  L::Label(panel, "Text", "Tap the stars to rate us.", L::bodySize, L::ink, topCentre, {0, -250}, {780, 90});
  constexpr float starSize = 132;
  constexpr float gap = 24;
  for (int i = 0; i < 5; ++i) {
    // Centres the five stars on the third one. With a step of 156 the positions are -312, -156, 0,
    // 156 and 312, and the outer edges at 378 stay inside the panel's half width of 450.
    const float x = (i - 2) * (starSize + gap);
    GameObject* star = L::Node(panel, "Star" + std::to_string(i + 1) + "Button", topCentre, {x, -400},
                               {starSize, starSize})->gameObject();
    L::RoundedImage(star, L::inset, starSize / 2, 6);
    // The first child is the selected mark, as the popup expects.
    GameObject* mark = L::Node(star, "Selected", centre, {0, 3}, {starSize - 28, starSize - 28})->gameObject();
    L::RoundedImage(mark, {0.98f, 0.74f, 0.16f, 1}, (starSize - 28) / 2, 6)->raycastTarget = false;
    mark->SetActive(false);
    // Added after the mark, so that the mark stays the first child.
    L::Label(star, "Number", "<b>" + std::to_string(i + 1) + "</b>", 48, L::ink, centre, {0, 4}, {starSize, starSize})
        ->raycastTarget = false;
    // Pushed from left to right, so the index in stars is the star's number minus one:
    // "Star1Button" is stars[0].
    rating->stars.push_back(star->AddComponent<engine::Button>());
    star->AddComponent<game::ButtonSound>();
  }
  rating->laterButton = L::TextButton(panel, "LaterButton", "Later", L::secondary, bottomCentre, {-185, 90}, {340, 150});
  rating->rateButton = L::TextButton(panel, "RateButton", "Rate", L::primary, bottomCentre, {185, 90}, {340, 150});
  return rating;
}

game::PopupUpdate* BuildUpdate(GameObject* parent) {
  GameObject* root = PopupRoot(parent, "PopupUpdate");
  GameObject* panel = DialogPanel(root, "New version", {860, 620});
  auto* update = root->AddComponent<game::PopupUpdate>();
  UsePanel(update, panel);
  L::Label(panel, "Text", "A newer version of the game is ready in the store.", L::bodySize, L::ink, topCentre,
           {0, -280}, {760, 150});
  // Later and Update are both stored in the popup, which decides what they do; no action is
  // attached here.
  update->laterButton = L::TextButton(panel, "LaterButton", "Later", L::secondary, bottomCentre, {-185, 90}, {340, 150});
  update->updateButton = L::TextButton(panel, "UpdateButton", "Update", L::primary, bottomCentre, {185, 90}, {340, 150});
  return update;
}

// Above everything the canvas holds, the scene cover included: while it is up, nothing can be pressed.
game::UICheckInternet* BuildCheckInternet(GameObject* parent) {
  // The layer itself stays active and only its children, the cover and the popup, start hidden.
  // That keeps UICheckInternet on an active object while there is nothing to show. The dialog has
  // no button of its own besides the backdrop.
  GameObject* layer = L::Fill(parent, "UICheckInternet")->gameObject();
  auto* check = layer->AddComponent<game::UICheckInternet>();
  GameObject* cover = L::Fill(layer, "InternetOverlay")->gameObject();
  cover->AddComponent<engine::Image>()->color = L::backdrop;
  cover->SetActive(false);
  check->overlay = cover;
  GameObject* root = PopupRoot(layer, "PopupCheckInternet");
  GameObject* panel = DialogPanel(root, "No connection", {860, 520});
  auto* popup = root->AddComponent<game::PopupCheckInternet>();
  UsePanel(popup, panel);
  L::Label(panel, "Text", "Check your connection. The game goes on as soon as it is back.", L::bodySize, L::ink,
           topCentre, {0, -300}, {760, 160});
  check->popupCheckInternet = popup;
  return check;
}

game::PopupLoading* BuildLoading(GameObject* parent) {
  GameObject* root = PopupRoot(parent, "PopupLoading");
  // The root's own image is the dim here instead of a separate Backdrop object. There is no button
  // on it and UsePanel is not called, so this popup gets no backdropButton and only its card is
  // set for scaling.
  root->AddComponent<engine::Image>()->color = L::backdrop;
  GameObject* card = L::Node(root, "Content", centre, {0, 0}, {560, 220})->gameObject();
  L::RoundedImage(card, L::panel, L::panelRadius, L::edge);
  L::Label(card, "Text", "<b>Loading...</b>", 60, L::ink, centre, {0, 6}, {520, 160});
  auto* loading = root->AddComponent<game::PopupLoading>();
  loading->scaleContent = card->transform();
  return loading;
}

game::PopupAdNotify* BuildAdNotify(GameObject* parent) {
  GameObject* root = PopupRoot(parent, "PopupAdNotify");
  GameObject* panel = DialogPanel(root, "Ads", {820, 560});
  auto* notify = root->AddComponent<game::PopupAdNotify>();
  UsePanel(notify, panel);
  // Starts with the text for an ad that is not ready; the label is kept in content so that the
  // popup can change it.
  notify->content = L::Label(panel, "Text", game::PopupAdNotify::AdNotReadyText, L::bodySize, L::ink, topCentre,
                             {0, -262}, {740, 110});
  notify->closeButton = L::TextButton(panel, "CloseButton", "OK", L::primary, bottomCentre, {0, 90}, {400, 150});
  return notify;
}

// A watch button pressable only while a rewarded ad is ready; a grey cover over it says why not.
GameObject* WatchButton(GameObject* panel, const std::string& caption) {
  engine::Button* watch = L::TextButton(panel, "WatchButton", caption, L::primary, bottomCentre, {0, 90}, {560, 160});
  auto* offer = watch->gameObject()->AddComponent<game::RewardVideoButton>();
  offer->button = watch;
  // The cover is a child that fills the watch button and has a button of its own, so a press on
  // the grey area reaches blackImgButton and not the watch button. RewardVideoButton gets both
  // buttons and the cover to switch between the two states.
  GameObject* cover = L::Fill(watch->gameObject(), "BlackImg")->gameObject();
  L::RoundedImage(cover, {0.25f, 0.25f, 0.25f, 0.7f}, L::buttonRadius, 0);
  auto* press = cover->AddComponent<engine::Button>();
  press->pressedScale = 1;
  offer->blackImg = cover;
  offer->blackImgButton = press;
  return watch->gameObject();
}

// The name is a parameter because it belongs to the use and not to the dialog. The text starts
// empty for the same reason and is reached through contentText.
game::PopupAskAd* BuildAskAd(GameObject* parent, const std::string& name) {
  GameObject* root = PopupRoot(parent, name);
  GameObject* panel = DialogPanel(root, "Watch an ad?", {860, 700});
  auto* ask = root->AddComponent<game::PopupAskAd>();
  UsePanel(ask, panel);
  ask->contentText = L::Label(panel, "Text", "", L::bodySize, L::ink, topCentre, {0, -290}, {760, 160});
  ask->yesButton = WatchButton(panel, "Watch")->GetComponent<engine::Button>();
  ask->closeButton = L::TextButton(panel, "CloseButton", "X", L::danger, {1, 1}, {-70, -70}, {120, 120});
  return ask;
}

// Returns a function that builds an empty, hidden popup of the given type each time it is called.
// The name is captured by value because the function outlives this call; a reference to the
// parameter would dangle by the time the popup is wanted.
template <class Popup>
engine::Prefab EmptyPopupTemplate(std::string name) {
  return [name](GameObject* parent) {
    return GameObject::Instantiate(
        name,
        [](GameObject& go) {
          go.AddComponent<engine::RectTransform>()->Stretch();
          go.SetActive(false);
          go.AddComponent<Popup>();
        },
        parent);
  };
}

}  // namespace

// Returns the pointer that the callback writes into the local top, so the callback must have run
// when Instantiate returns. The component is added before the children, because the code below
// stores each part in it as soon as it is built.
game::TopCanvas* BuildTopCanvas() {
  game::TopCanvas* top = nullptr;
  GameObject::Instantiate("TopCanvas", [&top](GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    // Above the level's own canvas.
    root.AddComponent<engine::Canvas>()->sortingOrder = 10;
    top = root.AddComponent<game::TopCanvas>();
    top->dontDestroyOnLoad = true;

    // The order of the root's children is their stacking order: full-screen popups, dialogs,
    // toast, scene cover, touch blocker and, last, the connection check. A new layer has to be
    // created at the place where it should lie.
    GameObject* fullScreen = L::Fill(&root, "FullScreenPopupHolder")->gameObject();
    GameObject* holder = L::Fill(&root, "PopupHolder")->gameObject();
    top->fullScreenPopupHolder = fullScreen->transform();
    top->popupHolder = holder->transform();

    top->popupPopupMainMenu = BuildMainMenu(fullScreen);
    top->popupTheme = NamedPopup<game::BasePopup>(fullScreen, "PopupTheme");
    top->popupShop = BuildShop(fullScreen);

    top->popupSettings = BuildSettings(holder);
    top->popupLoading = BuildLoading(holder);
    top->popupCheat = NamedPopup<game::BasePopup>(holder, "PopupCheat");
    top->popupAdNotify = BuildAdNotify(holder);
    top->popupAskAdOpenHole = BuildAskAd(holder, "PopupAskAdOpenHole");
    top->popupUpdate = BuildUpdate(holder);
    top->popupPromptGem = BuildPromptGem(holder);
    top->popupReceiveReward = BuildReceiveReward(holder);
    top->popupChooseCurrency = BuildChooseCurrency(holder);
    top->popupQuitGame = BuildQuitGame(holder);
    // The rating dialog is reached through a controller on the canvas root, not through a field of
    // TopCanvas like its neighbours.
    root.AddComponent<game::RatingController>()->popupRating = BuildRating(holder);

    // Templates are stored, not run, so these popups cost nothing until one is asked for.
    // BuildWarningExit expects a root that already exists, hence the wrapper that creates one; the
    // builders assigned by name below take the parent directly.
    top->popupWarningExitTemplate = [](GameObject* parent) {
      return GameObject::Instantiate("PopupWarningExit", [](GameObject& go) { BuildWarningExit(&go); }, parent);
    };
    top->popupBuyPreBoosterTemplate = BuildBuyPreBooster;
    top->popupRestartTemplate = BuildRestartPopup;
    top->popupBuildRoomTemplate = EmptyPopupTemplate<game::BasePopup>("PopupBuildRoom");
    top->popupSelectBoosterPreLevelTemplate = BuildSelectBoosterPreLevel;
    top->popupBuyStaminaTemplate = BuildBuyStamina;
    top->popupOutOfTimeTemplate = BuildOutOfTime;

    // The toast rises through the lower third, clear of the panels' titles.
    GameObject* toastHolder = L::Node(&root, "ToastHolder", {0.5f, 0.3f}, {0, 0}, {820, 150})->gameObject();
    // The holder fixes the place on the screen at 30% of the height, and the toast's own position
    // is an offset from it. Moving the toast elsewhere therefore means changing the holder, not
    // ToastStartY.
    GameObject* toast = L::Node(toastHolder, "Toast", centre, {0, game::TopCanvas::ToastStartY}, {820, 150})->gameObject();
    toast->SetActive(false);
    L::RoundedImage(toast, {0.2f, 0.15f, 0.12f, 0.88f}, 75, 0)->raycastTarget = false;
    top->toastCanvasGroup = toast->AddComponent<engine::CanvasGroup>();
    top->toastCanvasGroup->blocksRaycasts = false;
    top->toastText = L::Label(toast, "Text", "", L::bodySize, Color::White(), centre, {0, 0}, {780, 130});

    GameObject* overlay = L::Fill(&root, "Overlay")->gameObject();
    overlay->SetActive(false);
    // The colour is fully opaque, so how much of the scene shows through depends on the canvas
    // group's alpha. TopCanvas and the fader share that one group, and a value set by either is
    // seen by both.
    overlay->AddComponent<engine::Image>()->color = {0.1f, 0.07f, 0.05f, 1};
    top->overlay = overlay->AddComponent<engine::CanvasGroup>();
    auto* fader = overlay->AddComponent<game::CanvasGroupFader>();
    fader->canvasGroup = top->overlay;
    top->overlayFader = fader;

    GameObject* block = L::Fill(&root, "BlockTouch")->gameObject();
    block->SetActive(false);
    // Fully transparent, so turning the blocker on covers the whole screen without changing how it
    // looks.
    block->AddComponent<engine::Image>()->color = Color::Clear();
    top->blockTouch = block;
    BuildCheckInternet(&root);
  });
  return top;
}

}  // namespace content
