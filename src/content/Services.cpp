/*
 * Starts and stops what the game needs around its scenes. StartServices sets up physics, devices
 * and the long-lived managers; StartOutsideServices installs analytics, ads, remote configuration
 * and reviews behind their interfaces and creates the hub whose children use them. Managers are
 * found through their static Instance, and one that exists is kept, so a repeated start makes no
 * second copy. StopOutsideServices goes the other way: it removes the hub first and then
 * uninstalls the services.
 */
#include "content/Services.h"

#include <filesystem>
#include <memory>
#include <string>

#include "content/AdTemplates.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpGet.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "game/common/BoardLayers.h"
#include "game/board/TimescaleController.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundClips.h"
#include "game/effects/SoundController.h"
#include "game/economy/TrackingManager.h"
#include "game/services/AttributionManager.h"
#include "game/services/CloudAnalyticsManager.h"
#include "game/services/DesignAnalyticsManager.h"
#include "game/services/EventAnalyticsManager.h"
#include "game/services/InternetChecker.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/NoInAppReview.h"
#include "game/services/FileRemoteConfig.h"
#include "game/services/AdNetwork.h"
#include "game/services/NoSourceRemoteConfig.h"
#include "game/services/QuarnServices.h"
#include "game/services/SocialSdkManager.h"
#include "game/services/UrlRemoteConfig.h"

namespace content {
namespace {

// A URL, a file, the data folder's remote_config.json when there is one, or no source.
std::unique_ptr<game::RemoteConfigService> MakeRemoteConfig(const std::string& source) {
  // Tested first, since a URL is also a non-empty string and would otherwise be taken for a file
  // path.
  if (engine::HttpGet::IsHttpUrl(source)) return std::make_unique<game::UrlRemoteConfig>(source);
  // A named file is not looked for here: a wrong path still gives a FileRemoteConfig and does not
  // fall back to the data folder.
  if (!source.empty()) return std::make_unique<game::FileRemoteConfig>(source);
  const std::filesystem::path inData = std::filesystem::path(engine::DataFolder::Get()) / RemoteConfigFileName;
  // With an error code exists() returns false instead of throwing, so a folder that can't be read
  // ends up as no source and start-up goes on.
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
  // Kept across scene loads, the manager may already be there when this runs again; the check
  // prevents a second one.
  if (!game::SoundController::Instance()) {
    engine::GameObject::Instantiate("SoundController", [](engine::GameObject& go) {
      go.AddComponent<game::SoundController>()->dontDestroyOnLoad = true;
    });
  }
  // Asked for afresh, so that a manager made just above and one from before are treated alike. A
  // repeated call therefore initializes the sound and starts the music again.
  if (game::SoundController* sound = game::SoundController::Instance()) {
    sound->Initialize();
    sound->PlayMusic(game::SoundClips::Music());
  }
  if (!game::ParticleController::Instance()) {
    engine::GameObject::Instantiate("ParticleController", [](engine::GameObject& go) {
      go.AddComponent<game::ParticleController>()->dontDestroyOnLoad = true;
    });
  }
  // The engine steps the physics at real speed, the pace every shipped solution is proven at, so the
  // controller only keeps its flag here.
  if (!game::TimescaleController::Instance()) {
    engine::GameObject::Instantiate("TimescaleController", [](engine::GameObject& go) {
      go.AddComponent<game::TimescaleController>()->dontDestroyOnLoad = true;
    });
  }
}

namespace {

// The service hub with one child object per outside service; the loading screen starts them.
void MakeQuarnServices() {
  // A hub that exists stands for the whole set: nothing below runs, the tracking manager's check
  // included.
  if (game::QuarnServices::Instance()) return;
  engine::GameObject::Instantiate("QuarnServices", [](engine::GameObject& hub) {
    hub.AddComponent<game::QuarnServices>()->dontDestroyOnLoad = true;
    // Children of the hub live and die with it, so destroying the hub object removes all six.
    engine::GameObject::Create("InternetChecker", &hub)->AddComponent<game::InternetChecker>();
    engine::GameObject::Create("AttributionManager", &hub)->AddComponent<game::AttributionManager>();
    engine::GameObject::Create("EventAnalyticsManager", &hub)->AddComponent<game::EventAnalyticsManager>();
    engine::GameObject::Create("DesignAnalyticsManager", &hub)->AddComponent<game::DesignAnalyticsManager>();
    engine::GameObject::Create("CloudAnalyticsManager", &hub)->AddComponent<game::CloudAnalyticsManager>();
    engine::GameObject::Create("SocialSdkManager", &hub)->AddComponent<game::SocialSdkManager>();
  });
  if (!game::TrackingManager::Instance()) {
    engine::GameObject::Instantiate("TrackingManager", [](engine::GameObject& go) {
      go.AddComponent<game::TrackingManager>()->dontDestroyOnLoad = true;
    });
  }
}

void RemoveQuarnServices() {
  // The hub goes before the writer its primary service's check reads.
  if (game::QuarnServices* hub = game::QuarnServices::Instance()) engine::Object::DestroyImmediate(hub->gameObject());
  if (game::TrackingManager* tracking = game::TrackingManager::Instance()) {
    engine::Object::DestroyImmediate(tracking->gameObject());
  }
}

}  // namespace

void StartOutsideServices(const std::string& remoteConfig) {
  const std::string analytics = (std::filesystem::path(engine::DataFolder::Get()) / game::LocalAnalytics::FileName).string();
  // Analytics goes in before the hub is made, so the service is there for any child that asks for
  // it.
  game::AnalyticsService::Install(std::make_unique<game::LocalAnalytics>(analytics));
  MakeQuarnServices();
  StartHouseAds();
  // Exactly one configuration service is installed in every case; with no URL and no file it is
  // the one without a source.
  game::RemoteConfigService::Install(MakeRemoteConfig(remoteConfig));
  game::InAppReviewService::Install(std::make_unique<game::NoInAppReview>());
}

void StopOutsideServices() {
  // Has to come first: the hub's children go while the services they wrap are still installed.
  RemoveQuarnServices();
  game::AnalyticsService::Install(nullptr);
  game::AdNetwork::Use(nullptr);
  game::RemoteConfigService::Install(nullptr);
  game::InAppReviewService::Install(nullptr);
}

// Closes the devices and nothing else. The managers made by StartServices are not destroyed here.
void StopServices() {
  engine::Haptics::Shutdown();
  engine::AudioDevice::Close();
}

}  // namespace content
