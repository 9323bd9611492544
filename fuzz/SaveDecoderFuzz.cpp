// Stored save texts through the record's reader and the completion the game runs on every loaded record.
// A completed record must hold everything the game reaches for, and must store and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "JsonMutator.h"
#include "engine/util/Log.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"

namespace {

// The abort is what libFuzzer sees as a crash, so it keeps the input that failed a check.
[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace

// Save texts are JSON too, so they share the tree mutations.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  return fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetMinimumLevel(engine::LogLevel::None);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input has no terminating zero, so its length travels with it in the view.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::SaveData record;
  std::string error;
  if (!game::SaveDataJson::FromText(text, record, &error)) {
    // Refusing a text is a normal result, but it must give a reason and leave the record equal to
    // a fresh one.
    if (error.empty()) Broken("a refused save came without a reason");
    if (!(record == game::SaveData{})) Broken("a refused save changed the record: " + error);
    return 0;
  }
  game::SaveData again;
  // Checked before completion, so a fault in reading or storing shows up on the record as it was
  // read.
  if (!game::SaveDataJson::FromText(game::SaveDataJson::ToText(record), again, &error)) {
    Broken("a read save does not read back after storing: " + error);
  }
  if (!(again == record)) Broken("a read save reads back different after storing");

  // Works on the record in place; afterwards all ten parts tested below must be present.
  game::SaveController::CheckData(record);
  if (!record.levelSaveData || !record.settingData || !record.unlockedBgs || !record.unlockedNails ||
      !record.chestDatas || !record.loopMechanicData || !record.roomData || !record.artModeStaminaInfo ||
      !record.hardModeStaminaInfo || !record.classicModeStaminaInfo) {
    Broken("the completed record still lacks a part");
  }
  game::SaveData completed;
  // The second round trip also covers parts that the input lacked and completion added.
  if (!game::SaveDataJson::FromText(game::SaveDataJson::ToText(record), completed, &error)) {
    Broken("a completed save does not read back after storing: " + error);
  }
  if (!(completed == record)) Broken("a completed save reads back different after storing");
  return 0;
}
