#pragma once

namespace game {

// The in-level boosters, each with its stock in the save record.
enum class BoosterType : int {
  None = -1,
  Undo = 0,
  SkipLevel = 1,
  AddHole = 2,
  RemoveNail = 3,
};

// The name analytics reports and logs show: "Undo", "SkipLevel", "AddHole", "RemoveNail" or "None".
constexpr const char* BoosterTypeName(BoosterType type) {
  switch (type) {
    case BoosterType::Undo: return "Undo";
    case BoosterType::SkipLevel: return "SkipLevel";
    case BoosterType::AddHole: return "AddHole";
    case BoosterType::RemoveNail: return "RemoveNail";
    case BoosterType::None: break;
  }
  return "None";
}

}  // namespace game
