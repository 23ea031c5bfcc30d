// Feeds arbitrary bytes to the network frame and message decoders as if a peer had sent them.
// Whatever decodes must write back to the very same bytes: the decoders accept one form only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "multiplayer/Frames.h"
#include "multiplayer/TMess.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaly::multiplayer;
  const tessaly::base::ByteView bytes(data, size);
  if (const auto frame = decodeFrame(bytes)) {
    if (encodeFrame(*frame) != tessaly::base::Bytes(bytes.begin(), bytes.end())) std::abort();
    if (frame->kind == FrameKind::Data) decodeMessage(frame->block);
  }
  if (const auto message = decodeMessage(bytes)) {
    if (encodeMessage(*message) != tessaly::base::Bytes(bytes.begin(), bytes.end())) std::abort();
  }
  return 0;
}
