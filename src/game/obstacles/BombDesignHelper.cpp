/*
 * Switches a carried bomb between its editing look and its playable form, and matches both to the
 * carrier plate. SetPlate stores the carrier that UpdateColorAndLayer later reads for colour,
 * sorting and physics layer. While designing, Update repeats that copy on a timer, so later
 * changes to the plate show up; outside design it has to be called directly.
 */
#include "game/obstacles/BombDesignHelper.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/board/Plate.h"
#include "game/obstacles/BombObstacle.h"
#include "game/obstacles/SlicePlate.h"

namespace game {
namespace {

// On a slice plate the patch takes its first piece's colour, the wood the bomb rides once cut.
engine::Color PatchColor(const Plate& carrier, const engine::SpriteRenderer& main) {
  const auto* sawn = dynamic_cast<const SlicePlate*>(&carrier);
  if (!sawn || sawn->splitSplates.empty() || !sawn->splitSplates.front()) return main.color;
  const engine::SpriteRenderer* piece = sawn->splitSplates.front()->mainRenderer.Get();
  return piece ? piece->color : main.color;
}

}  // namespace

void BombDesignHelper::SetPlate(Plate* plate) {
  parentPlate = plate;
  BombObstacle* bomb = bombReal.Get();
  // A null plate clears the carrier but leaves the bomb's ignore list as it was.
  if (!plate || !bomb) return;
  if (!bomb->IsIgnore(plate->gameObject())) bomb->ignoreExplode.emplace_back(plate->gameObject());
}

void BombDesignHelper::SetIsDesign(bool design) {
  if (selectionBox) selectionBox->SetEnabled(design);
  if (bombDesign) bombDesign->SetActive(design);
  // The editing look and the playable bomb are never both switched on here.
  if (bombReal) bombReal->gameObject()->SetActive(!design);
  isDesign = design;
}

void BombDesignHelper::UpdateColorAndLayer() {
  Plate* carrier = parentPlate.Get();
  const engine::SpriteRenderer* main = carrier ? carrier->mainRenderer.Get() : nullptr;
  if (!main) return;
  // Stamped only once a carrier renderer is found; until then a due refresh is tried again every
  // frame.
  lastUpdate = static_cast<float>(engine::Time::TimeSinceStartup());
  const int patchOrder = main->sortingOrder + PatchOrderAboveCarrier;
  if (engine::SpriteRenderer* patch = tempPlateSprite.Get()) {
    patch->sortingLayerName = main->sortingLayerName;
    patch->sortingOrder = patchOrder;
    patch->color = PatchColor(*carrier, *main);
  }
  if (engine::SpriteRenderer* editing = exposeEditorSprite.Get()) {
    editing->sortingLayerName = main->sortingLayerName;
    editing->sortingOrder = main->sortingOrder;
  }
  // The bomb's sprites are listed back to front.
  int order = patchOrder;
  for (const auto& sprite : bombSprite) {
    if (!sprite) continue;
    sprite->sortingLayerName = main->sortingLayerName;
    // With the carrier at order 20 the patch is at 31 and the bomb's sprites at 32, 33 and so on;
    // missing sprites use up no number.
    sprite->sortingOrder = ++order;
  }
  BombObstacle* bomb = bombReal.Get();
  if (!bomb) return;
  if (engine::ParticleSystem* spark = bomb->spark.Get()) {
    spark->sortingLayerName = main->sortingLayerName;
    // One above the last sprite placed, so the spark is drawn in front of the whole bomb.
    spark->sortingOrder = order + 1;
  }
  bomb->gameObject()->SetLayer(carrier->gameObject()->layer());
}

void BombDesignHelper::Update() {
  if (!isDesign) return;
  if (engine::Time::TimeSinceStartup() - lastUpdate > RefreshSeconds) UpdateColorAndLayer();
}

}  // namespace game
