#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/TimeSpan.h"
#include "game/common/GameMode.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// A counter of one mode's lives or energy: "held/most", the time to the next point while it is not
// full, and an add button that opens the lives shop for the mode.
class StaminaUi : public engine::Component {
 public:
  // Scaled seconds between refreshes of the texts.
  static constexpr double RefreshSeconds = 1;

  engine::Handle<engine::Text> currentText;
  engine::Handle<engine::Text> timeText;
  engine::Handle<engine::Image> iconImg;
  engine::Handle<engine::Text> iconMark;
  engine::Handle<engine::Button> addButton;
  GameMode mode = GameMode::Classic;
  // Set by Load when the mode has lives to count; the record itself is looked up at each refresh.
  bool loaded = false;
  double lastUpdateTime = 0;
  // Where the count sits above the time label; alone (full, no label) it sits at the pill's middle.
  float countOffsetWithTime = 0;

  // "M:SS" below an hour, "H:MM:SS" from an hour on; a span already past reads "0:00".
  static std::string TimeLabel(engine::TimeSpan span);

  void Load(GameMode gameMode);
  // Loads the mode and shows the counter only when that mode uses lives.
  void ShowFor(GameMode gameMode);
  void UpdateTime();
  void ForceUpdate() { UpdateTime(); }
  void OnClickAddButton();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
