#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/util/Gzip.h"
#include "game/levels/LevelDescriptionCheck.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/levels/LevelToolDataJson.h"

namespace fuzz {

// A broken promise of the code under test: libFuzzer keeps the input that got here as a crash.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Fuzz inputs are read as the game reads a level file: gzip bytes as stored, anything else as the plain
// JSON text. Mutating compressed bytes mostly breaks the checksum, so the text form is what lets the
// fuzzer reach the reader and the checks. On success `stored` holds the bytes the game would load.
inline bool ReadLevelInput(std::string_view bytes, std::string& stored, game::LevelToolData& data) {
  std::string error;
  if (engine::IsGzip(bytes)) {
    if (!game::LevelDescriptionIO::Decode(bytes, data, &error)) {
      if (error.empty()) Broken("a refused description came without a reason");
      return false;
    }
    stored.assign(bytes);
    return true;
  }
  if (!game::LevelToolDataJson::FromText(bytes, data, &error) || !game::LevelDescriptionCheck::Check(data, &error)) {
    if (error.empty()) Broken("a refused description came without a reason");
    return false;
  }
  stored = game::LevelDescriptionIO::Encode(data);
  if (stored.empty()) Broken("a description that passed the checks could not be stored");
  return true;
}

}  // namespace fuzz
