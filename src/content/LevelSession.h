#pragma once
#include <filesystem>
#include <string>

namespace content {

// A level description file as the game stores it (gzip), or its plain JSON text, checked and
// turned into stored bytes. On failure `error` says what is wrong with which file.
bool ReadLevelFile(const std::filesystem::path& path, std::string& storedBytes, std::string* error);

// Makes the level controller play this description as the only sub-level of its map and loads the
// description scene at once. The scenes must be registered.
void StartDescriptionLevel(const std::string& storedBytes, const std::string& name);

}  // namespace content
