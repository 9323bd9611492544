#include "content/GameScriptRunner.h"

#include <cmath>

#include "content/levelkit/ShippedLevels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/loop/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/PlateGameController.h"
#include "game/levels/LevelController.h"

namespace content {
namespace {

// Below this a faded group shows nothing.
constexpr float HiddenAlpha = 0.01f;

bool FadedOut(const engine::GameObject& object) {
  for (const engine::Transform* t = object.transform(); t; t = t->parent()) {
    const engine::CanvasGroup* group = t->gameObject()->GetComponent<engine::CanvasGroup>();
    if (group && group->enabled() && group->alpha < HiddenAlpha) return true;
  }
  return false;
}

std::string TextOf(engine::GameObject& object) {
  if (const engine::Text* text = object.GetComponent<engine::Text>()) return text->text;
  for (engine::Text* text : object.GetComponentsInChildren<engine::Text>()) return text->text;
  return {};
}

}  // namespace

engine::GameObject* GameScriptRunner::FindVisible(const std::string& name) {
  // "Menu/LevelText": a LevelText somewhere under a Menu, for names that several screens use.
  std::vector<std::string> path;
  for (size_t start = 0;;) {
    const size_t slash = name.find('/', start);
    path.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  auto under = [&path](const engine::GameObject& object) {
    size_t want = path.size() - 1;
    for (const engine::Transform* t = object.transform()->parent(); t && want > 0; t = t->parent()) {
      if (t->gameObject()->name() == path[want - 1]) --want;
    }
    return want == 0;
  };
  engine::GameObject* found = nullptr;
  engine::SceneManager::VisitObjects(
      [&](engine::GameObject& object) {
        if (object.name() == path.back() && under(object) && !FadedOut(object)) found = &object;
        return found == nullptr;
      },
      false);
  return found;
}

engine::Input* GameScriptRunner::CurrentInput() const {
  if (input) return input;
  engine::Application* app = engine::Application::Current();
  return app ? &app->GetInput() : nullptr;
}

void GameScriptRunner::Fail(const ScriptStep& step, const std::string& why) {
  failure_ = "step " + std::to_string(next_ + 1) + " (line " + std::to_string(step.line) + ": " + step.source + "): " + why;
  finished_ = true;
}

void GameScriptRunner::GameQuit() {
  quitByGame_ = true;
  if (finished_) return;
  if (next_ >= steps.size()) {
    finished_ = true;
    return;
  }
  Fail(steps[next_], "the game quit before this step was done");
}

void GameScriptRunner::Press(engine::Vec2 screen) {
  if (engine::Input* in = CurrentInput()) in->InjectPointerDown(screen);
  releaseAt_ = screen;
}

void GameScriptRunner::Update() {
  if (releaseAt_) {
    if (engine::Input* in = CurrentInput()) in->InjectPointerUp(*releaseAt_);
    releaseAt_.reset();
    return;
  }
  while (!finished_ && next_ < steps.size()) {
    const ScriptStep& step = steps[next_];
    if (!stepStartedAt_) {
      stepStartedAt_ = engine::Time::UnscaledTime();
      // Tools that watch a run from outside (a test that stops the game mid-script) wait for these.
      engine::Log::Info("[GameScript] line " + std::to_string(step.line) + ": " + step.source);
    }
    if (!Run(step)) return;
    if (finished_) return;
    ++next_;
    stepStartedAt_.reset();
    // A press is released on the next frame before the script goes on.
    if (releaseAt_) return;
  }
  finished_ = true;
}

bool GameScriptRunner::Run(const ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::Tap: {
      engine::GameObject* object = FindVisible(step.name);
      const engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
      const engine::Canvas* canvas = object ? engine::Canvas::Of(*object) : nullptr;
      if (!rect || !canvas) {
        Fail(step, object ? "'" + step.name + "' is not on the interface" : "nothing named '" + step.name + "' is shown");
        return true;
      }
      Press(canvas->ToScreen(rect->WorldRect().Center()));
      return true;
    }
    case Kind::TapWorld: {
      const engine::Camera* camera = engine::Camera::main();
      if (!camera) {
        Fail(step, "no camera shows the world");
        return true;
      }
      Press(camera->WorldToScreenPoint({step.world, 0}));
      return true;
    }
    case Kind::Back: {
      engine::Input* in = CurrentInput();
      if (!in) {
        Fail(step, "there is no input to press the back key on");
        return true;
      }
      // The key takes effect when the next frame starts; the script goes on once that frame has run.
      if (!backPressedAtFrame_) {
        in->QueueBackKey();
        backPressedAtFrame_ = engine::Time::FrameCount();
        return false;
      }
      if (engine::Time::FrameCount() < *backPressedAtFrame_ + 2) return false;
      backPressedAtFrame_.reset();
      return true;
    }
    case Kind::Wait:
      return engine::Time::UnscaledTime() + 1e-9 >= *stepStartedAt_ + step.seconds;
    case Kind::ExpectVisible:
      if (!FindVisible(step.name)) Fail(step, "'" + step.name + "' is not shown");
      return true;
    case Kind::ExpectHidden:
      if (FindVisible(step.name)) Fail(step, "'" + step.name + "' is shown");
      return true;
    case Kind::ExpectText: {
      engine::GameObject* object = FindVisible(step.name);
      if (!object) {
        Fail(step, "'" + step.name + "' is not shown");
      } else if (const std::string text = TextOf(*object); text != step.text) {
        Fail(step, "'" + step.name + "' reads \"" + text + "\", not \"" + step.text + "\"");
      }
      return true;
    }
    case Kind::Solve:
      return RunSolve(step);
    case Kind::Quit:
      next_ = steps.size();
      finished_ = true;
      return true;
  }
  return true;
}

bool GameScriptRunner::RunSolve(const ScriptStep& step) {
  const double now = engine::Time::UnscaledTime();
  if (solveNext_ == 0 && solveTaps_.empty()) {
    game::LevelController* levels = game::LevelController::Instance();
    const std::string name = levels ? levels->GetCurrentLevelName() : "";
    for (const ShippedLevel& level : LoadShippedLevels()) {
      if (level.name == name && level.error.empty()) solveTaps_ = level.taps;
    }
    if (solveTaps_.empty()) {
      Fail(step, name.empty() ? "no level is being played" : "'" + name + "' has no shipped solution");
      return true;
    }
  }
  // The taps are timed from the level's entry; here from the step's start, with the board at rest.
  const double since = now - *stepStartedAt_;
  if (solveNext_ < solveTaps_.size()) {
    const Tap& tap = solveTaps_[solveNext_];
    if (since + 1e-9 < tap.seconds) return false;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
      Fail(step, "no camera shows the board");
      return true;
    }
    ++solveNext_;
    Press(camera->WorldToScreenPoint({tap.world, 0}));
    return false;
  }
  const game::PlateGameController* board = engine::SceneManager::FindObjectOfType<game::PlateGameController>();
  if (board && board->isWon) {
    solveTaps_.clear();
    solveNext_ = 0;
    return true;
  }
  if (since > solveTaps_.back().seconds + solveSlack) {
    Fail(step, "the level was not won by its shipped solution");
    solveTaps_.clear();
    solveNext_ = 0;
    return true;
  }
  return false;
}

}  // namespace content
