#include "game/screens/BoosterButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/common/Utils.h"
#include "game/economy/SaveController.h"

namespace game {

using Quarn::Common::Utils;

void BoosterButton::Start() {
  if (engine::Button* button = buttonComponent.Get()) {
    button->onClick.AddListener([self = engine::Handle<BoosterButton>(this)] {
      if (self) self->OnClick();
    });
  }
  CheckStatus();
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnChangeItemValue,
                                        EventDelegate::Bind(this, &BoosterButton::OnChange));
  listening_ = true;
}

void BoosterButton::OnDestroy() {
  if (!listening_) return;
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnChangeItemValue,
                                           EventDelegate::Bind(this, &BoosterButton::OnChange));
}

int BoosterButton::Remain() const {
  SaveController* save = SaveController::Instance();
  return save ? save->GetBoosterRemain(boosterType) : 0;
}

void BoosterButton::OnClick() {
  if (Remain() > 0) {
    UseBooster();
    CheckStatus();
  } else {
    OnEmpty();
  }
}

void BoosterButton::UseBooster() {
  SaveController* save = SaveController::Instance();
  if (!save) return;
  save->MinuBooster(1, boosterType);
  save->Save();
  CheckStatus();
}

void BoosterButton::CheckStatus() {
  if (!buttonComponent || !SaveController::Instance()) return;
  if (!adIcon) engine::Log::Error("adIcon CheckStatus " + gameObject()->name());
  Utils::SetActiveEx(adIcon.Get(), false);
  Utils::SetActiveEx(remainObject.Get(), false);
  Utils::SetActiveEx(plusIcon.Get(), false);
  const int remain = Remain();
  if (remain <= 0) {
    Utils::SetActiveEx(plusIcon.Get(), true);
    return;
  }
  Utils::SetActiveEx(remainObject.Get(), true);
  if (engine::Text* text = remainText.Get()) text->text = std::to_string(remain);
}

void BoosterButton::SetInteractable(bool interactable) {
  if (engine::Button* button = buttonComponent.Get()) button->interactable = interactable;
}

void BoosterButton::OnChange(ItemType, int) { CheckStatus(); }

}  // namespace game
