/*
 * Packs and unpacks one gzip stream held in memory, using zlib. Both directions run the same loop:
 * Feed supplies input, zlib fills a fixed buffer, and the filled part is appended to a local
 * string. The caller's out is written only once the stream has ended properly. Failures return
 * false and leave a message when error is not null.
 */
#include "engine/util/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace engine {
namespace {

// 16 added to the window bits makes zlib write and accept the gzip wrapper only.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;
constexpr std::size_t kChunk = std::size_t{64} << 10;
// zlib counts input in 32-bit units, so larger inputs are fed in slices.
constexpr std::size_t kMaxSlice = std::size_t{1} << 30;

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Rounds down to whole mebibytes: 67108864 gives "64 MiB".
std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Hands zlib the next slice of input once it has used up the previous one.
void Feed(z_stream& stream, std::string_view bytes, std::size_t& fed) {
  // Input that zlib has not read yet must not be replaced, or those bytes would be lost.
  if (stream.avail_in != 0 || fed == bytes.size()) return;
  const std::size_t slice = std::min(bytes.size() - fed, kMaxSlice);
  // zlib declares next_in without const but does not write through it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
  stream.avail_in = static_cast<uInt>(slice);
  fed += slice;
}

}  // namespace

bool IsGzip(std::string_view bytes) {
  // The casts matter where char is signed: there 0x8b would be a negative number and never match.
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b && static_cast<unsigned char>(bytes[2]) == 8;
}

bool GzipCompress(std::string_view text, std::string& out, std::string* error) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return Fail(error, "could not start gzip compression (out of memory)");
  }
  std::string result;
  std::size_t fed = 0;
  char buffer[kChunk];
  int rc = Z_OK;
  do {
    Feed(stream, text, fed);
    // Z_FINISH may be passed only once the last slice is handed over, and must then be repeated
    // until zlib reports the end; fed never shrinks, so it is.
    const int flush = fed == text.size() ? Z_FINISH : Z_NO_FLUSH;
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = static_cast<uInt>(kChunk);
    rc = deflate(&stream, flush);
    result.append(buffer, kChunk - stream.avail_out);
  } while (rc == Z_OK || rc == Z_BUF_ERROR);
  // Comes before the result check so that the failure path frees zlib's state as well.
  deflateEnd(&stream);
  if (rc != Z_STREAM_END) return Fail(error, "gzip compression failed");
  out = std::move(result);
  return true;
}

bool GzipDecompress(std::string_view bytes, std::string& out, std::string* error, std::size_t maxOutputBytes) {
  if (!IsGzip(bytes)) return Fail(error, "the data is not gzip: it does not start with the gzip signature");
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
    return Fail(error, "could not start gzip decompression (out of memory)");
  }
  // Frees zlib's state on every return below.
  struct End {
    z_stream& stream;
    ~End() { inflateEnd(&stream); }
  } end{stream};

  std::string result;
  std::size_t fed = 0;
  char buffer[kChunk];
  for (;;) {
    Feed(stream, bytes, fed);
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = static_cast<uInt>(kChunk);
    const int rc = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = kChunk - stream.avail_out;
    // Checked before appending, so result never exceeds the limit and the subtraction cannot wrap.
    // With a limit of 100 and 90 bytes held, 10 more pass and 11 are refused.
    if (produced > maxOutputBytes - result.size()) {
      return Fail(error, "the gzip data inflates to more than " + MiB(maxOutputBytes) + ", the most allowed");
    }
    result.append(buffer, produced);
    const bool inputUsedUp = stream.avail_in == 0 && fed == bytes.size();
    // Tested before the truncation check, because a complete stream normally uses up its input as
    // well.
    if (rc == Z_STREAM_END) break;
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) {
      return Fail(error, std::string("the gzip data is corrupt: ") + (stream.msg ? stream.msg : "bad deflate data"));
    }
    if (rc == Z_MEM_ERROR) return Fail(error, "out of memory while inflating gzip data");
    // With no input left and nothing produced, another call could not get further. A full buffer
    // with the input used up goes round again, as zlib may still hold output.
    if (inputUsedUp && (rc == Z_BUF_ERROR || produced == 0)) {
      return Fail(error, "the gzip data is truncated: it ends before the end of the stream");
    }
    if (rc != Z_OK) return Fail(error, "the gzip data is corrupt");
  }
  // Counts bytes zlib was given but did not read plus those never fed. A second gzip stream
  // appended to the first counts as stray too.
  const std::size_t trailing = stream.avail_in + (bytes.size() - fed);
  if (trailing != 0) {
    return Fail(error, "the gzip data has " + std::to_string(trailing) + " stray bytes after the end of its stream");
  }
  out = std::move(result);
  return true;
}

}  // namespace engine
