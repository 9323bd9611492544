#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Files that would inflate past this are refused, so a hostile file cannot exhaust memory.
inline constexpr std::size_t kGzipMaxOutputBytes = std::size_t{64} << 20;

// True when the bytes open like a gzip stream (signature and deflate method).
bool IsGzip(std::string_view bytes);
// One gzip stream (RFC 1952). Fails only when zlib cannot get memory.
bool GzipCompress(std::string_view text, std::string& out, std::string* error);
// Exactly one gzip stream with nothing after it. Refuses data that is not gzip, truncated or corrupt
// streams and output beyond `maxOutputBytes`; `out` is left as it was on failure.
bool GzipDecompress(std::string_view bytes, std::string& out, std::string* error,
                    std::size_t maxOutputBytes = kGzipMaxOutputBytes);

}  // namespace engine
