#pragma once
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
class CurrencyBarItem;
class GemBar;
class SliderButton;
}

namespace content {

// The interface's palette, sizes and the few pieces every screen is made of, so all popups share one
// look: warm cream panels, one green for going on, one blue for everything else.
struct UiLook {
  static constexpr engine::Color backdrop{0.07f, 0.05f, 0.04f, 0.6f};
  static constexpr engine::Color menuBackground{0.98f, 0.84f, 0.62f, 1};
  static constexpr engine::Color menuGlow{1.0f, 0.92f, 0.76f, 1};
  static constexpr engine::Color panel{1.0f, 0.97f, 0.9f, 1};
  // Deep enough that white captions on them read at 4.5 : 1 or better.
  static constexpr engine::Color panelHeader{0.72f, 0.35f, 0.1f, 1};
  static constexpr engine::Color inset{0.95f, 0.89f, 0.78f, 1};
  static constexpr engine::Color ink{0.33f, 0.22f, 0.14f, 1};
  static constexpr engine::Color primary{0.18f, 0.52f, 0.22f, 1};
  static constexpr engine::Color secondary{0.13f, 0.42f, 0.72f, 1};
  static constexpr engine::Color danger{0.76f, 0.22f, 0.18f, 1};
  static constexpr engine::Color hudBar{0.3f, 0.2f, 0.13f, 0.35f};
  static constexpr engine::Color woodTone{0.78f, 0.52f, 0.28f, 1};

  static constexpr float titleSize = 72;
  static constexpr float buttonTextSize = 56;
  static constexpr float bodySize = 44;
  static constexpr float panelRadius = 56;
  static constexpr float buttonRadius = 44;
  static constexpr float edge = 14;
  // The thumb's row at the bottom of the level screen and the menu: its height, its buttons' side
  // (touch targets stay at 120 reference pixels or more) and the gap to the screen's sides.
  static constexpr float thumbBarHeight = 210;
  static constexpr float thumbButton = 160;
  static constexpr float sideMargin = 30;

  // An empty interface node. Anchors and pivot are fractions of the parent; `position` is the pivot's
  // offset from the anchors in canvas units.
  static engine::RectTransform* Node(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                     engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
  // A node that fills its parent.
  static engine::RectTransform* Fill(engine::GameObject* parent, const std::string& name);
  // A rounded, raised rectangle.
  static engine::Image* RoundedImage(engine::GameObject* at, engine::Color color, float radius, float bottomEdge);
  static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                             float fontSize, engine::Color color, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size);
  // A big rounded button with a shadowed white caption.
  static engine::Button* TextButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                    engine::Color color, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
  // A green-or-grey switch track with a sliding white knob and its ON / OFF caption.
  static game::SliderButton* Switch(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                    engine::Vec2 position);
  // A counter of one item: a raised pill with the item's badge (named `iconName`) on its left and the
  // rolling amount in "Value". The caller sets the item (a WoodBar or GemBar does on start).
  static game::CurrencyBarItem* CurrencyBar(engine::GameObject* parent, const std::string& name,
                                            const std::string& iconName, engine::Vec2 anchor, engine::Vec2 position,
                                            engine::Vec2 size);
  // The gem counter "GemBar" (280 x 90), a button that follows the saved gems.
  static game::GemBar* GemCounter(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                                  engine::Vec2 size = {280, 90});
  // Three white bars on a button: the settings mark. No icon font is bundled, and bars read at any size.
  static void MenuMark(engine::GameObject* button);
};

}  // namespace content
