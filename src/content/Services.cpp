#include "content/Services.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpGet.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "game/common/BoardLayers.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundClips.h"
#include "game/effects/SoundController.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/NoFillAds.h"
#include "game/services/FileRemoteConfig.h"
#include "game/services/NoSourceRemoteConfig.h"
#include "game/services/UrlRemoteConfig.h"

namespace content {
namespace {

// A URL, a file, the data folder's remote_config.json when there is one, or no source.
std::unique_ptr<game::RemoteConfigService> MakeRemoteConfig(const std::string& source) {
  if (engine::HttpGet::IsHttpUrl(source)) return std::make_unique<game::UrlRemoteConfig>(source);
  if (!source.empty()) return std::make_unique<game::FileRemoteConfig>(source);
  const std::filesystem::path inData = std::filesystem::path(engine::DataFolder::Get()) / RemoteConfigFileName;
  std::error_code ec;
  if (std::filesystem::exists(inData, ec)) return std::make_unique<game::FileRemoteConfig>(inData.string());
  return std::make_unique<game::NoSourceRemoteConfig>();
}

}  // namespace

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

void StartOutsideServices(const std::string& remoteConfig) {
  const std::string analytics = (std::filesystem::path(engine::DataFolder::Get()) / game::LocalAnalytics::FileName).string();
  game::AnalyticsService::Install(std::make_unique<game::LocalAnalytics>(analytics));
  game::AdService::Install(std::make_unique<game::NoFillAds>());
  game::RemoteConfigService::Install(MakeRemoteConfig(remoteConfig));
}

void StopOutsideServices() {
  game::AnalyticsService::Install(nullptr);
  game::AdService::Install(nullptr);
  game::RemoteConfigService::Install(nullptr);
}

void StopServices() {
  engine::Haptics::Shutdown();
  engine::AudioDevice::Close();
}

}  // namespace content
