#include "content/Services.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Haptics.h"
#include "game/common/BoardLayers.h"
#include "game/ui/ParticleController.h"
#include "game/ui/SoundClips.h"
#include "game/ui/SoundController.h"

namespace content {

void StartServices(bool openDevices) {
  game::BoardLayers::InstallPhysicsLayers();
  engine::Physics2D::Install();
  // Without a sound card or a vibrator the game runs the same, silently.
  if (openDevices) {
    engine::AudioDevice::Open();
    engine::Haptics::Init();
  }
  if (!game::SoundController::Instance()) {
    engine::GameObject::Instantiate("SoundController", [](engine::GameObject& go) {
      go.AddComponent<game::SoundController>()->dontDestroyOnLoad = true;
    });
  }
  if (game::SoundController* sound = game::SoundController::Instance()) {
    sound->Initialize();
    sound->PlayMusic(game::SoundClips::Music());
  }
  if (!game::ParticleController::Instance()) {
    engine::GameObject::Instantiate("ParticleController", [](engine::GameObject& go) {
      go.AddComponent<game::ParticleController>()->dontDestroyOnLoad = true;
    });
  }
}

void StopServices() {
  engine::Haptics::Shutdown();
  engine::AudioDevice::Close();
}

}  // namespace content
