/*
 * Plays a parsed script against the running game, a little in each frame. Update first notes scene
 * loads and lifts a press left from the frame before, then runs steps through Run until one has to
 * wait, has pressed something or has ended the script. Checks on the game's state go to
 * RunGameCheck and the solution playback to RunSolve. They share the position in the script, the
 * start time of the current step and the marks of what earlier checks have already seen. A failure
 * goes through Fail, which stores its message and finishes the script.
 */
#include "content/GameScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "content/levelkit/ShippedLevels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/loop/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/PlateGameController.h"
#include "game/common/FBUtils.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/ItemType.h"
#include "game/economy/SaveController.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundEnum.h"
#include "game/effects/WoodFly.h"
#include "game/levels/LevelController.h"
#include "game/ui/HouseAds.h"
#include "game/ui/TopCanvas.h"

namespace content {
namespace {

// Below this a faded group shows nothing.
constexpr float HiddenAlpha = 0.01f;
// The cover hides a scene change only once it is this opaque.
constexpr float CoveredAlpha = 0.99f;

// One enabled group below the limit, on the object or on an ancestor, is enough. Each group is
// judged by its own alpha, and the values are not multiplied.
bool FadedOut(const engine::GameObject& object) {
  for (const engine::Transform* t = object.transform(); t; t = t->parent()) {
    const engine::CanvasGroup* group = t->gameObject()->GetComponent<engine::CanvasGroup>();
    if (group && group->enabled() && group->alpha < HiddenAlpha) return true;
  }
  return false;
}

// The object's own text comes first, then the first one found among its children, so a button can
// be checked by its own name although the label is a child. Without any text the result is empty.
std::string TextOf(engine::GameObject& object) {
  if (const engine::Text* text = object.GetComponent<engine::Text>()) return text->text;
  for (engine::Text* text : object.GetComponentsInChildren<engine::Text>()) return text->text;
  return {};
}

// For messages only: two decimals, and snprintf cuts a longer text to the buffer instead of
// overrunning it.
std::string Format(engine::Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
  return text;
}

// The saved amount of an item by its declared name; none without a save controller.
std::optional<int> SavedAmount(const std::string& item) {
  game::SaveController* save = game::SaveController::Instance();
  const std::optional<game::ItemType> type = game::ItemTypeFromName(item);
  if (!save || !type) return std::nullopt;
  return save->GetItem(*type);
}

// Compares x and y only and counts the limit itself as near: with a tolerance of 0.1, a hole at
// (1.05, 2) matches the point (1, 2) and one at (1.2, 2) does not.
bool Near(engine::Vec3 at, engine::Vec2 point) { return engine::Vec2::Distance(at.xy(), point) <= ScriptWorldTolerance; }

}  // namespace

// Gives the first match the visit meets, or null. An object matches when its name is the last part
// of the path, the earlier parts are found among its ancestors and no group has faded it out.
engine::GameObject* GameScriptRunner::FindVisible(const std::string& name) {
  // "Menu/LevelText": a LevelText somewhere under a Menu, for names that several screens use.
  std::vector<std::string> path;
  for (size_t start = 0;;) {
    const size_t slash = name.find('/', start);
    // On the last part slash is npos, and the huge length that results makes substr take all that
    // is left.
    path.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Climbs from the parent and ticks off the path from its inner end, so other objects may lie
  // between the named ones: A/C matches a C under B under A. A name without a slash has nothing to
  // tick off and matches anywhere.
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

// An input set on the runner goes before that of the running application. Null when there is
// neither, so callers have to check.
engine::Input* GameScriptRunner::CurrentInput() const {
  if (input) return input;
  engine::Application* app = engine::Application::Current();
  return app ? &app->GetInput() : nullptr;
}

// Must be called before next_ moves on, because the step's number in the message comes from it,
// counted from 1. Setting finished_ stops the loop in Update; the caller still has to leave by
// itself.
void GameScriptRunner::Fail(const ScriptStep& step, const std::string& why) {
  failure_ = "step " + std::to_string(next_ + 1) + " (line " + std::to_string(step.line) + ": " + step.source + "): " + why;
  finished_ = true;
}

// A script that has already finished keeps its outcome.
void GameScriptRunner::GameQuit() {
  quitByGame_ = true;
  if (finished_) return;
  // This is how a script ending with a tap on the quit button passes: the tap has moved next_ past
  // the last step, but finished_ is still unset because Update left early to release the press on
  // the next frame.
  if (next_ >= steps.size()) {
    finished_ = true;
    return;
  }
  Fail(steps[next_], "the game quit before this step was done");
}

// Only the press happens now. Update lifts the pointer at the same point one frame later, so the
// game sees press and release in separate frames.
void GameScriptRunner::Press(engine::Vec2 screen) {
  if (engine::Input* in = CurrentInput()) in->InjectPointerDown(screen);
  releaseAt_ = screen;
}

// Notices a new scene by a marker, the first root object of the active scene: as long as it is
// there the scene is taken to be the same, and when it is gone another has opened. The state of
// the cover is read at that moment, so this has to run in every frame. A scene without roots is
// passed over until it has one.
void GameScriptRunner::WatchSceneLoads() {
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  engine::GameObject* first = scene.roots().empty() ? nullptr : scene.roots().front().get();
  if (!first) return;
  engine::GameObject* marker = sceneMarker_.Get();
  // A marker that a manager took along to the lasting objects says nothing about the scene.
  if (marker && !engine::SceneManager::IsDontDestroyOnLoad(marker)) return;
  // The marker is renewed in both remaining cases, gone or moved to the lasting objects, but only
  // the first goes on to count as a load.
  sceneMarker_ = first;
  // The scene the script starts in is the boot's own, shown before any cover exists.
  if (!sceneSeen_ || marker) {
    sceneSeen_ = true;
    return;
  }
  ++scenesLoaded_;
  // Only the first uncovered scene is kept for the message; later ones still add to the count.
  if (!uncoveredScene_.empty()) return;
  const game::TopCanvas* top = game::TopCanvas::Instance();
  const engine::CanvasGroup* cover = top ? top->overlay.Get() : nullptr;
  if (!cover) {
    uncoveredScene_ = "'" + scene.name() + "' opened with no screen cover in the game";
  } else if (!cover->gameObject()->activeInHierarchy()) {
    // Comes before the alpha test because an inactive cover hides nothing, whatever its alpha
    // says.
    uncoveredScene_ = "'" + scene.name() + "' opened with the screen cover hidden";
  } else if (cover->alpha < CoveredAlpha) {
    uncoveredScene_ = "'" + scene.name() + "' opened with the screen cover at alpha " + std::to_string(cover->alpha);
  }
}

// Expects one call per frame. A tap made in frame 1 is released in frame 2, and the next step
// starts in frame 3, after the game has had a frame to act on the release.
void GameScriptRunner::Update() {
  WatchSceneLoads();
  // The first call sets the marks for sounds and addresses, so what happened before the script
  // started is not credited to it. Without a sound controller the mark is 0.
  if (!soundsSeen_) {
    const game::SoundController* sound = game::SoundController::Instance();
    soundsSeen_ = sound ? sound->playedCount : 0;
  }
  if (!urlsSeen_) urlsSeen_ = engine::UrlOpener::Requests().size();
  if (releaseAt_) {
    if (engine::Input* in = CurrentInput()) in->InjectPointerUp(*releaseAt_);
    releaseAt_.reset();
    return;
  }
  // Steps that end at once run one after another in the same frame; a step that has to wait leaves
  // the loop and is run again in the next frame.
  while (!finished_ && next_ < steps.size()) {
    const ScriptStep& step = steps[next_];
    // Set once per step and cleared when the step is done. Wait and RunSolve measure from it, and
    // it keeps the log to one entry for a step that takes many frames.
    if (!stepStartedAt_) {
      stepStartedAt_ = engine::Time::UnscaledTime();
      // Tools that watch a run from outside (a test that stops the game mid-script) wait for these.
      engine::Log::Info("[GameScript] line " + std::to_string(step.line) + ": " + step.source);
    }
    if (!Run(step)) return;
    // A failed step also comes back as true from Run, so this test keeps next_ on it. The quit
    // step leaves here as well.
    if (finished_) return;
    ++next_;
    stepStartedAt_.reset();
    // A press is released on the next frame before the script goes on.
    if (releaseAt_) return;
  }
  // Reached once no step is left; an empty script therefore passes on its first frame.
  finished_ = true;
}

// True means the step is over, passed or failed, and false means call again in the next frame.
// Failure shows only in what Fail has set, not in the result.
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
      // Where the player sees it: laid out as the next draw would lay it out.
      canvas->UpdateLayout();
      Press(canvas->ToScreen(rect->WorldRect().Center()));
      return true;
    }
    case Kind::TapWorld: {
      const engine::Camera* camera = engine::Camera::main();
      if (!camera) {
        Fail(step, "no camera shows the world");
        return true;
      }
      // The script's point is taken to lie at z 0.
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
      // For a key queued in frame 10, frame 11 still waits and frame 12 goes on, so the whole of
      // frame 11 has run with the key in effect. Clearing the mark lets a later back step press
      // again.
      if (engine::Time::FrameCount() < *backPressedAtFrame_ + 2) return false;
      backPressedAtFrame_.reset();
      return true;
    }
    case Kind::Wait:
      // The tiny allowance keeps rounding in the summed frame times from costing an extra frame. A
      // wait of 0.5 begun at 2.0 ends in the first frame at 2.5 or later, and a wait of 0 ends in
      // the frame it starts.
      return engine::Time::UnscaledTime() + 1e-9 >= *stepStartedAt_ + step.seconds;
    case Kind::WaitConfig: {
      const game::GameConfigController* config = game::GameConfigController::Instance();
      if (!config || config->fetchEnded) {
        if (!config) Fail(step, "the game has no configuration controller");
        // Cleared on each way out, so that a later wait config gets its full ten seconds.
        configWaitStarted_.reset();
        return true;
      }
      // The limit is measured on the steady clock and not on the game's time, because the frames
      // may run faster than real time.
      const auto now = std::chrono::steady_clock::now();
      if (!configWaitStarted_) configWaitStarted_ = now;
      if (now - *configWaitStarted_ > std::chrono::seconds(10)) {
        Fail(step, "the remote configuration fetch had not ended after 10 s");
        configWaitStarted_.reset();
        return true;
      }
      // The fetch runs on a worker in real time; the virtual frames need not race ahead of it.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return false;
    }
    // The expect steps look once, in the frame they are reached, and do not wait for the state to
    // come about; a script that needs time for it puts a wait in front.
    case Kind::ExpectVisible:
      if (!FindVisible(step.name)) Fail(step, "'" + step.name + "' is not shown");
      return true;
    case Kind::ExpectHidden:
      // An object that does not exist counts as hidden too, so a misspelt name passes here.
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
    case Kind::ExpectShowsSaved: {
      engine::GameObject* object = FindVisible(step.name);
      const std::optional<int> saved = SavedAmount(step.text);
      if (!object) {
        Fail(step, "'" + step.name + "' is not shown");
      } else if (!saved) {
        Fail(step, "the game has no save record");
      } else if (const std::string text = TextOf(*object); text != game::FBUtils::FormatNumber(*saved)) {
        Fail(step, "'" + step.name + "' reads \"" + text + "\" but " + std::to_string(*saved) + " " + step.text +
                       " are saved");
      }
      return true;
    }
    case Kind::ExpectSaved:
    case Kind::ExpectSound:
    case Kind::ExpectScenesCovered:
    case Kind::ExpectWoodFlight:
    case Kind::ExpectHole:
    case Kind::ExpectNoHole:
    case Kind::ExpectNail:
    case Kind::ExpectLevel:
    case Kind::ExpectOpened:
    case Kind::ExpectConfig:
    case Kind::ExpectAd:
      // These checks are decided at once, so the step is over whatever the outcome.
      RunGameCheck(step);
      return true;
    case Kind::Solve:
      return RunSolve(step);
    case Kind::Quit:
      // Moves past the steps that are left, so that none of them counts as undone.
      next_ = steps.size();
      finished_ = true;
      return true;
  }
  return true;
}

// The checks for sounds, scenes and addresses also use up what they looked at: each moves its mark
// or resets its count, and the next check of that kind sees only what came later. The others just
// read the current state.
void GameScriptRunner::RunGameCheck(const ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::ExpectSaved: {
      const std::optional<int> saved = SavedAmount(step.name);
      if (!saved) return Fail(step, "the game has no save record");
      // Logged on success as well, so a run's output shows the amount that was compared.
      engine::Log::Info("[GameScript] line " + std::to_string(step.line) + ": saved " + step.name + " " +
                        std::to_string(*saved));
      // With 9 saved, an expectation of >=7 passes and one of =7 fails.
      if (step.atLeast ? *saved < step.amount : *saved != step.amount) {
        Fail(step, "the save holds " + std::to_string(*saved) + " " + step.name);
      }
      return;
    }
    case Kind::ExpectSound: {
      const game::SoundController* sound = game::SoundController::Instance();
      if (!sound) return Fail(step, "the game has no sound controller");
      // The count is unsigned, so the smaller of the two is subtracted: should the controller's
      // count be below the mark, the result is 0 and does not wrap to a huge number.
      const uint64_t fresh = sound->playedCount - std::min(sound->playedCount, soundsSeen_.value_or(0));
      soundsSeen_ = sound->playedCount;
      // The list may hold fewer sounds than were played, so no more than its size are looked at.
      // With 12 played, 9 seen and 10 in the list, 3 are fresh and the loop covers indexes 7 to 9.
      const size_t count = static_cast<size_t>(std::min<uint64_t>(fresh, sound->played.size()));
      std::string heard;
      for (size_t i = sound->played.size() - count; i < sound->played.size(); ++i) {
        const std::string name(game::SoundEnumName(sound->played[i]));
        for (const std::string& wanted : step.sounds) {
          // One wanted sound among the fresh ones is enough. The mark has already moved, so the
          // other fresh sounds are used up with it.
          if (name == wanted) return;
        }
        heard += (heard.empty() ? "" : ", ") + name;
      }
      return Fail(step, heard.empty() ? "no sound played" : "only " + heard + " played");
    }
    case Kind::ExpectScenesCovered: {
      // Both values are taken and reset in one go, before any return, so a later check starts from
      // zero.
      const int loaded = std::exchange(scenesLoaded_, 0);
      const std::string uncovered = std::exchange(uncoveredScene_, {});
      if (!uncovered.empty()) return Fail(step, uncovered);
      if (loaded == 0) Fail(step, "no scene was loaded");
      return;
    }
    case Kind::ExpectWoodFlight: {
      engine::GameObject* object = FindVisible(step.name);
      const engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
      const engine::Canvas* canvas = object ? engine::Canvas::Of(*object) : nullptr;
      const engine::Camera* camera = engine::Camera::main();
      if (!rect || !canvas) return Fail(step, "'" + step.name + "' is not shown on the interface");
      if (!camera) return Fail(step, "no camera shows the world");
      const engine::Rect place = rect->WorldRect();
      const std::vector<game::WoodFly*> pieces = engine::SceneManager::FindObjectsOfType<game::WoodFly>(true);
      if (pieces.empty()) return Fail(step, "no wood has flown in this level");
      for (const game::WoodFly* piece : pieces) {
        // Uses the place the piece is heading for, not where it is now, so the check also holds
        // while pieces are in the air. The point goes from the world to the screen and on to the
        // canvas to be in the same units as place.
        const engine::Vec2 at = canvas->FromScreen(camera->WorldToScreenPoint({piece->finalPosition, 0}));
        if (!place.Contains(at)) {
          return Fail(step, "a wood piece heads for " + Format(at) + " on the interface, outside '" + step.name +
                                "' from " + Format(place.min) + " to " + Format(place.max));
        }
      }
      return;
    }
    case Kind::ExpectHole:
    case Kind::ExpectNoHole: {
      bool found = false;
      for (const game::NailHole* hole : engine::SceneManager::FindObjectsOfType<game::NailHole>()) {
        found = found || Near(hole->transform()->position(), step.world);
      }
      // One test serves both kinds: a found hole fails the no hole step, and a missing one fails
      // the hole step.
      if (found != (step.kind == Kind::ExpectHole)) {
        Fail(step, found ? "a hole lies at " + Format(step.world) : "no hole lies at " + Format(step.world));
      }
      return;
    }
    case Kind::ExpectNail: {
      for (const game::Nail* nail : engine::SceneManager::FindObjectsOfType<game::Nail>()) {
        const game::NailHole* hole = nail->currentNailHole.Get();
        // Both the hole and the nail itself must be near the point, so a nail that belongs to this
        // hole but is still away from it does not count.
        if (!nail->isSelect && hole && Near(hole->transform()->position(), step.world) &&
            Near(nail->transform()->position(), step.world)) {
          return;
        }
      }
      return Fail(step, "no nail sits in a hole at " + Format(step.world));
    }
    case Kind::ExpectLevel: {
      const game::LevelController* levels = game::LevelController::Instance();
      // A level counts as being played only while a board controller exists too; a level name
      // alone gives an empty string, and the parser lets no step through with an empty name.
      const std::string playing = levels && game::PlateGameController::Instance() ? levels->GetCurrentLevelName() : "";
      if (playing != step.name) Fail(step, playing.empty() ? "no level is being played" : "'" + playing + "' is being played");
      return;
    }
    case Kind::ExpectOpened: {
      const std::vector<std::string>& requests = engine::UrlOpener::Requests();
      // Limits the mark to the size of the list, so a list shorter than before gives an empty
      // range.
      const size_t from = std::min(urlsSeen_.value_or(0), requests.size());
      urlsSeen_ = requests.size();
      std::string opened;
      for (size_t i = from; i < requests.size(); ++i) {
        if (!step.text.empty() && requests[i].rfind(step.text, 0) == 0) return;
        opened += (opened.empty() ? "" : ", ") + requests[i];
      }
      // An empty step.text stands for none. It skips the prefix test above, so every fresh request
      // ends up in opened, and the step passes only if there was none.
      if (step.text.empty() && opened.empty()) return;
      return Fail(step, opened.empty() ? "no address was opened" : "opened " + opened);
    }
    case Kind::ExpectConfig: {
      const game::GameConfigController* config = game::GameConfigController::Instance();
      if (!config) return Fail(step, "the game has no configuration controller");
      const std::optional<std::string> value = config->ValueText(step.name);
      // An unknown key gets its own message, so a misspelling is not taken for a wrong value.
      if (!value) return Fail(step, "'" + step.name + "' is no configuration key");
      if (*value != step.text) Fail(step, step.name + " is \"" + *value + "\"");
      return;
    }
    case Kind::ExpectAd: {
      const game::HouseAds* ads = game::HouseAds::Instance();
      // Without an ads controller the kind is none, so expect ad none passes then as well.
      const std::optional<game::AdKind> showing = ads ? ads->ShowingKind() : std::nullopt;
      const std::string kind = !showing                                  ? "none"
                               : *showing == game::AdKind::Interstitial ? "interstitial"
                               : *showing == game::AdKind::Rewarded     ? "rewarded"
                                                                         : "app-open";
      if (kind != step.text) Fail(step, kind == "none" ? "no ad is on screen" : "the ad on screen is " + kind);
      return;
    }
    default:
      return;
  }
}

// Runs over many frames and keeps its place in solveTaps_ and solveNext_. An empty list with a
// zero index means the step is just starting, so both must be reset before another solve step can
// load its own taps.
bool GameScriptRunner::RunSolve(const ScriptStep& step) {
  const double now = engine::Time::UnscaledTime();
  if (solveNext_ == 0 && solveTaps_.empty()) {
    game::LevelController* levels = game::LevelController::Instance();
    const std::string name = levels ? levels->GetCurrentLevelName() : "";
    for (const ShippedLevel& level : LoadShippedLevels()) {
      // Solutions of levels that carry an error are passed over; the level is then reported as
      // having none.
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
    // A tap listed at 1.5 s in a step begun at 10 s is made in the first frame at 11.5 s or later,
    // with the same small allowance for rounding as in the wait step.
    if (since + 1e-9 < tap.seconds) return false;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
      Fail(step, "no camera shows the board");
      return true;
    }
    ++solveNext_;
    Press(camera->WorldToScreenPoint({tap.world, 0}));
    // At most one tap is made per call, and false makes Update leave so that the press is released
    // in the next frame. Taps that are due together are thus spread over several frames.
    return false;
  }
  // Reached only after the last tap, so a win is not looked for while taps remain.
  const game::PlateGameController* board = engine::SceneManager::FindObjectOfType<game::PlateGameController>();
  if (board && board->isWon) {
    solveTaps_.clear();
    solveNext_ = 0;
    return true;
  }
  // The list cannot be empty here, so back() is valid. The win may come up to solveSlack seconds
  // after the time of the last tap before the step fails.
  if (since > solveTaps_.back().seconds + solveSlack) {
    Fail(step, "the level was not won by its shipped solution");
    solveTaps_.clear();
    solveNext_ = 0;
    return true;
  }
  return false;
}

}  // namespace content
