#pragma once
// A ghost recording as a few kilobytes: every value quantised to a step finer than the eye can
// tell on screen, each channel stored as the changes of its changes (a car moving steadily
// gives zeros), zig-zag varints, deflated, behind a versioned header and a CRC-32.
//
//   "RLGH"  version  wheels  id length  car id  6 upgrade levels  varint distance
//   varint samples  varint raw length  varint packed length  packed channels
//   CRC-32 (little-endian) of all before
// The upgrade levels are the installed one of each kind (engine, transmission, suspension,
// wheels, brakes, fuel; 0 the base).
//
// The channels, each the whole run long: body x, body y, body angle, then per wheel its x, y
// and turn. Positions and angles are second differences, the wheel's place on the body (which
// stays within its suspension travel) first differences. Decoding checks everything (magic,
// version, checksum, lengths, ranges) and refuses the whole recording on any fault: a ghost is
// either the run as driven or nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/run/ghost_recording.h"

namespace rl::ghost_codec {

constexpr uint8_t kVersion = 2;
constexpr size_t kMaxWheels = 8;
constexpr size_t kMaxCarIdLength = 64;

// Quantisation steps: what a decoded pose may differ from the recorded one by half of.
constexpr float kPositionStep = 0.01f;       // metres
constexpr float kAngleStep = 0.25f;          // degrees, the body
constexpr float kWheelPositionStep = 0.005f; // metres, a hub on the body
constexpr float kWheelAngleStep = 2.0f;      // degrees, a wheel's turn

// The recording as bytes. Its poses are taken as they are; a pose with fewer wheels than the
// first counts the missing ones at the body's centre.
std::string Encode(const GhostRecording& recording);
// The recording, or nothing with the reason in `error`.
std::optional<GhostRecording> Decode(std::string_view bytes, std::string* error = nullptr);

// Bytes as text the key-value store keeps safely (standard base64), and back; nothing when
// the text is not base64.
std::string ToText(std::string_view bytes);
std::optional<std::string> FromText(std::string_view text);

}  // namespace rl::ghost_codec
