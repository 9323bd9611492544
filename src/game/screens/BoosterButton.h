#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/BoosterType.h"
#include "game/economy/ItemType.h"
#include "game/economy/PriceInfo.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// A booster's button on the level screen: it shows the stock, or a plus sign when there is none. A
// press with stock uses one; a press without opens the offer of one more for gems or an ad, and one
// bought is used at once (an undo pack goes into the stock). Every use and every purchase is saved at
// once, and two presses in one frame act once.
class BoosterButton : public engine::Component {
 public:
  engine::Handle<engine::GameObject> adIcon;
  engine::Handle<engine::GameObject> plusIcon;
  engine::Handle<engine::GameObject> remainObject;
  engine::Handle<engine::Text> remainText;
  engine::Handle<engine::Button> buttonComponent;
  // Shown exactly while the booster can be used in this level; the button's own object when unset.
  engine::Handle<engine::GameObject> holder;
  BoosterType boosterType = BoosterType::None;

  virtual void OnClick();
  // Takes one from the stock, saved at once, and reports the use.
  virtual void UseBooster();
  virtual void CheckStatus();

  void SetInteractable(bool interactable);
  void OnChange(ItemType type, int num);
  // The offer's answer: counts the purchase, adds what was bought to the stock and uses a single one.
  void OnBoughtBooster(const PriceInfo& price);

 protected:
  void Start() override;
  void OnDestroy() override;
  // The stock a press may take from.
  virtual int Remain() const;
  // Whether this level has a use for the booster at all.
  virtual bool CanUseInLevel() const { return true; }
  // A press with no stock: the offer of one more.
  virtual void OnEmpty();
  void LogBoosterEvent(std::string_view name, const char* currency) const;
  // False for a second press in the same frame: a double tap acts once.
  bool FirstPressThisFrame();

 private:
  bool listening_ = false;
  int64_t lastClickFrame_ = -1;
};

}  // namespace game
