/*
 * Watches a trigger on the edge of the camera's view and hands a plate to OnPlateDrop once its box
 * is wholly inside. Arm places and enables the trigger after the delay.
 */
#include "game/board/PlateBasket.h"

#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "game/board/Plate.h"

namespace game {

void PlateBasket::Awake() {
  if (!mainCam) mainCam = engine::Camera::main();
}

void PlateBasket::Start() {
  if (myCollider) myCollider->SetEnabled(false);
  StartCoroutine(Arm());
}

engine::Routine PlateBasket::Arm() {
  co_await engine::Seconds(ArmDelay);
  UpdatePosition();
  activated = true;
  if (myCollider) myCollider->SetEnabled(true);
}

void PlateBasket::UpdatePosition() {
  engine::Camera* cam = mainCam.Get();
  if (!cam) return;
  const float camY = cam->transform()->position().y;
  // With the camera at y 1 and orthographicSize 5, the top edge is at 6 and the bottom edge at -4.
  const float y = isTop ? camY + cam->orthographicSize : camY - cam->orthographicSize;
  transform()->SetPosition({0, y, 0});
}

bool PlateBasket::Contains(const engine::Collider2D& other) const {
  if (!myCollider) return false;
  const engine::Bounds2D basket = myCollider->bounds();
  const engine::Bounds2D box = other.bounds();
  return basket.Contains(box.min) && basket.Contains(box.max);
}

void PlateBasket::OnTriggerStay2D(engine::Collider2D* other) {
  if (!activated || !other || !Contains(*other)) return;
  Plate* plate = other->GetComponent<Plate>();
  // Stay events repeat, so the callback can get the same plate again while it remains inside.
  if (plate && OnPlateDrop) OnPlateDrop(plate);
}

}  // namespace game
