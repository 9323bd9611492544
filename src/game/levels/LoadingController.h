#pragma once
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
class LoadingController : public engine::Component {
 public:
  static constexpr const char* LogPrefix = "[LoadingController] ";
  static constexpr float MaxLoadingTime = 8;

  engine::Handle<engine::Slider> LoadingBar;
  engine::Handle<engine::Text> VersionInfo;
  engine::Handle<engine::GameObject> mainObject;

  float loadingTime = 0;
  bool loadingDone = false;
  int step = 0;
  bool isAppOpenAdShown = false;

 protected:
  void Start() override;

 private:
  engine::Routine Loading();
  void RunStep();
  void FinishLoading();
  // The remote values the ad layer keeps, once a fetch has brought them.
  void CopyAdConfiguration();
  // Shows one app-open ad when they are on and one is ready, or ends loading.
  void RunAppOpenStep();
  void ShowProgress();

  bool appOpenAdJustShown_ = false;
};

}  // namespace game
