// A stored ghost recording, as the store's text or as its bytes (the first byte picks): a
// damaged one is refused with a reason, and whatever is accepted encodes and reads back alike.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/run/ghost_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string bytes(input);
  if (data[0] % 2 == 0) {
    const std::optional<std::string> decoded = rl::ghost_codec::FromText(input);
    if (!decoded) return 0;
    bytes = *decoded;
  }
  std::string error;
  const std::optional<rl::GhostRecording> ghost = rl::ghost_codec::Decode(bytes, &error);
  if (!ghost) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::optional<rl::GhostRecording> again = rl::ghost_codec::Decode(rl::ghost_codec::Encode(*ghost));
  if (!again || again->poses.size() != ghost->poses.size() || again->carId != ghost->carId ||
      again->distance != ghost->distance || again->wheelCount() != ghost->wheelCount())
    std::abort();
  return 0;
}
