/*
 * Builds two parts of a timed level's screen: the bar that shows the time left and the panel shown
 * on a loss. BuildTimerBar fills a node the caller already has, while BuildLosePanel creates its
 * own hidden root under the parent. Both only lay out objects and store pointers to them in the
 * game component they return.
 */
#include "content/TimedLevelScreenBuilder.h"

#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/PopupLose.h"
#include "game/ui/TimerProgress.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr Vec2 bottomCentre{0.5f, 0};

}  // namespace

game::TimerProgress* BuildTimerBar(GameObject* node) {
  auto* timer = node->AddComponent<game::TimerProgress>();
  timer->canvasGroup = node->AddComponent<engine::CanvasGroup>();
  // The bar is for display only, so it must not catch presses meant for what lies under it; the
  // slider below is not interactable for the same reason.
  timer->canvasGroup->blocksRaycasts = false;
  L::RoundedImage(node, L::ink, 22, 0)->raycastTarget = false;
  engine::RectTransform* area = L::Fill(node, "FillArea");
  // Stretched over the node but 12 smaller each way, which leaves a rim of 6 on every side of the
  // fill.
  area->sizeDelta = {-12, -12};
  engine::RectTransform* fill = L::Fill(area->gameObject(), "Fill");
  L::RoundedImage(fill->gameObject(), L::woodTone, 16, 0)->raycastTarget = false;
  auto* slider = node->AddComponent<engine::Slider>();
  slider->interactable = false;
  slider->fillRect = fill;
  timer->progressSlider = slider;
  engine::Text* text = L::Label(node, "Text", "", 36, Color::White(), centre, {0, 2}, {500, 44});
  text->shadowOffset = {0, 2};
  text->raycastTarget = false;
  timer->timeText = text;
  return timer;
}

game::PopupLose* BuildLosePanel(GameObject* parent) {
  game::PopupLose* lose = nullptr;
  // The callback writes the local lose through a reference, so the return value depends on it
  // having run by the time Instantiate returns.
  GameObject::Instantiate(
      "PopupLose",
      [&lose](GameObject& root) {
        lose = root.AddComponent<game::PopupLose>();
        root.AddComponent<engine::RectTransform>()->Stretch();
        root.SetActive(false);
        GameObject* dim = L::Fill(&root, "Backdrop")->gameObject();
        dim->AddComponent<engine::Image>()->color = L::backdrop;
        // Under the top bar and above the out-of-time offer, which sheets the lower screen.
        const Vec2 size{980, 380};
        GameObject* panel = L::Node(&root, "Content", topCentre, {0, -315}, size, topCentre)->gameObject();
        L::RoundedImage(panel, L::panel, L::panelRadius, L::edge);
        lose->scaleContent = panel->transform();
        // The lose picture: a plank broken in two, its halves dropped apart.
        GameObject* picture = L::Node(panel, "LoseImg", {0, 0.5f}, {210, 0}, {360, 260})->gameObject();
        lose->loseImg = L::RoundedImage(picture, L::inset, 60, 0);
        lose->loseImg->raycastTarget = false;
        // The step of 2 gives just -1 and 1. The left half lands at (-82, 22) and the right at
        // (82, -22); at 150 wide each, a gap of 14 stays between them.
        for (int side = -1; side <= 1; side += 2) {
          engine::RectTransform* board =
              L::Node(picture, side < 0 ? "PlankLeft" : "PlankRight", centre, {side * 82.0f, side * -22.0f}, {150, 56});
          L::RoundedImage(board->gameObject(), L::woodTone, 14, 6)->raycastTarget = false;
        }
        lose->titleText = L::Label(panel, "Title", "<b>Out of time!</b>", L::titleSize, L::danger, {1, 0.5f},
                                   {-290, 85}, {560, 110});
        lose->restartButton = L::TextButton(panel, "RestartButton", "Restart", L::primary, {1, 0.5f}, {-290, -75},
                                            {420, 150});
      },
      parent);
  return lose;
}

}  // namespace content
