#include "game/screens/PopupWarningExit.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/common/Utils.h"
#include "game/economy/SaveController.h"
#include "game/screens/PopupSettings.h"
#include "game/ui/PopupBuyStamina.h"
#include "game/ui/StaminaUi.h"
#include "game/ui/TopCanvas.h"

namespace game {
namespace {

void ShowAll(const std::vector<engine::Handle<engine::GameObject>>& objects, bool show) {
  for (const auto& object : objects) Quarn::Common::Utils::SetActiveEx(object.Get(), show);
}

}  // namespace

void PopupWarningExit::Awake() {
  if (engine::Button* confirm = confirmButton.Get()) confirm->onClick.AddListener([this] { OnButtonConfirm(); });
  if (engine::Button* cancel = cancelButton.Get()) cancel->onClick.AddListener([this] { Hide(); });
}

void PopupWarningExit::OnBack() { Press(cancelButton.Get()); }

void PopupWarningExit::Show(GameMode gameMode, std::function<void()> callback, bool fromSetting) {
  Show();
  mode = gameMode;
  onConfirm_ = std::move(callback);
  isFromSetting = fromSetting;
  if (StaminaUi* lives = staminaUi.Get()) lives->ShowFor(mode);
  const bool livesCount = PopupSettings::LeavingCostsLife(mode);
  ShowAll(artStaminaShow, mode == GameMode::Art);
  ShowAll(hardStaminaShow, livesCount);
  ShowAll(isFromSettingShow, isFromSetting);
  ShowAll(isFromRestartShow, !isFromSetting);
  SaveController* save = SaveController::Instance();
  if (!save) return;
  SaveData& data = save->GetSaveData();
  std::optional<StaminaInfo>* record = nullptr;
  if (mode == GameMode::Art) record = &data.artModeStaminaInfo;
  if (mode == GameMode::Hard) record = &data.hardModeStaminaInfo;
  if (mode == GameMode::Classic && livesCount) record = &data.classicModeStaminaInfo;
  // Classic without lives keeps whatever record it had: confirming it only closes the popup.
  if (record) staminaInfo = *record ? &**record : nullptr;
}

void PopupWarningExit::OnButtonConfirm() {
  if (!staminaInfo) return;
  const bool livesCount = PopupSettings::LeavingCostsLife(mode);
  if (mode == GameMode::Classic && !livesCount) {
    Hide();
    return;
  }
  // Art energy is not paid for leaving; lives are, and without one the lives shop opens as a prompt
  // whose purchase pays it and goes on.
  if (isFromSetting && mode == GameMode::Art) {
    const std::function<void()> callback = onConfirm_;
    if (callback) callback();
    Hide();
    return;
  }
  if (staminaInfo->Stamina() <= 0) {
    OpenLivesShop();
    return;
  }
  TakeLifeAndGoOn();
}

void PopupWarningExit::OpenLivesShop() {
  TopCanvas* top = TopCanvas::Instance();
  auto* shop = top ? TopCanvas::As<PopupBuyStamina>(top->popupBuyStamina()) : nullptr;
  if (!shop) return;
  const engine::Handle<PopupWarningExit> self(this);
  shop->Show(mode, true, [self] {
    if (PopupWarningExit* warning = self.Get()) warning->TakeLifeAndGoOn();
  });
}

void PopupWarningExit::PayLife() {
  staminaInfo->Minus(1);
  // A life paid is saved at once, so ending the game cannot take it back.
  if (SaveController* save = SaveController::Instance()) save->Save();
}

void PopupWarningExit::TakeLifeAndGoOn() {
  if (staminaInfo) PayLife();
  const std::function<void()> callback = onConfirm_;
  if (callback) callback();
  Hide();
}

}  // namespace game
