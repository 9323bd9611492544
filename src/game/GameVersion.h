#pragma once

namespace game {
// The version text shown on the loading screen and sent with analytics.
const char* GameVersion();
}  // namespace game
