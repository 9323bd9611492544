#pragma once
#include <optional>
#include <vector>

#include "game/levels/CameraToolData.h"
#include "game/levels/FrozenIceData.h"
#include "game/levels/HoleToolData.h"
#include "game/levels/NailToolData.h"
#include "game/levels/PlateToolData.h"
#include "game/levels/TableToolData.h"

namespace game {

// The root record of one level description. Every list and record may be absent in a stored text;
// a fresh record has all of them present and empty.
struct LevelToolData {
  std::optional<std::vector<PlateToolData>> plateToolDatas = std::vector<PlateToolData>{};
  std::optional<std::vector<NailToolData>> nailToolDatas = std::vector<NailToolData>{};
  std::optional<std::vector<HoleToolData>> holeToolDatas = std::vector<HoleToolData>{};
  std::optional<std::vector<HoleToolData>> holeThroughtToolDatas = std::vector<HoleToolData>{};
  std::optional<std::vector<FrozenIceData>> frozenIceToolDatas = std::vector<FrozenIceData>{};
  std::optional<TableToolData> tableToolData = TableToolData{};
  std::optional<HoleToolData> lockedHoleToolData = HoleToolData{};  // only its placement is used
  std::optional<CameraToolData> cameraToolData = CameraToolData{};
  // Whole seconds the player has to clear the board; absent or 0, the level is not timed.
  std::optional<int> timeLimit;

  bool operator==(const LevelToolData&) const = default;
};

}  // namespace game
