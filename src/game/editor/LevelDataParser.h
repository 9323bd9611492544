#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "game/levels/LevelToolData.h"

namespace game {

class PlateGameController;

// Turns a board into a level description and back. The templates are set by the scene builder; the
// board's holders come from the board controller.
class LevelDataParser : public engine::Component {
 public:
  // The design mode's working copy in the persistent data folder.
  static constexpr const char* ToolDataFileName = "tool_data.txt";

  engine::Prefab nailPrefab, platePrefab, holePrefab, holeThroughPrefab, frozenIcePrefab;
  engine::Prefab sawMarkerPrefab, bombMarkerPrefab, fanMarkerPrefab, keyPrefab;
  engine::Handle<engine::GameObject> table;
  engine::Handle<PlateGameController> plateGameController;
  engine::Handle<engine::GameObject> designCamera;
  float designCameraSize = 5;  // orthographic half-height, stored for reference

  // Collects the board, writes tool_data.txt and returns the gzip bytes (empty when nothing could be
  // collected or written, with the reason logged).
  std::string SaveLevel();
  bool LoadFromSave(std::string* error = nullptr);
  bool LoadFromSave(const std::filesystem::path& path, std::string* error = nullptr);
  bool LoadFromResource(std::string_view bytes, std::string* error = nullptr);
  // Builds the description's objects in their design form. The text is read and checked before the
  // board is cleared, so a bad description leaves the board as it was.
  bool ParseFromJson(std::string_view json, std::string* error = nullptr);
  void Build(const LevelToolData& data);

  LevelToolData Collect() const;
};

}  // namespace game
