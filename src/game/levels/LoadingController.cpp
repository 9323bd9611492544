/*
 * Runs start-up as one coroutine that does a numbered step at the end of each frame and then moves
 * `step` on. Step 7 starts the remote configuration, and the coroutine then holds at step 8 until
 * the fetch ends or the time limit is reached. From step 9 the app-open ad is tried frame by frame
 * until `loadingDone` is set, and the following pass finishes up and opens the main menu. A
 * missing singleton skips its own work without stalling the sequence.
 */
#include "game/levels/LoadingController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/time/SystemClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/common/EventDelegate.h"
#include "game/common/GameVersionInfo.h"
#include "game/economy/DateTimeHelper.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/economy/TrackingManager.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "game/effects/SoundController.h"
#include "game/services/AdHelper.h"
#include "game/services/AdMediationManager.h"
#include "game/services/QuarnServices.h"
#include "game/services/RemoteConfigService.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/TopCanvas.h"

namespace game {

// The state is cleared before the coroutine starts, because the coroutine reads it to choose its
// step and to know when to stop.
void LoadingController::Start() {
  loadingTime = 0;
  loadingDone = false;
  step = 0;
  StartCoroutine(Loading());
}

// The bar follows elapsed time, not steps done: 2 s of the 8 s limit gives 0.25.
void LoadingController::ShowProgress() {
  if (engine::Slider* bar = LoadingBar.Get()) bar->SetValueWithoutNotify(loadingTime / MaxLoadingTime);
}

engine::Routine LoadingController::Loading() {
  for (;;) {
    co_await engine::EndOfFrame();
    // Tested before the step runs, so a step that sets `loadingDone` is followed by FinishLoading
    // one frame later, not in the same pass.
    if (loadingDone) {
      FinishLoading();
      co_return;
    }
    ShowProgress();
    RunStep();
    // Set by RunAppOpenStep in this same pass. Ending loading after the one-second wait keeps that
    // step from running again; the wait itself adds no more than one frame's delta to
    // `loadingTime`.
    if (appOpenAdJustShown_) {
      appOpenAdJustShown_ = false;
      co_await engine::RealSeconds(1);
      isAppOpenAdShown = true;
      loadingDone = true;
    }
    // The remote fetch may take up to the loading time's limit; the bar keeps moving meanwhile.
    if (step == 8) {
      const GameConfigController* config = GameConfigController::Instance();
      // Entered in the pass where step 7 moved `step` to 8, right after the fetch was started.
      // Without a config controller there is nothing to wait for.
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
      ++step;
      return;
    // Moves past 8 so that the wait in Loading is entered only once.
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
      // App-open ads are set up too, so that one can be ready when loading ends; the services made at
      // boot start here, in their order.
      QuarnServices::SetAdConfig(true, true, true, true);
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
        // Subscribed before Initialize, so that a fetch that succeeds at once is still heard.
        config->SubscribeFetchSucceeded(EventDelegate::Bind(this, &LoadingController::CopyAdConfiguration));
        config->Initialize();
      }
      ++step;
      return;
    default:
      RunAppOpenStep();
      return;
  }
}

// RunAppOpenStep reads the enable flag copied here, so until this has run it decides on the value
// the ad manager already holds.
void LoadingController::CopyAdConfiguration() {
  const GameConfigController* config = GameConfigController::Instance();
  AdMediationManager* ads = AdMediationManager::Instance();
  if (!config || !ads) return;
  ads->IsAppOpenAdEnabled = config->enableAppOpenAd;
  ads->InterstitialFrequency = config->interstitialFrequency;
}

void LoadingController::RunAppOpenStep() {
  const AdMediationManager* ads = AdMediationManager::Instance();
  const GameConfigController* config = GameConfigController::Instance();
  SaveController* save = SaveController::Instance();
  const bool firstOpen = save && save->GetSaveData().isFirstTime;
  // Loading ends without an ad when ads are off, or on a first open unless the configuration
  // allows one. A missing save counts as a later open, a missing configuration as no permission.
  if (!ads || !ads->IsAppOpenAdEnabled || (firstOpen && !(config && config->showAppOpenAdOnFirstOpen))) {
    loadingDone = true;
    return;
  }
  if (!isAppOpenAdShown && AdMediationManager::IsAppOpenAdReady()) {
    AdMediationManager::ShowAppOpenAd();
    appOpenAdJustShown_ = true;
    return;
  }
  // Reached while no ad is ready, so the next frame tries again. The limit is tested after the ad,
  // so a fetch that used up all 8 s still leaves it one chance.
  if (loadingTime > MaxLoadingTime) loadingDone = true;
}

void LoadingController::FinishLoading() {
  AdHelper::ShowBanner();
  GameController* game = GameController::Instance();
  if (SaveController* save = SaveController::Instance()) {
    const bool firstTime = save->OnStartUpLoadingFinished();
    if (game) game->isFirstTimePlay = firstTime;
    DateTimeHelper* clock = DateTimeHelper::Instance();
    // The device clock stands in when there is no time helper.
    save->SetLastLoginDateAsNow(clock ? clock->GetTimeNow() : engine::SystemClock::Now());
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
