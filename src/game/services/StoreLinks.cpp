/*
 * Hands the store addresses to the platform's URL opener and returns its answer unchanged.
 */
#include "game/services/StoreLinks.h"

#include "engine/platform/UrlOpener.h"

namespace game {

bool StoreLinks::OpenDetailsPage() { return engine::UrlOpener::Open(DetailsPage()); }

bool StoreLinks::OpenDeveloperPage() { return engine::UrlOpener::Open(developerPage); }

}  // namespace game
