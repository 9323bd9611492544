#include "game/levels/LoadingController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/time/SystemClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/common/GameVersionInfo.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/economy/TrackingManager.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "game/effects/SoundController.h"
#include "game/services/AdService.h"
#include "game/services/QuarnServices.h"
#include "game/services/RemoteConfigService.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/TopCanvas.h"

namespace game {

void LoadingController::Start() {
  loadingTime = 0;
  loadingDone = false;
  step = 0;
  StartCoroutine(Loading());
}

void LoadingController::ShowProgress() {
  if (engine::Slider* bar = LoadingBar.Get()) bar->SetValueWithoutNotify(loadingTime / MaxLoadingTime);
}

engine::Routine LoadingController::Loading() {
  for (;;) {
    co_await engine::EndOfFrame();
    if (loadingDone) {
      FinishLoading();
      co_return;
    }
    ShowProgress();
    RunStep();
    // The remote fetch may take up to the loading time's limit; the bar keeps moving meanwhile.
    if (step == 8) {
      const GameConfigController* config = GameConfigController::Instance();
      while (loadingTime < MaxLoadingTime && config && !config->fetchEnded) {
        loadingTime += engine::Time::UnscaledDeltaTime();
        ShowProgress();
        co_await engine::EndOfFrame();
      }
    }
    loadingTime += engine::Time::UnscaledDeltaTime();
  }
}

void LoadingController::RunStep() {
  switch (step) {
    case 0:
    case 1:
    case 8:
      ++step;
      return;
    case 2:
      if (LevelController* levels = LevelController::Instance()) {
        levels->CountTotalLevel();
        levels->UpdateTotalLevel();
      }
      ++step;
      return;
    case 3:
      // App-open ads stay off while loading; the services made at boot start here, in their order.
      QuarnServices::SetAdConfig(false, true, true, true);
      if (QuarnServices* services = QuarnServices::Instance()) services->Initialize();
      ++step;
      return;
    case 4:
      if (engine::Text* version = VersionInfo.Get()) version->text = "Version: " + Quarn::Common::GameVersionInfo::BUILD_VERSION();
      ++step;
      return;
    case 5:
      if (SoundController* sound = SoundController::Instance()) sound->Initialize();
      ++step;
      return;
    case 6:
      if (TrackingManager* tracking = TrackingManager::Instance()) tracking->TrackFirstOpen();
      ++step;
      return;
    case 7:
      if (GameConfigController* config = GameConfigController::Instance()) {
        // The listener that copies enableAppOpenAd and interstitialFrequency into the ad manager is
        // subscribed here, before the fetch starts (config->SubscribeFetchSucceeded).
        config->Initialize();
      }
      ++step;
      return;
    default:
      // App-open advertisements are a later feature: with none, loading ends here; with one that never
      // becomes ready, once the loading time is up.
      if (const AdService* ads = AdService::Instance(); !ads || !ads->AppOpenAdsOn() || loadingTime > MaxLoadingTime) {
        loadingDone = true;
      }
      return;
  }
}

void LoadingController::FinishLoading() {
  if (AdService* ads = AdService::Instance()) ads->ShowBanner();
  GameController* game = GameController::Instance();
  if (SaveController* save = SaveController::Instance()) {
    const bool firstTime = save->OnStartUpLoadingFinished();
    if (game) game->isFirstTimePlay = firstTime;
    save->SetLastLoginDateAsNow(engine::SystemClock::Now());
  }
  if (game) {
    game->isLoading = false;
    game->TrackStartLevelTime();
  }
  engine::Log::Info(std::string(LogPrefix) + "loading done after " + std::to_string(loadingTime) + " s");
  if (TopCanvas* top = TopCanvas::Instance()) top->ShowMainMenu();
  if (engine::GameObject* main = mainObject.Get()) main->SetActive(false);
}

}  // namespace game
