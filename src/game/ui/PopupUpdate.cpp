#include "game/ui/PopupUpdate.h"

#include "engine/ui/Button.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/services/StoreLinks.h"

namespace game {

// A hidden popup never wakes, so it cannot wait for Awake to listen; it listens from the moment it
// joins its object until it is gone.
void PopupUpdate::OnAttach() {
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnShowUpdatePopup,
                                        EventDelegate::Bind(this, &PopupUpdate::OnShowUpdatePopup));
}

PopupUpdate::~PopupUpdate() {
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnShowUpdatePopup,
                                           EventDelegate::Bind(this, &PopupUpdate::OnShowUpdatePopup));
}

void PopupUpdate::Awake() {
  if (engine::Button* update = updateButton.Get()) update->onClick.AddListener([this] { GoToStore(); });
  if (engine::Button* later = laterButton.Get()) later->onClick.AddListener([this] { MaybeLater(); });
  closeButton = laterButton;
}

void PopupUpdate::OnShowUpdatePopup() { Show(); }

void PopupUpdate::GoToStore() {
  Hide();
  StoreLinks::OpenDetailsPage();
}

void PopupUpdate::MaybeLater() { Hide(); }

}  // namespace game
