/*
 * Links two game events to the win screen: one shows it, the other makes its buttons pressable.
 * Listening lasts from OnEnable to OnDisable, and each listener is removed with the same event and
 * method it was added with.
 */
#include "game/screens/WinScreenTrigger.h"

#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/screens/PopupWin.h"

namespace game {

using Events = GameConstant::BatchEventName;

void WinScreenTrigger::OnEnable() {
  EventSystemServiceStatic::AddListener(this, Events::OnShowWinScreen,
                                        EventDelegate::Bind(this, &WinScreenTrigger::OnShowWinScreen));
  EventSystemServiceStatic::AddListener(this, Events::OnEnableWinScreenButtons,
                                        EventDelegate::Bind(this, &WinScreenTrigger::OnEnableWinScreenButtons));
}

void WinScreenTrigger::OnDisable() {
  EventSystemServiceStatic::RemoveListener(this, Events::OnShowWinScreen,
                                           EventDelegate::Bind(this, &WinScreenTrigger::OnShowWinScreen));
  EventSystemServiceStatic::RemoveListener(this, Events::OnEnableWinScreenButtons,
                                           EventDelegate::Bind(this, &WinScreenTrigger::OnEnableWinScreenButtons));
}

void WinScreenTrigger::OnShowWinScreen() {
  PopupWin* popup = popupWin.Get();
  if (!popup) return;
  // No callback is given, so leaving runs only the popup's own exit steps.
  popup->Show(nullptr);
  // Being shown and being pressable are separate: Next may appear after its delay while presses
  // are still switched off.
  popup->SetInteractableButtons(false);
}

void WinScreenTrigger::OnEnableWinScreenButtons() {
  if (PopupWin* popup = popupWin.Get()) popup->SetInteractableButtons(true);
}

}  // namespace game
