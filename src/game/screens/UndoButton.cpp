#include "game/screens/UndoButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/board/PlateGameController.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/ui/TopCanvas.h"

namespace game {

void UndoButton::Start() {
  BoosterButton::Start();
  const GameConfigController* config = GameConfigController::Instance();
  if (engine::Text* pack = numAddRvText.Get()) {
    // Built by appending into reserved room: gcc 12 warns falsely on a literal added to a string here.
    const std::string size = std::to_string(config ? config->numUndoRvAdd : 0);
    std::string label;
    label.reserve(size.size() + 1);
    label += '+';
    label.append(size);
    pack->text = std::move(label);
  }
  SetInteractable(false);
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnUndoOrRecord,
                                        EventDelegate::Bind(this, &UndoButton::OnUndoOrRecord));
  listening_ = true;
  if (config && !config->activeUndoFeature && !GameConfigController::isTestMode) gameObject()->SetActive(false);
}

void UndoButton::OnDestroy() {
  BoosterButton::OnDestroy();
  if (!listening_) return;
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnUndoOrRecord,
                                           EventDelegate::Bind(this, &UndoButton::OnUndoOrRecord));
}

void UndoButton::OnUndoOrRecord(int count) { SetInteractable(count > 0); }

void UndoButton::OnClick() {
  const int64_t frame = engine::Time::FrameCount();
  if (frame == lastClickFrame_) return;
  lastClickFrame_ = frame;
  BoosterButton::OnClick();
}

int UndoButton::Remain() const { return GameConfigController::isTestMode ? TestModeStock : BoosterButton::Remain(); }

void UndoButton::UseBooster() {
  PlateGameController* board = PlateGameController::Instance();
  if (!board || !board->Undo()) return;
  if (GameConfigController::isTestMode) return CheckStatus();
  BoosterButton::UseBooster();
}

void UndoButton::OnEmpty() {
  if (TopCanvas* top = TopCanvas::Instance()) top->ShowToast(NoneLeftText);
}

}  // namespace game
