#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/common/GameMode.h"
#include "game/economy/ItemType.h"
#include "game/economy/PriceInfo.h"
#include "game/ui/BasePopup.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ShopBuyButton;
class StaminaUi;

// The lives (or energy) shop of one mode: one point for a rewarded ad, or a refill to the most the mode
// holds for gems; classic lives get one free refill per install, offered when the player has run out.
// A prompt is this popup opened because something needs a point the player lacks: a purchase then goes
// on with that action and closes the popup; otherwise the popup stays and shows the new count.
//
// A payment happens once: a second press in the same frame, or any press while the ad plays, pays
// nothing. Too few gems opens the gem prompt and takes and gives nothing. A full record has nothing to
// sell for gems: the gem button gives way to the "full" note.
class PopupBuyStamina : public BasePopup {
 public:
  static constexpr float HolderPopSeconds = 0.25f;
  static constexpr const char* LogPrefix = "[PopupBuyStamina] ";

  engine::Handle<engine::Transform> staminaHolder;
  engine::Handle<StaminaUi> staminaUi;
  engine::Handle<ShopBuyButton> buyAdsButton;
  engine::Handle<ShopBuyButton> buyGemButton;
  engine::Handle<engine::Text> titleAdsText;
  engine::Handle<engine::Text> titleGemsText;
  engine::Handle<engine::Image> titleAdsIcon;
  engine::Handle<engine::Text> titleAdsMark;
  engine::Handle<engine::Image> titleGemsIcon;
  engine::Handle<engine::Text> titleGemsMark;
  std::vector<engine::Handle<engine::GameObject>> artPanel;
  std::vector<engine::Handle<engine::GameObject>> normalArtPanel;
  std::vector<engine::Handle<engine::GameObject>> promptArtPanel;
  std::vector<engine::Handle<engine::GameObject>> hartPanel;
  std::vector<engine::Handle<engine::GameObject>> normalHardPanel;
  std::vector<engine::Handle<engine::GameObject>> promptHardPanel;
  std::vector<engine::Handle<engine::GameObject>> classicPanel;
  std::vector<engine::Handle<engine::GameObject>> hideWhenHasFree;
  engine::Handle<ShopBuyButton> freeRefillButton;
  engine::Handle<engine::Text> freeRefillGemText;
  // Shown in the gem button's place while the record is full.
  engine::Handle<engine::GameObject> fullNote;

  GameMode currentMode = GameMode::Classic;
  bool isPrompt = false;
  std::function<void()> onBuySuccessCallback;

  // The item type that holds the lives of `mode`.
  static ItemType StaminaType(GameMode mode);

  void Show(GameMode mode, bool prompt, std::function<void()> onBuySuccess);
  using BasePopup::Show;
  void OnBuyWithAds(PriceInfo price);
  void OnBuyWithGem(PriceInfo price);
  void OnBuyWithFree(PriceInfo price);
  void OnBuySuccess();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // False for a press that must not pay: hidden, the second in a frame, or while the ad plays.
  bool TakePress();
  void Granted(int amount, const PriceInfo& price);

  int64_t lastBuyFrame_ = -1;
  // Set while the ad plays; shared with the ad's callback, which may outlive the popup.
  std::shared_ptr<bool> waitingForAd_ = std::make_shared<bool>(false);
  engine::Tween holderTween_;
};

}  // namespace game
