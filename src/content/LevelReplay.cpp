/*
 * Replays timed taps on a level through the pointer input and reports how it ended. Awake
 * subscribes to the level-loaded and move events; the first load starts the clock that tap times
 * are measured against. Update then notes a win and alternates presses with releases, Finished
 * tells when to stop, and Report combines the recorded times with the board's current state. All
 * times are unscaled.
 */
#include "content/LevelReplay.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/board/Nail.h"
#include "game/board/PlateGameController.h"
#include "game/common/GameConstant.h"
#include "game/common/EventDelegate.h"
#include "game/common/EventSystemServiceStatic.h"

namespace content {

std::string LevelReport::ToJson() const {
  nlohmann::ordered_json out;
  out["won"] = won;
  out["winTime"] = winTime ? nlohmann::ordered_json(*winTime) : nlohmann::ordered_json(nullptr);
  out["platesRemaining"] = platesRemaining;
  out["platesCompleted"] = platesCompleted;
  out["moves"] = moves;
  out["collectedWood"] = collectedWood;
  // Starts as an explicit array so that a board without nails gives [] and not null. Each nail
  // becomes an [x, y] pair.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (engine::Vec2 at : nails) list.push_back({at.x, at.y});
  out["nails"] = std::move(list);
  out["entered"] = entered;
  return out.dump(2) + "\n";
}

void LevelReplay::Awake() {
  startedAt_ = engine::Time::UnscaledTime();
  using game::EventDelegate;
  using game::EventSystemServiceStatic;
  using names = game::GameConstant::BatchEventName;
  EventSystemServiceStatic::AddListener(this, names::OnLoadLevelComplete, EventDelegate::Bind(this, &LevelReplay::OnLoadLevelComplete));
  EventSystemServiceStatic::AddListener(this, names::OnMakeMove, EventDelegate::Bind(this, &LevelReplay::OnMakeMove));
}

// A replay made for each level of a run must not leave its registrations behind.
void LevelReplay::OnDestroy() {
  using game::EventDelegate;
  using game::EventSystemServiceStatic;
  using names = game::GameConstant::BatchEventName;
  // The delegate is built again from the same object and method as in Awake; a listener added
  // there needs its counterpart here.
  EventSystemServiceStatic::RemoveListener(this, names::OnLoadLevelComplete,
                                           EventDelegate::Bind(this, &LevelReplay::OnLoadLevelComplete));
  EventSystemServiceStatic::RemoveListener(this, names::OnMakeMove, EventDelegate::Bind(this, &LevelReplay::OnMakeMove));
}

void LevelReplay::OnLoadLevelComplete() {
  // Only the first load counts, so loading the level again does not restart the tap clock or the
  // time limit.
  if (!enteredAt_) enteredAt_ = engine::Time::UnscaledTime();
}

// Counts move events, not taps: a tap that raises no such event leaves the total unchanged.
void LevelReplay::OnMakeMove(game::Nail*, game::NailHole*) { ++moves_; }

engine::Input* LevelReplay::CurrentInput() const {
  if (input) return input;
  engine::Application* app = engine::Application::Current();
  return app ? &app->GetInput() : nullptr;
}

// A win ends the run at once. With a timeLimit of 120, it otherwise ends 120 seconds after entry,
// or 130 seconds after Awake if the level was never entered.
bool LevelReplay::Finished() const {
  if (wonAt_) return true;
  const double now = engine::Time::UnscaledTime();
  if (enteredAt_) return now - *enteredAt_ >= timeLimit;
  // A board that never opens still ends the run, with a little time for the build itself.
  return now - startedAt_ >= timeLimit + 10;
}

void LevelReplay::Update() {
  const double now = engine::Time::UnscaledTime();
  const game::PlateGameController* board = game::PlateGameController::Instance();
  // Comes before the input check, so a win is recorded even with no input available, and only the
  // first time is kept.
  if (!wonAt_ && board && board->isWon) wonAt_ = now;
  engine::Input* in = CurrentInput();
  if (!in) return;
  // The release comes one update after the press, at the same screen point even if the camera has
  // moved. It precedes the win check below, so a press that wins the level is still released.
  if (pressed_) {
    in->InjectPointerUp(pressedAt_);
    pressed_ = false;
    return;
  }
  if (!enteredAt_ || wonAt_ || next_ >= taps.size()) return;
  // Tap times are written to a tenth of a millisecond; a millisecond of slack keeps each on its frame.
  if (now - *enteredAt_ + 1e-3 < taps[next_].seconds) return;
  const engine::Camera* camera = engine::Camera::main();
  // Returns before next_ advances, so the tap is tried again on the next update.
  if (!camera) return;
  pressedAt_ = camera->WorldToScreenPoint({taps[next_].world, 0});
  in->InjectPointerDown(pressedAt_);
  pressed_ = true;
  ++next_;
}

LevelReport LevelReplay::Report() const {
  LevelReport report;
  report.entered = enteredAt_.has_value();
  report.won = wonAt_.has_value();
  // Needs both times: a win seen without a load event leaves winTime empty although won is true.
  if (wonAt_ && enteredAt_) report.winTime = *wonAt_ - *enteredAt_;
  report.moves = moves_;
  // These values are read from the live board at the time of the call; without a board they keep
  // their defaults.
  if (const game::PlateGameController* board = game::PlateGameController::Instance()) {
    report.platesRemaining = static_cast<int>(board->plates.size());
    report.platesCompleted = static_cast<int>(board->completedPlates.size());
    report.collectedWood = board->collectedWood;
    if (board->nailHolder) {
      for (const auto& child : board->nailHolder->children()) {
        // The holder may have other children, so only those with a Nail component are listed, by
        // world position.
        if (child->GetComponent<game::Nail>()) report.nails.push_back(child->transform()->position().xy());
      }
    }
  }
  return report;
}

}  // namespace content
