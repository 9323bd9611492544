// Level descriptions that pass the reader's checks, built into a board: the level tool's rules on the
// built pieces, then the real game headless in-process (the description scene, the generator, physics)
// with the first nail tapped and a second of play.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLevelInput.h"
#include "JsonMutator.h"
#include "content/levelkit/LevelSandbox.h"
#include "content/levelkit/LevelValidator.h"
#include "engine/util/Log.h"

namespace {

// A board takes up to a second to build and play here; the limit keeps to the size of the shipped
// levels' text (the largest is under 8 KiB), since the decoder target covers the reader on any size.
constexpr size_t kMaxInputBytes = 8192;

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  return fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetMinimumLevel(engine::LogLevel::None);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInputBytes) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string stored;
  game::LevelToolData level;
  if (!fuzz::ReadLevelInput(bytes, stored, level)) return 0;

  content::ValidateLevel(level);

  {
    content::LevelSandbox sandbox;
    std::string error;
    if (!sandbox.Load(stored, &error)) {
      if (error.empty()) fuzz::Broken("a board that did not start came without a reason");
    } else {
      if (level.nailToolDatas && !level.nailToolDatas->empty()) {
        const auto& placement = level.nailToolDatas->front().transformToolData;
        if (placement && placement->IsAvailable()) {
          sandbox.Tap({(*placement->position)[0], (*placement->position)[1]});
        }
      }
      sandbox.Run(1.0);
    }
  }
  return 0;
}
