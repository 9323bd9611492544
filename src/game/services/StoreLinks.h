#pragma once
#include <string>

namespace game {

// Where the game sends a player in the platform store: its own details page and the developer's
// page of other games. The addresses are settings that packaging fills in for its store; the
// defaults point at a reserved example domain, which nothing resolves to a real store.
class StoreLinks {
 public:
  StoreLinks() = delete;

  static inline std::string packageId = "com.plankdrop.game";
  static inline std::string detailsPageBase = "https://store.example/apps/details?id=";
  static inline std::string developerPage = "https://store.example/apps/developer?id=Plank+Drop+Studio";

  static std::string DetailsPage() { return detailsPageBase + packageId; }
  // Opens the game's details page; false when the address was refused.
  static bool OpenDetailsPage();
  static bool OpenDeveloperPage();
};

}  // namespace game
