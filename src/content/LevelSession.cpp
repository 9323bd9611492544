/*
 * Turns a level file into stored bytes and starts a level from such bytes. ReadLevelFile accepts
 * gzip or JSON text and gives the stored form for either; StartDescriptionLevel hands that form to
 * the lasting level controller, then loads the description scene.
 */
#include "content/LevelSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/util/Gzip.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelDescriptionCheck.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/levels/LevelToolDataJson.h"

namespace content {

bool ReadLevelFile(const std::filesystem::path& path, std::string& storedBytes, std::string* error) {
  std::string bytes;
  if (!game::LevelDescriptionIO::ReadBytes(path, bytes, error)) return false;
  game::LevelToolData data;
  std::string reason;
  // Gzip input is decoded only to see that it can be read; the original bytes are passed on and
  // `data` is dropped.
  if (engine::IsGzip(bytes)) {
    if (!game::LevelDescriptionIO::Decode(bytes, data, &reason)) {
      if (error) *error = path.string() + ": " + reason;
      return false;
    }
    storedBytes = std::move(bytes);
    return true;
  }
  // The check runs only once parsing has succeeded, so `reason` comes from the step that failed.
  if (!game::LevelToolDataJson::FromText(bytes, data, &reason) || !game::LevelDescriptionCheck::Check(data, &reason)) {
    if (error) *error = path.string() + ": " + reason;
    return false;
  }
  storedBytes = game::LevelDescriptionIO::Encode(data);
  if (storedBytes.empty()) {
    if (error) *error = path.string() + ": could not store the description";
    return false;
  }
  return true;
}

void StartDescriptionLevel(const std::string& storedBytes, const std::string& name) {
  game::LevelController* levels = game::LevelController::Instance();
  if (!levels) {
    engine::GameObject::Instantiate("LevelController", [&](engine::GameObject& go) {
      levels = go.AddComponent<game::LevelController>();
      levels->dontDestroyOnLoad = true;
    });
  }
  // Both fields must be set before the load, which happens at once.
  levels->currentMapString = name;
  levels->currentLevelDesignFromResource = storedBytes;
  engine::SceneManager::LoadSceneNow(game::LevelController::DescriptionSceneName);
}

}  // namespace content
