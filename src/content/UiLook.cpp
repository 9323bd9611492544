/*
 * Builds the plain interface pieces that screens are assembled from, each as a new object with its
 * components and fixed proportions. Node and Fill make the positioned objects, RoundedImage and
 * Label put graphics on them, and the larger pieces combine those. Nothing is kept between calls:
 * the results hang under the given parent, and the returned pointer is for the caller to wire up.
 * Graphics that only decorate have pointer catching turned off, so the object carrying the button
 * gets the tap.
 */
#include "content/UiLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimValueText.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/CurrencyBarItem.h"
#include "game/ui/GemBar.h"
#include "game/ui/SliderButton.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

// Both anchors are set to the same point, so the node doesn't stretch with its parent and `size`
// is its real size. With the default pivot, `position` places the node's centre; passing the
// anchor as the pivot as well lays the node flush inside that edge.
engine::RectTransform* UiLook::Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                                    Vec2 pivot) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

engine::RectTransform* UiLook::Fill(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->Stretch();
  return rect;
}

// Adds the image to an existing object instead of making a child, so a caller can put a button on
// the same object. Pointer catching is left as the image has it; decoration has to turn it off on
// the returned image.
engine::Image* UiLook::RoundedImage(GameObject* at, engine::Color color, float radius, float bottomEdge) {
  auto* image = at->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->bottomEdge = bottomEdge;
  return image;
}

engine::Text* UiLook::Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                            engine::Color color, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* label = Node(parent, name, anchor, position, size)->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  // Labels never catch the pointer, so a tap on a caption reaches its button.
  label->raycastTarget = false;
  return label;
}

engine::Button* UiLook::TextButton(GameObject* parent, const std::string& name, const std::string& caption,
                                   engine::Color color, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* go = Node(parent, name, anchor, position, size)->gameObject();
  RoundedImage(go, color, buttonRadius, edge);
  auto* button = go->AddComponent<engine::Button>();
  go->AddComponent<game::ButtonSound>();
  // The caption is lifted by half the bottom edge and shortened by the whole of it, which centres
  // it on the face above the raised rim. For a 560 x 180 button the text box is 520 x 166, moved
  // up 7.
  engine::Text* text = Label(go, "Text", "<b>" + caption + "</b>", buttonTextSize, engine::Color::White(), {0.5f, 0.5f},
                             {0, edge / 2}, {size.x - 40, size.y - edge});
  text->shadowOffset = {0, 4};
  return button;
}

game::SliderButton* UiLook::Switch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position) {
  GameObject* trackObject = Node(parent, name, anchor, position, {240, 112})->gameObject();
  // The radius is half the height of 112, so the track's ends are full half circles.
  engine::Image* track = RoundedImage(trackObject, primary, 56, 8);
  auto* button = trackObject->AddComponent<engine::Button>();
  trackObject->AddComponent<game::ButtonSound>();
  button->pressedScale = 1;
  // The caption sits on the side the knob leaves free.
  engine::Text* state = Label(trackObject, "State", "ON", 38, engine::Color::White(), {0.5f, 0.5f}, {-50, 2}, {120, 90});
  state->shadowOffset = {0, 2};
  // The knob starts on the right, matching the caption's starting "ON". It covers 134 to 226 of
  // the 240 wide track while the caption's box covers 10 to 130, so the two don't overlap; moving
  // or widening either one has to keep that.
  auto* knob = Node(trackObject, "Knob", {0.5f, 0.5f}, {60, 4}, {92, 92});
  RoundedImage(knob->gameObject(), engine::Color::White(), 46, 6)->raycastTarget = false;

  auto* slider = trackObject->AddComponent<game::SliderButton>();
  slider->button = button;
  slider->track = track;
  slider->knob = knob;
  slider->stateText = state;
  return slider;
}

void UiLook::MenuMark(GameObject* button) {
  for (int bar = 0; bar < 3; ++bar) {
    // The bars' centres fall at 41, 11 and -19, leaving 16 units between bars 14 high. The group
    // is centred 11 above the button's middle.
    GameObject* line = Node(button, "Bar", {0.5f, 0.5f}, {0, 41.0f - 30.0f * static_cast<float>(bar)}, {76, 14})->gameObject();
    RoundedImage(line, engine::Color::White(), 7, 0)->raycastTarget = false;
  }
}

game::CurrencyBarItem* UiLook::CurrencyBar(GameObject* parent, const std::string& name, const std::string& iconName,
                                          Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* bar = Node(parent, name, anchor, position, size)->gameObject();
  RoundedImage(bar, panel, size.y / 2, 6)->raycastTarget = false;
  // The badge is 10 units lower than the pill and centred half the pill's height from the left
  // end, which leaves 5 units around it above, below and on the left. In a 280 x 90 pill it is 80
  // wide and covers 5 to 85.
  const float badge = size.y - 10;
  GameObject* icon = Node(bar, iconName, {0, 0.5f}, {size.y / 2, 0}, {badge, badge})->gameObject();
  engine::Image* iconImage = RoundedImage(icon, woodTone, badge / 4, 6);
  iconImage->raycastTarget = false;
  engine::Text* mark = Label(icon, "Mark", "", badge * 0.55f, engine::Color::White(), {0.5f, 0.5f}, {0, 3},
                             {badge, badge});
  mark->shadowOffset = {0, 2};
  // Shifting by half the badge centres the amount in the space the badge leaves. At 280 x 90 the
  // box is 180 wide and covers 90 to 270, just clear of the badge; a pill no wider than its badge
  // plus 20 would leave no room for it.
  engine::Text* value = Label(bar, "Value", "0", 52, ink, {0.5f, 0.5f}, {badge / 2, 2}, {size.x - badge - 20, size.y - 10});
  auto* roll = value->gameObject()->AddComponent<game::AnimValueText>();
  roll->targetText = value;
  auto* item = bar->AddComponent<game::CurrencyBarItem>();
  item->animValueText = roll;
  item->icon = iconImage;
  item->iconMark = mark;
  return item;
}

// Starts from the plain counter, which ignores the pointer, and makes it a button by turning
// pointer catching back on for the pill alone. The badge and texts stay off, so a tap on them also
// lands on the pill.
game::GemBar* UiLook::GemCounter(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  game::CurrencyBarItem* item = CurrencyBar(parent, "GemBar", "GemIcon", anchor, position, size);
  GameObject* go = item->gameObject();
  // The whole pill takes the tap.
  if (engine::Image* pill = go->GetComponent<engine::Image>()) pill->raycastTarget = true;
  auto* button = go->AddComponent<engine::Button>();
  go->AddComponent<game::ButtonSound>();
  auto* bar = go->AddComponent<game::GemBar>();
  bar->currencyBarItem = item;
  bar->button = button;
  return bar;
}

}  // namespace content
