#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Mutations that keep JSON text well formed: a value picked at random becomes an edge number, another
// known name, null or a record of another type; list entries are dropped, copied or multiplied; keys
// are dropped. String values that hold JSON themselves (a plate's extras) are mutated the same way.
// Byte-level mutation still gets a share, and gets all input that is not JSON, so the parser is
// fuzzed too. Without this the fuzzer spends nearly every input on text the parser refuses.
class JsonMutator {
 public:
  // As libFuzzer's custom mutator: mutates data[0, size) in place within maxSize, returns the new size.
  static size_t Mutate(uint8_t* data, size_t size, size_t maxSize, unsigned int seed);
};

}  // namespace fuzz
