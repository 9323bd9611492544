#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ChestSlider;
class ConfettiBurst;
class GamePlayCanvas;
class OpenChestHandler;
class SelfReloadUI;

// The screen after a map's last sub-level: the level's picture, a title, and one bar per chest that
// this win moves on by one. Next opens every chest that is full, one after the other, each once its
// reward has been seen, and then goes home to the menu. The counters are saved as they change.
class PopupWin : public BasePopup {
 public:
  static constexpr float ChestBarDelaySeconds = 1;
  static constexpr float NextShowDelaySeconds = 0.5f;
  static constexpr float OpenPanelSeconds = 0.7f;

  std::vector<engine::Handle<engine::Button>> interactableButtons;
  engine::Handle<engine::Image> levelScreenShotImg;
  engine::Handle<ConfettiBurst> confettiPs;
  engine::Handle<engine::Text> winTitleImg;
  // One of these is the title, picked at random each win.
  std::vector<std::string> winTitleSprites;
  // One per chest of the save record, in its order.
  std::vector<engine::Handle<ChestSlider>> chestSliders;
  engine::Handle<engine::Button> nextButton;
  engine::Handle<SelfReloadUI> mainSelfReloadUI;
  engine::Handle<OpenChestHandler> openChestHandler;
  engine::Handle<engine::RectTransform> openChestParent;
  engine::Handle<GamePlayCanvas> gamePlayCanvas;
  engine::RoutineId showRoutine = 0;
  engine::RoutineId claimChestRoutine = 0;
  engine::Vec2 openChestParentOriginSize;
  std::function<void()> callback;
  std::vector<engine::Tween> tweens;

  void Show(std::function<void()> cb);
  using BasePopup::Show;
  void OnNextButtonClick();
  void SetInteractableButtons(bool isInteractable);
  void ExitPopup();
  // The screen has no way out but Next: the back key leaves it be.
  void OnBack() override {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowRoutine();
  engine::Routine ClaimChestRoutine();
  void KillTweens();
  // Whether the chest at `index` of the save record has reached its tier.
  static bool IsFull(std::size_t index);
  // Each chest one level on, its bar filling from where it was; saved at once.
  void AdvanceChests();
  // Opens the first full chest from `next` on and moves `next` past it; false when none is left.
  bool OpenNextFullChest(std::size_t& next);

  bool exited_ = false;
  // The chest being opened has been claimed and its reveal dismissed.
  bool chestDone_ = false;
};

}  // namespace game
