#pragma once
#include <cstdint>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "content/GameScript.h"
#include "content/TapScript.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace content {

// Plays a whole-game test script on the running game, a step at a time on the game's own frames:
// taps go through the real pointer path, waits run on unscaled time, and the first expectation that
// does not hold stops the script with a message naming its step. Lives across scene loads, and
// watches each one: the first frame of a new scene must find the screen cover fully shown.
class GameScriptRunner : public engine::Component {
 public:
  std::vector<ScriptStep> steps;
  // Where the presses go; unset, the running application's input.
  engine::Input* input = nullptr;
  // A solve step that has not won by its last tap plus this many seconds fails.
  double solveSlack = 30;

  bool Finished() const { return finished_; }
  bool Passed() const { return finished_ && failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  // The game quit while the script ran, through its own quit button. That ends the script: it passed
  // when no step was left, and otherwise the step it stopped at failed.
  void GameQuit();
  bool QuitByGame() const { return quitByGame_; }

  // The visible interface object of that name: active, with its canvas groups not faded out.
  static engine::GameObject* FindVisible(const std::string& name);

 protected:
  void Update() override;

 private:
  engine::Input* CurrentInput() const;
  void Fail(const ScriptStep& step, const std::string& why);
  void Press(engine::Vec2 screen);
  // True when the step is done; false to come back next frame.
  bool Run(const ScriptStep& step);
  bool RunSolve(const ScriptStep& step);
  // The expectations about the game rather than one interface object; they finish at once.
  void RunGameCheck(const ScriptStep& step);
  void WatchSceneLoads();

  size_t next_ = 0;
  bool finished_ = false;
  std::string failure_;
  std::optional<engine::Vec2> releaseAt_;  // a press to release this frame
  std::optional<double> stepStartedAt_;
  std::optional<int64_t> backPressedAtFrame_;
  std::optional<std::chrono::steady_clock::time_point> configWaitStarted_;
  bool quitByGame_ = false;
  std::vector<Tap> solveTaps_;
  size_t solveNext_ = 0;
  // Sounds played before this count were looked at by an earlier sound expectation.
  std::optional<uint64_t> soundsSeen_;
  // Addresses opened before this count were looked at by an earlier opened expectation.
  std::optional<size_t> urlsSeen_;
  // A root of the scene seen last; it is gone once another scene has loaded.
  engine::Handle<engine::GameObject> sceneMarker_;
  bool sceneSeen_ = false;
  int scenesLoaded_ = 0;        // since the last scenes-covered expectation
  std::string uncoveredScene_;  // the first of them that opened without the cover, and how
};

}  // namespace content
