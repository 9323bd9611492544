#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/BoosterType.h"
#include "game/economy/ItemType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// A booster's button on the level screen: it shows the stock, or a plus sign when there is none, and
// a press with stock uses one.
class BoosterButton : public engine::Component {
 public:
  engine::Handle<engine::GameObject> adIcon;
  engine::Handle<engine::GameObject> plusIcon;
  engine::Handle<engine::GameObject> remainObject;
  engine::Handle<engine::Text> remainText;
  engine::Handle<engine::Button> buttonComponent;
  BoosterType boosterType = BoosterType::None;

  virtual void OnClick();
  // Takes one from the stock, saved at once.
  virtual void UseBooster();
  virtual void CheckStatus();

  void SetInteractable(bool interactable);
  void OnChange(ItemType type, int num);

 protected:
  void Start() override;
  void OnDestroy() override;
  // The stock a press may take from.
  virtual int Remain() const;
  // A press with no stock. Until the shop sells boosters, the player is told none is left.
  virtual void OnEmpty() = 0;

 private:
  bool listening_ = false;
};

}  // namespace game
