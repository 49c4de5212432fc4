// Any stream gives the same messages however it is chunked, and they encode to the bytes that they were cut from.
// The first byte of the input is the size of the chunks.

#include <cstdlib>

#include "net/tcp/frames.h"

namespace dusk::net {
namespace {

struct Outcome {
  std::string encoded;
  bool dropped = false;

  bool operator==(const Outcome&) const = default;
};

Outcome Read(std::string_view stream, size_t chunk_size) {
  Outcome outcome;
  FrameReader reader(1000);
  try {
    for (size_t at = 0; at < stream.size(); at += chunk_size) {
      reader.Append(stream.substr(at, chunk_size));
      while (const std::optional<Msg> msg = reader.Next()) {
        ByteBuffer frame;
        BufferExtensions::EncodeMsg(frame, msg->proto_id, msg->bytes);
        outcome.encoded += frame.Bytes();
      }
    }
  } catch (const BadFrame&) {
    outcome.dropped = true;
  }
  return outcome;
}

}  // namespace
}  // namespace dusk::net

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto whole = dusk::net::Read(stream, size);
  if (whole != dusk::net::Read(stream, data[0] + 1) || !stream.starts_with(whole.encoded)) std::abort();
  return 0;
}
