/*
 * Builds one stored level in the game's own scene and drives it a frame at a time, so that callers
 * can tap, wait and ask how it stands. Load must succeed first: it resets the engine, wires in the
 * sandbox's input and pumps frames until the replay component reports entry. From then on time
 * moves only inside Tap, Run and Settle, which all go through Frame. Engine, physics and board are
 * process-wide state, not members.
 */
#include "content/levelkit/LevelSandbox.h"

#include <cmath>

#include "content/LevelScene.h"
#include "content/LevelSession.h"
#include "content/Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/board/TouchHelper.h"
#include "game/levels/LevelDescriptionIO.h"

namespace content {
namespace {

// Slower than this a plate counts as resting.
constexpr float RestSpeed = 0.02f;
constexpr float RestSpin = 1.0f;  // degrees per second
// A sixth of a second in a row, so that a swinging plate slowing to turn back is not taken for
// resting.
constexpr int RestFrames = 10;

}  // namespace

LevelSandbox::LevelSandbox() = default;

LevelSandbox::~LevelSandbox() {
  // The static pointer refers to a member of this object, so it has to be cleared before that
  // member goes.
  game::TouchHelper::inputSource = nullptr;
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
}

bool LevelSandbox::Load(const std::string& storedBytes, std::string* error) {
  game::LevelToolData data;
  // Decoded here just to turn down unreadable bytes before the running engine is reset; the scene
  // gets the stored bytes themselves.
  if (!game::LevelDescriptionIO::Decode(storedBytes, data, error)) return false;
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
  // The game's own services, without sound or vibration devices.
  StartServices(false);
  engine::Camera::SetScreenSize({1080, 1920});
  engine::FrameLoop::SetInputStep([this] { input_.BeginFrame(); });
  game::TouchHelper::inputSource = &input_;
  RegisterScenes();

  engine::GameObject* go = engine::GameObject::Create("LevelReplay");
  engine::SceneManager::DontDestroyOnLoad(go);
  replay_ = go->AddComponent<LevelReplay>();
  replay_->input = &input_;
  StartDescriptionLevel(storedBytes, "sandbox");
  // Up to ten seconds of game time for the scene to start.
  for (int frame = 0; frame < 600 && !replay_->enteredAt(); ++frame) Frame();
  if (!replay_->enteredAt()) {
    if (error) *error = "the board was never entered";
    return false;
  }
  return true;
}

void LevelSandbox::Frame() { engine::FrameLoop::RunFrame(FrameLength); }

void LevelSandbox::Tap(engine::Vec2 world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vec2 screen = camera->WorldToScreenPoint({world, 0});
  input_.InjectPointerDown(screen);
  Frame();
  input_.InjectPointerUp(screen);
  Frame();
}

void LevelSandbox::Run(double seconds) {
  // The small margin absorbs rounding in the summed frame times, so a wait of exactly one frame
  // does not run two.
  const double end = engine::Time::UnscaledTime() + seconds;
  while (engine::Time::UnscaledTime() + 1e-9 < end) Frame();
}

bool LevelSandbox::Settle(double maxSeconds) {
  const double end = engine::Time::UnscaledTime() + maxSeconds;
  int resting = 0;
  while (engine::Time::UnscaledTime() < end) {
    Frame();
    bool still = true;
    if (const game::PlateGameController* board = Board()) {
      for (const auto& plate : board->plates) {
        // Plates without a dynamic body are passed over; with no board at all, every frame counts
        // as still.
        const engine::Rigidbody2D* body = plate ? plate->mBody.Get() : nullptr;
        if (!body || body->bodyType() != engine::RigidbodyType2D::Dynamic) continue;
        if (body->velocity().Length() > RestSpeed || std::abs(body->angularVelocity()) > RestSpin) {
          still = false;
          break;
        }
      }
    }
    resting = still ? resting + 1 : 0;
    if (resting >= RestFrames) return true;
  }
  return false;
}

double LevelSandbox::SinceEntry() const {
  const auto entered = replay_ ? replay_->enteredAt() : std::nullopt;
  return entered ? engine::Time::UnscaledTime() - *entered : 0;
}

game::PlateGameController* LevelSandbox::Board() const { return game::PlateGameController::Instance(); }

bool LevelSandbox::Won() const {
  const game::PlateGameController* board = Board();
  return board && board->isWon;
}

LevelReport LevelSandbox::Report() const { return replay_ ? replay_->Report() : LevelReport{}; }

}  // namespace content
