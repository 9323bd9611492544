#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

// Boots the game in the first scene, a step a frame: the level tables, the outside services, the
// version text, sound, the first-open tracking and the remote configuration, then the main menu.
// Services that do not exist yet are hooks; unset, their step finishes at once.
class LoadingController : public engine::Component {
 public:
  static constexpr const char* LogPrefix = "[LoadingController] ";
  static constexpr float MaxLoadingTime = 8;

  engine::Handle<engine::Slider> LoadingBar;
  engine::Handle<engine::Text> VersionInfo;
  engine::Handle<engine::GameObject> mainObject;

  static inline float loadingTime = 0;
  static inline bool loadingDone = false;
  int step = 0;
  bool isAppOpenAdShown = false;

  // Later features. `remoteFetchDone` answers whether the remote fetch has completed (unset: it has);
  // `appOpenAdsOn` whether app-open advertisements may show at start (unset: off).
  std::function<void()> initServices;
  std::function<void()> trackFirstOpen;
  std::function<void()> initRemoteConfig;
  std::function<bool()> remoteFetchDone;
  std::function<bool()> appOpenAdsOn;
  std::function<void()> requestBanner;
  // The end of loading hands over to the interface.
  std::function<void()> showMainMenu;

  static void ResetForTests() {
    loadingTime = 0;
    loadingDone = false;
  }

 protected:
  void Start() override;

 private:
  engine::Routine Loading();
  void RunStep();
  void FinishLoading();
  void ShowProgress();
};

}  // namespace game
