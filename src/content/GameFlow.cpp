/*
 * Sets up the run in two stages: first the controllers that outlive a scene and the loading
 * screen, later the screens of a level. BuildLoadingScene makes the controllers before any
 * interface, then hands its canvas and version label to the loading controller. BuildLevelScreen
 * depends on that first stage and checks for two of its results before building.
 */
#include "content/GameFlow.h"

#include "content/GamePlayCanvasBuilder.h"
#include "content/PreBoosterPopupBuilder.h"
#include "content/TopCanvasBuilder.h"
#include "content/UiLook.h"
#include "content/WinScreenBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameVersion.h"
#include "game/common/GameVersionInfo.h"
#include "game/economy/DateTimeHelper.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/economy/StaminaController.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "game/levels/LoadingController.h"
#include "game/ui/BlinkObject.h"
#include "game/ui/TopCanvas.h"

namespace content {
namespace {

using engine::GameObject;
using L = UiLook;

// Returns the existing instance or makes one under the given name, so entering the loading scene
// again does not duplicate a controller. The lasting flag is set inside the callback, while the
// object is still being assembled.
template <class T>
T* Lasting(const char* name) {
  if (T* existing = T::Instance()) return existing;
  T* made = nullptr;
  GameObject::Instantiate(name, [&made](GameObject& go) {
    made = go.AddComponent<T>();
    made->dontDestroyOnLoad = true;
  });
  return made;
}

// Creation follows the written order, so a controller that looks up another while starting can
// find just the ones above it.
void MakeLastingControllers() {
  Lasting<game::GameConfigController>("GameConfigController");
  Lasting<game::DateTimeHelper>("DateTimeHelper");
  Lasting<game::SaveController>("SaveController");
  Lasting<game::ResourceController>("ResourceController");
  Lasting<game::LevelController>("LevelController");
  Lasting<game::GameController>("GameController");
  Lasting<game::StaminaController>("StaminaController");
  // The top canvas has its own builder, so it gets the same existence check here instead of going
  // through Lasting.
  if (!game::TopCanvas::Instance()) BuildTopCanvas();
  InstallPreBoosters();
}

}  // namespace

void BuildLoadingScene() {
  MakeLastingControllers();
  GameObject::Instantiate("GameVersionInfo", [](GameObject& go) {
    auto* version = go.AddComponent<Quarn::Common::GameVersionInfo>();
    version->BuildVersion = game::GameVersion();
    version->BuildNumber = game::GameBuildNumber();
  });
  GameObject* root = GameObject::Create("LoadingCanvas");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->sortingOrder = 10;
  GameObject* screen = L::Fill(root, "LoadingScreen")->gameObject();
  screen->AddComponent<engine::Image>()->color = L::menuBackground;
  L::Label(screen, "Title", "Plank Drop", 120, L::ink, {0.5f, 0.6f}, {0, 0}, {1000, 200});
  GameObject* hint = L::Node(screen, "LoadingHint", {0.5f, 0.45f}, {0, 0}, {600, 90})->gameObject();
  engine::Text* loadingText = L::Label(hint, "Text", "Loading...", L::bodySize, L::ink, {0.5f, 0.5f}, {0, 0}, {600, 90});
  // Sits on the holder and targets the child text, so hiding the text leaves the object carrying
  // this component active.
  auto* blink = hint->AddComponent<game::BlinkObject>();
  blink->target = loadingText->gameObject();
  blink->delay = 0.5f;
  engine::Text* version = L::Label(screen, "VersionInfo", "", L::bodySize * 0.7f, L::ink, {0.5f, 0}, {0, 80}, {900, 80});
  // Made last because it takes the finished canvas root and the version label, which is still
  // empty at this point.
  GameObject::Instantiate("LoadingController", [&](GameObject& go) {
    auto* loading = go.AddComponent<game::LoadingController>();
    loading->mainObject = root;
    loading->VersionInfo = version;
  });
}

// A level scene started directly lacks these instances, and the call then does nothing. Otherwise
// the play canvas is built first, because the win screen takes it as its argument.
void BuildLevelScreen() {
  if (!game::GameController::Instance() || !game::TopCanvas::Instance()) return;
  BuildWinScreen(BuildGamePlayCanvas());
}

}  // namespace content
