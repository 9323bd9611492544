#pragma once

namespace content {
// The folder beside the executable tree that holds shapes, levels, fonts and default configuration.
const char* AssetsFolderName();
}  // namespace content
