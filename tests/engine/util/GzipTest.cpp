/*
 * Checks gzip compression and decompression: round trips, refusal of damaged input and the limit
 * on inflated size. Inputs are compressed by the code under test itself, then passed on whole, cut
 * or altered. Failures are recognised by a fragment of the error message.
 */
#include "engine/util/Gzip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

// Records a failed compression but still returns, as a fatal assertion cannot be used in a
// function that returns a value.
std::string Compressed(std::string_view text) {
  std::string bytes;
  EXPECT_TRUE(GzipCompress(text, bytes, nullptr));
  return bytes;
}

// Poorly compressible text, so streams span many inflate chunks.
std::string NoisyText(std::size_t size) {
  std::string text(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : text) {
    // The unsigned arithmetic wraps by design, and the fixed seed gives the same text on every
    // run. The top byte is taken because the low bits of such a generator repeat quickly.
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return text;
}

TEST(GzipTest, RoundTripsAnyBytes) {
  // The explicit length of 10 keeps the text after the embedded zero byte, which would otherwise
  // end the string.
  for (const std::string& text : {std::string(), std::string("{\"a\":1}"), std::string("nul\0inside", 10),
                                  NoisyText(300 << 10)}) {
    const std::string bytes = Compressed(text);
    EXPECT_TRUE(IsGzip(bytes));
    // Old content must be replaced, which matters most for the empty text.
    std::string back = "stale";
    std::string error;
    ASSERT_TRUE(GzipDecompress(bytes, back, &error)) << error;
    EXPECT_EQ(back, text);
  }
}

TEST(GzipTest, RefusesBrokenStreamsAndLeavesTheOutputAlone) {
  const std::string good = Compressed(NoisyText(100 << 10));
  std::string badCrc = good;
  // The trailer is a four-byte checksum followed by a four-byte length, so the sixth byte from the
  // end belongs to the checksum and the length stays right.
  badCrc[badCrc.size() - 6] = static_cast<char>(badCrc[badCrc.size() - 6] ^ 0x55);
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "not gzip"},
      {"plain text", "{\"plateToolDatas\":[]}", "not gzip"},
      {"zlib wrapper instead of gzip", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8), "not gzip"},
      {"cut inside the header", good.substr(0, 6), "truncated"},
      {"cut in the middle", good.substr(0, good.size() / 2), "truncated"},
      {"last trailer byte missing", good.substr(0, good.size() - 1), "truncated"},
      {"wrong checksum", badCrc, "corrupt"},
      {"bytes after the stream", good + "x", "stray bytes"},
      {"two streams", good + good, "stray bytes"},
  };
  for (const auto& c : cases) {
    // A stream can fail after much of it has been inflated, yet nothing of it may reach the
    // output.
    std::string out = "untouched";
    std::string error;
    EXPECT_FALSE(GzipDecompress(c.bytes, out, &error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(out, "untouched") << c.name;
  }
}

TEST(GzipTest, CapsTheInflatedSize) {
  const std::string bytes = Compressed(std::string(1 << 20, 'z'));
  std::string out;
  std::string error;
  // The limit applies to the inflated bytes: one below 1 MiB fails, and exactly 1 MiB passes.
  EXPECT_FALSE(GzipDecompress(bytes, out, &error, (1 << 20) - 1));
  EXPECT_NE(error.find("more than"), std::string::npos) << error;
  EXPECT_TRUE(GzipDecompress(bytes, out, &error, 1 << 20)) << "exactly at the limit is fine";
  EXPECT_EQ(out.size(), std::size_t{1} << 20);
}

}  // namespace
}  // namespace engine
