#pragma once

namespace game {
// The version text shown on the loading screen and sent with analytics.
const char* GameVersion();
// Counts the builds of one version up; the store wants it to grow with every upload.
const char* GameBuildNumber();
}  // namespace game
