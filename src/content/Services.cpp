#include "content/Services.h"

#include <filesystem>
#include <memory>
#include <string>

#include "content/AdTemplates.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "game/common/BoardLayers.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundClips.h"
#include "game/effects/SoundController.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/AdNetwork.h"
#include "game/services/NoSourceRemoteConfig.h"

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

void StartOutsideServices() {
  const std::string analytics = (std::filesystem::path(engine::DataFolder::Get()) / game::LocalAnalytics::FileName).string();
  game::AnalyticsService::Install(std::make_unique<game::LocalAnalytics>(analytics));
  StartHouseAds();
  game::RemoteConfigService::Install(std::make_unique<game::NoSourceRemoteConfig>());
}

void StopOutsideServices() {
  game::AnalyticsService::Install(nullptr);
  game::AdNetwork::Use(nullptr);
  game::RemoteConfigService::Install(nullptr);
}

void StopServices() {
  engine::Haptics::Shutdown();
  engine::AudioDevice::Close();
}

}  // namespace content
