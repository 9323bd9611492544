// Level description bytes through the reader: gzip, JSON, the records and the structural checks. A
// description that passes must store and read back as the same records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLevelInput.h"
#include "JsonMutator.h"
#include "engine/util/Log.h"

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  return fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetMinimumLevel(engine::LogLevel::None);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string stored;
  game::LevelToolData level;
  if (!fuzz::ReadLevelInput(bytes, stored, level)) return 0;

  const std::string again = game::LevelDescriptionIO::Encode(level);
  game::LevelToolData reread;
  std::string error;
  if (!game::LevelDescriptionIO::Decode(again, reread, &error)) {
    fuzz::Broken("a stored description does not read back: " + error);
  }
  if (!(reread == level)) fuzz::Broken("a stored description reads back different");
  return 0;
}
