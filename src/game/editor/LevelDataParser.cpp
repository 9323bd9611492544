/*
 * Converts between a level description and the live design board, in both directions. Saving walks
 * the board's holders, turns their objects into records, then puts the text form on the clipboard
 * and the encoded form in the data folder. Loading accepts a file, encoded bytes or JSON text, and
 * only a description that reads successfully reaches Build, so a failed read leaves the board as
 * it was. Build empties the holders and refills them from templates. Both directions share the
 * same record types and transform helpers, so a field added to one side needs its counterpart on
 * the other.
 */
#include "game/editor/LevelDataParser.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "game/board/HoleThrought.h"
#include "game/board/LockedHole.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/board/TimeModeControl.h"
#include "game/common/FBUtils.h"
#include "game/common/GameConstant.h"
#include "game/levels/LevelDescriptionCheck.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/levels/LevelToolDataJson.h"
#include "game/levels/ToolDataHelper.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/obstacles/FanDesignHelper.h"
#include "game/obstacles/FrozenObstacle.h"
#include "game/obstacles/KeyObstacle.h"
#include "game/obstacles/SliceHelper.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

TransformToolData Placement(const Transform* t) {
  TransformToolData data;
  ToolDataHelper::ToTransformToolData(t, data);
  return data;
}

// Only direct children count, so a component nested deeper inside a child is not listed as an item
// of its own. An empty holder gives an empty list.
template <class T>
std::vector<T*> DirectChildrenWith(const engine::Handle<GameObject>& holder) {
  std::vector<T*> out;
  if (!holder) return out;
  for (const auto& child : holder->children()) {
    if (T* c = child->GetComponent<T>()) out.push_back(c);
  }
  return out;
}

// A missing template is logged and gives null. Callers test for that and skip the one item, so the
// rest of the level is still built.
GameObject* Make(const engine::Prefab& prefab, GameObject* parent, const char* what) {
  if (!prefab) {
    engine::Log::Error(std::string("[LevelDataParser] no template for ") + what);
    return nullptr;
  }
  return prefab(parent);
}

}  // namespace

LevelToolData LevelDataParser::Collect() const {
  engine::Log::Info("Start save");
  // The sections filled below are written through without a test, which relies on a default
  // LevelToolData already holding them.
  LevelToolData data;
  PlateGameController* board = plateGameController.Get();
  if (!board) {
    engine::Log::Error("[LevelDataParser] no board to save");
    return data;
  }

  for (size_t i = 0; i < board->plateLayers.size(); ++i) {
    for (Plate* plate : DirectChildrenWith<Plate>(board->plateLayers[i])) {
      PlateToolData p;
      // Zero-based here and in the description; Build adds 1 when it hands the layer to the plate.
      p.layerIndex = static_cast<int>(i);
      p.transformToolData = Placement(plate->transform());
      // A plate without a sprite gets no shape record, and Build then leaves the template's
      // renderer as it is.
      if (engine::SpriteRenderer* renderer = plate->mainRenderer.Get(); renderer && renderer->sprite) {
        ShapeToolData shape;
        ToolDataHelper::ToShapeToolData(renderer, shape);
        p.shapeToolData = shape;
      }
      std::vector<AddOnPlateData> addOns;
      // One saw per plate at most, since a single SliceHelper is fetched; bombs and fans below are
      // collected in any number.
      if (SliceHelper* slice = plate->GetComponentInChildren<SliceHelper>(true)) {
        AddOnSawData saw;
        std::vector<TransformToolData> edges;
        for (const auto& point : slice->controlEdgePoints) {
          if (point) edges.push_back(Placement(point->transform()));
        }
        saw.edgePoint = edges;
        if (slice->sawDesign) saw.saw = Placement(slice->sawDesign->transform());
        // Pack turns the typed record into the general add-on form that all three kinds share in
        // one list; Build goes by its type to choose the record to unpack into.
        addOns.push_back(LevelToolDataJson::Pack(saw));
      }
      for (BombDesignHelper* bomb : plate->gameObject()->GetComponentsInChildren<BombDesignHelper>(true)) {
        AddOnBombData b;
        b.bombTransformTool = Placement(bomb->transform());
        addOns.push_back(LevelToolDataJson::Pack(b));
      }
      for (FanDesignHelper* fan : plate->gameObject()->GetComponentsInChildren<FanDesignHelper>(true)) {
        AddOnFanData f;
        f.fanTransformTool = Placement(fan->transform());
        addOns.push_back(LevelToolDataJson::Pack(f));
      }
      p.addOn = addOns;
      data.plateToolDatas->push_back(p);
    }
  }
  engine::Log::Info("Complete plate");

  for (Nail* nail : DirectChildrenWith<Nail>(board->nailHolder)) {
    NailToolData n;
    n.transformToolData = Placement(nail->transform());
    n.isUnremoveable = nail->IsUnRemoveable();
    data.nailToolDatas->push_back(n);
  }
  engine::Log::Info("Complete nail");

  std::vector<NailHole*> holes, throughs;
  for (NailHole* hole : DirectChildrenWith<NailHole>(board->holeSetByHandHolder)) {
    // Through-holes turn up in the NailHole search as well, so this cast has to come first to sort
    // them out. They go in whatever their name or active state, while a plain hole must be active
    // and must not have "Gen" in its name.
    if (dynamic_cast<HoleThrought*>(hole)) {
      if (std::find(throughs.begin(), throughs.end(), hole) == throughs.end()) throughs.push_back(hole);
    } else if (hole->gameObject()->activeSelf() && hole->name().find("Gen") == std::string::npos) {
      if (std::find(holes.begin(), holes.end(), hole) == holes.end()) holes.push_back(hole);
    }
  }
  engine::Log::Info("Complete hole hand");
  auto holeRecord = [](NailHole* hole) {
    HoleToolData h;
    h.transformToolData = Placement(hole->transform());
    // Whether a hole is locked is read from the presence of a key beneath it, not from a flag on
    // the hole. Build keeps to this by creating the key as a child of its hole.
    if (KeyObstacle* key = hole->GetComponentInChildren<KeyObstacle>(true)) {
      h.isLocked = true;
      h.keyTransformData = Placement(key->transform());
    }
    return h;
  };
  for (NailHole* hole : holes) data.holeToolDatas->push_back(holeRecord(hole));
  for (NailHole* hole : throughs) data.holeThroughtToolDatas->push_back(holeRecord(hole));

  if (board->obstacleHolder) {
    for (const auto& child : board->obstacleHolder->children()) {
      // Ice is recognised by its tag, not by a component, so an untagged child of the holder is
      // left out of the description.
      if (!child->CompareTag(std::string(GameConstant::Tag::FrozenIce))) continue;
      FrozenIceData ice;
      if (const auto* renderer = child->GetComponent<engine::SpriteRenderer>()) {
        ice.shapeToolData->sizeX = renderer->size.x;  // ice keeps its exact size, unrounded
        ice.shapeToolData->sizeY = renderer->size.y;
      }
      ice.transformToolData = Placement(child->transform());
      data.frozenIceToolDatas->push_back(ice);
    }
  }

  engine::Log::Info("Complete hole hand 2");
  if (table) data.tableToolData->transformToolData = Placement(table->transform());
  // The description has room for one extra hole, so the first live entry is recorded and the loop
  // stops. Build marks the others to be placed later.
  for (const auto& locked : board->lockedHoles) {
    if (!locked) continue;
    data.lockedHoleToolData->transformToolData = Placement(locked->transform());
    break;
  }
  if (designCamera) {
    // The camera is recorded only; Build applies nothing from this section.
    data.cameraToolData->transformToolData = Placement(designCamera->transform());
    data.cameraToolData->cameraSize = designCameraSize;
  }
  // A limit of 0 or less counts as no limit and is left out; Build turns the absent value back
  // into 0.
  if (const TimeModeControl* timer = board->GetComponent<TimeModeControl>(); timer && timer->levelTimeLimit > 0) {
    data.timeLimit = timer->levelTimeLimit;
  }
  return data;
}

std::string LevelDataParser::SaveLevel() {
  const LevelToolData data = Collect();
  const std::string text = LevelToolDataJson::ToText(data);
  engine::Log::Debug(text);
  // The clipboard is filled before the file is attempted, so the text is still at hand when the
  // write fails.
  engine::Clipboard::SetText(text);
  const std::string bytes = LevelDescriptionIO::Encode(data);
  std::string error;
  const std::filesystem::path path = std::filesystem::path(engine::DataFolder::Get()) / ToolDataFileName;
  // Empty bytes count as a failed encoding, and the test comes first so that nothing is written
  // over an existing file in that case. Either failure reaches the caller as an empty string.
  if (bytes.empty() || !LevelDescriptionIO::WriteBytes(path, bytes, &error)) {
    engine::Log::Error("[LevelDataParser] could not save the level: " + error);
    return {};
  }
  engine::Log::Info("Write success");
  return bytes;
}

bool LevelDataParser::LoadFromSave(std::string* error) {
  return LoadFromSave(std::filesystem::path(engine::DataFolder::Get()) / ToolDataFileName, error);
}

bool LevelDataParser::LoadFromSave(const std::filesystem::path& path, std::string* error) {
  LevelToolData data;
  std::string reason;
  if (!LevelDescriptionIO::ReadFile(path, data, &reason)) {
    engine::Log::Error("[LevelDataParser] " + reason);
    if (error) *error = reason;
    return false;
  }
  // True from here on means that the description was read. Build returns nothing, so a missing
  // board, layer or template shows up only in the log.
  Build(data);
  return true;
}

bool LevelDataParser::LoadFromResource(std::string_view bytes, std::string* error) {
  LevelToolData data;
  std::string reason;
  if (!LevelDescriptionIO::Decode(bytes, data, &reason)) {
    engine::Log::Error("[LevelDataParser] " + reason);
    if (error) *error = reason;
    return false;
  }
  Build(data);
  return true;
}

bool LevelDataParser::ParseFromJson(std::string_view json, std::string* error) {
  LevelToolData data;
  std::string reason;
  // Text that parses still has to pass a separate check here, and the check runs only on text that
  // parsed. The first of the two to fail supplies the reason.
  if (!LevelToolDataJson::FromText(json, data, &reason) || !LevelDescriptionCheck::Check(data, &reason)) {
    engine::Log::Error("[LevelDataParser] " + reason);
    if (error) *error = reason;
    return false;
  }
  Build(data);
  return true;
}

// Replaces what the board holds with the described level. An item that cannot be made is skipped
// on its own, with no rollback of what was already built. Plates, nails and plain holes are read
// without a test, so the description must carry those three lists, even if empty.
void LevelDataParser::Build(const LevelToolData& data) {
  PlateGameController* board = plateGameController.Get();
  if (!board) {
    engine::Log::Error("[LevelDataParser] no board to build on");
    return;
  }
  auto clear = [](const engine::Handle<GameObject>& holder) {
    // The children have to be gone at once, because new ones go into the same holders right below;
    // with delayed removal old and new objects would stand side by side and a Collect would record
    // both.
    if (holder) FBUtils::DestroyChildrenImmediately(holder->transform());
  };
  // Written even when the description has no limit, so that the limit of the level loaded before
  // does not carry over.
  if (TimeModeControl* timer = board->GetComponent<TimeModeControl>()) timer->levelTimeLimit = data.timeLimit.value_or(0);
  for (const auto& holder : board->plateLayers) clear(holder);
  clear(board->holeHolder);
  clear(board->holeSetByHandHolder);
  clear(board->nailHolder);
  clear(board->obstacleHolder);

  const TransformToolData none;
  // An absent transform is passed on as a default record, so the callers of bind need no test of
  // their own.
  auto bind = [&](GameObject* go, const std::optional<TransformToolData>& t) {
    ToolDataHelper::BindFromTransformToolData(go->transform(), t ? *t : none);
  };

  // Plates and nails are named by their place in the description, so tools and logs can say which.
  int plateNumber = 0;
  for (const PlateToolData& p : *data.plateToolDatas) {
    // Counted before the checks, so a skipped plate still uses up its number: if the second of
    // three fails, the others are "Plate 1" and "Plate 3".
    ++plateNumber;
    // The range is tested before the cast to size_t, where a negative index would turn into a huge
    // one. With five layers 0 to 4 pass, and 5 is logged as layer 6, counting from one.
    if (p.layerIndex < 0 || p.layerIndex >= static_cast<int>(board->plateLayers.size()) ||
        !board->plateLayers[static_cast<size_t>(p.layerIndex)]) {
      engine::Log::Error("[LevelDataParser] the board has no plate layer " + std::to_string(p.layerIndex + 1));
      continue;
    }
    GameObject* go = Make(platePrefab, board->plateLayers[static_cast<size_t>(p.layerIndex)].Get(), "a plate");
    Plate* plate = go ? go->GetComponent<Plate>() : nullptr;
    if (!plate) continue;
    go->SetName("Plate " + std::to_string(plateNumber));
    bind(go, p.transformToolData);
    plate->SetLayer(p.layerIndex + 1);
    if (plate->mainRenderer && p.shapeToolData) ToolDataHelper::BindFromShapeToolData(plate->mainRenderer.Get(), *p.shapeToolData);
    // Both branches yield a temporary vector, a copy of the add-ons or an empty one, which the
    // loop keeps alive until it ends.
    for (const AddOnPlateData& addOn : p.addOn ? *p.addOn : std::vector<AddOnPlateData>{}) {
      std::string reason;
      if (addOn.type == AddOnPlateType::Saw) {
        AddOnSawData saw;
        // An add-on that does not unpack costs the plate only that add-on; the loop goes on with
        // the next.
        if (!LevelToolDataJson::Unpack(addOn, saw, &reason)) continue;
        GameObject* marker = Make(sawMarkerPrefab, go, "a saw");
        SliceHelper* slice = marker ? marker->GetComponent<SliceHelper>() : nullptr;
        if (!slice) continue;
        // Taken from the plate, not from the marker, because the edge points are tied to the
        // plate's outline.
        auto* collider = go->GetComponent<engine::PolygonCollider2D>();
        // Two edge points at most are used. A description with only one leaves the second where
        // the marker template has it.
        for (size_t i = 0; i < 2 && saw.edgePoint && i < saw.edgePoint->size(); ++i) {
          if (ControlEdgePoint* point = slice->controlEdgePoints[i].Get()) {
            bind(point->gameObject(), (*saw.edgePoint)[i]);
            point->targetCollider = collider;
          }
        }
        if (slice->sawDesign) bind(slice->sawDesign.Get(), saw.saw);
      } else if (addOn.type == AddOnPlateType::Fan) {
        AddOnFanData fan;
        if (!LevelToolDataJson::Unpack(addOn, fan, &reason)) continue;
        GameObject* marker = Make(fanMarkerPrefab, go, "a fan");
        if (auto* helper = marker ? marker->GetComponent<FanDesignHelper>() : nullptr) {
          bind(marker, fan.fanTransformTool);
          helper->SetPlate(plate);
          helper->SetIsDesign(true);
        }
      } else if (addOn.type == AddOnPlateType::Bomb) {
        AddOnBombData bomb;
        if (!LevelToolDataJson::Unpack(addOn, bomb, &reason)) continue;
        GameObject* marker = Make(bombMarkerPrefab, go, "a bomb");
        if (auto* helper = marker ? marker->GetComponent<BombDesignHelper>() : nullptr) {
          bind(marker, bomb.bombTransformTool);
          helper->SetPlate(plate);
          helper->SetIsDesign(true);
        }
      }
    }
  }

  int nailNumber = 0;
  for (const NailToolData& n : *data.nailToolDatas) {
    GameObject* go = Make(nailPrefab, board->nailHolder.Get(), "a nail");
    Nail* nail = go ? go->GetComponent<Nail>() : nullptr;
    // Counted before the null test, so the names keep to the description's order even when a nail
    // could not be made.
    ++nailNumber;
    if (!nail) continue;
    go->SetName("Nail " + std::to_string(nailNumber));
    // Only the position of a nail counts; rotation and scale go back to none and 1.
    TransformToolData at;
    if (n.transformToolData) at.position = n.transformToolData->position;
    ToolDataHelper::BindFromTransformToolData(go->transform(), at);
    nail->SetIsUnRemoveable(n.isUnremoveable);
  }

  auto makeHole = [&](const HoleToolData& h, const engine::Prefab& prefab, const char* what) {
    GameObject* go = Make(prefab, board->holeSetByHandHolder.Get(), what);
    NailHole* hole = go ? go->GetComponent<NailHole>() : nullptr;
    if (!hole) return;
    bind(go, h.transformToolData);
    // An unlocked hole is finished here, so key data stored with it has no effect.
    if (!h.isLocked) return;
    GameObject* keyObject = Make(keyPrefab, go, "a key");
    if (auto* key = keyObject ? keyObject->GetComponent<KeyObstacle>() : nullptr) {
      bind(keyObject, h.keyTransformData);
      // The key is linked to its hole twice: as a child, which is how Collect finds it, and
      // through this pointer.
      key->lockHole = hole;
      key->isDesign = true;
    }
  };
  for (const HoleToolData& h : *data.holeToolDatas) makeHole(h, holePrefab, "a hole");
  // Unlike the plain holes, this list may be absent, which means no through-holes.
  if (data.holeThroughtToolDatas) {
    for (const HoleToolData& h : *data.holeThroughtToolDatas) makeHole(h, holeThroughPrefab, "a through-hole");
  }

  if (data.tableToolData && table) bind(table.Get(), data.tableToolData->transformToolData);

  // The description places the first extra hole; one it does not place gets its spot once the board is built.
  bool placed = data.lockedHoleToolData && data.lockedHoleToolData->transformToolData &&
                data.lockedHoleToolData->transformToolData->IsAvailable();
  for (const auto& locked : board->lockedHoles) {
    if (!locked) continue;
    // ExtraHolePlacer::PlaceUnplaced looks for this flag. Writing it on each live hole also clears
    // a value left from an earlier build.
    locked->placeWhenBuilt = !placed;
    if (placed) bind(locked->gameObject(), data.lockedHoleToolData->transformToolData);
    // The described place is used up by the first live hole. With three live holes and a described
    // place, the first is bound there and the other two wait for a spot.
    placed = false;
  }

  if (data.frozenIceToolDatas) {
    for (const FrozenIceData& ice : *data.frozenIceToolDatas) {
      GameObject* go = Make(frozenIcePrefab, board->obstacleHolder.Get(), "a frozen-ice block");
      if (!go) continue;
      bind(go, ice.transformToolData);
      if (auto* renderer = go->GetComponent<engine::SpriteRenderer>(); renderer && ice.shapeToolData) {
        renderer->size = {ice.shapeToolData->sizeX, ice.shapeToolData->sizeY};
      }
      if (auto* block = go->GetComponent<FrozenObstacle>()) {
        // Called after the renderer has its described size; any earlier, it would run while the
        // template's size is still set.
        block->UpdateSize();
        block->SetIsDesign(true);
      }
    }
  }
}

}  // namespace game
