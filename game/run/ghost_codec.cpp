/*
 * Packs a recorded run into a small block of bytes, reads such a block back with checks, and turns
 * bytes into printable text and back. Encode rounds each channel of the poses to whole steps,
 * keeps only the difference from a predicted value, compresses the result and frames it with a
 * header and a checksum. Decode undoes this in the opposite order. Both rely on the same channel
 * table and the same prediction, so a change to either changes the format and needs a new version
 * number. The text functions know nothing of the format.
 */
#include "game/run/ghost_codec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

namespace rl::ghost_codec {

namespace {

constexpr std::string_view kMagic = "RLGH";
// Quantised values stay well inside this, so their first and second differences can never
// overflow while decoding, whatever a damaged file says.
constexpr int64_t kMaxQuantised = int64_t{1} << 34;
// Leaves room for every residual Encode can produce: a prediction of 2a - b stays below 3 * 2^34
// in size, and a value below 2^34 differs from it by less than 2^36.
constexpr int64_t kMaxResidual = int64_t{1} << 36;

// Turns a value into a count of steps: with a step of 0.01, 1.234 becomes 123 and decodes as 1.23.
// NaN and infinity become 0, since converting them to an integer is undefined. The clamp stops one
// short of the limit because Decode refuses the limit itself.
int64_t Quantise(float value, float step) {
  const double q = std::nearbyint(static_cast<double>(value) / step);
  if (!std::isfinite(q)) return 0;
  return static_cast<int64_t>(std::clamp(q, -static_cast<double>(kMaxQuantised - 1),
                                         static_cast<double>(kMaxQuantised - 1)));
}

// --- bytes ------------------------------------------------------------------------------

void PutVarint(std::string& out, uint64_t v) {
  // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
  // Values below 128 take a single byte.
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

void PutSigned(std::string& out, int64_t v) {
  // Interleaves the signs so that small negative numbers stay short too: 0, -1, 1, -2 become 0, 1,
  // 2, 3. The shift is done unsigned to keep it from overflowing.
  PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

// A cursor over bytes it does not own, so the buffer must outlive it and the views Take returns.
// The failed flag is never cleared by a read, which lets a caller do a row of reads and check once
// at the end.
struct Reader {
  std::string_view bytes;
  size_t at = 0;
  bool failed = false;

  bool Byte(uint8_t& v) {
    if (at >= bytes.size()) return failed = true, false;
    v = static_cast<uint8_t>(bytes[at++]);
    return true;
  }
  bool Varint(uint64_t& v) {
    v = 0;
    // Ten bytes at most, with shifts 0 to 63; this also ends the loop on input where every byte
    // claims a successor.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return failed = true, false;  // longer than any 64-bit value
  }
  bool Signed(int64_t& v) {
    uint64_t u = 0;
    if (!Varint(u)) return false;
    // Undoes PutSigned: the lowest bit selects a mask of all zeros or all ones, so 3 gives 1 ^ -1
    // = -2.
    v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    return true;
  }
  std::string_view Take(size_t n) {
    // Compares with what is left instead of adding n to the position, so a huge n read from a file
    // cannot wrap around.
    if (bytes.size() - at < n) {
      failed = true;
      return {};
    }
    std::string_view s = bytes.substr(at, n);
    at += n;
    return s;
  }
};

uint32_t Crc(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  return static_cast<uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// --- channels ---------------------------------------------------------------------------

struct Channel {
  // Size of one quantised unit; Encode divides by it and Decode multiplies.
  float step;
  // Predict from the last two values instead of the last one, which suits values that change at a
  // steady rate.
  bool secondOrder;
};

// Three channels for the body, then three per wheel, so two wheels give nine. The order is part of
// the format and must match the numbering in ValueOf and SetValue.
std::vector<Channel> ChannelsFor(size_t wheels) {
  std::vector<Channel> c = {{kPositionStep, true}, {kPositionStep, true}, {kAngleStep, true}};
  for (size_t i = 0; i < wheels; ++i) {
    c.push_back({kWheelPositionStep, false});
    c.push_back({kWheelPositionStep, false});
    c.push_back({kWheelAngleStep, true});
  }
  return c;
}

float ValueOf(const GhostPose& p, size_t channel) {
  if (channel == 0) return p.position.x;
  if (channel == 1) return p.position.y;
  if (channel == 2) return p.rotation;
  // Channel 7, for example, is wheel (7 - 3) / 3 = 1 and part 4 % 3 = 1, its y. A pose with fewer
  // wheels than the recording gives 0 for the missing ones.
  const size_t wheel = (channel - 3) / 3;
  if (wheel >= p.wheels.size()) return 0;
  const GhostWheelPose& w = p.wheels[wheel];
  switch ((channel - 3) % 3) {
    case 0: return w.position.x;
    case 1: return w.position.y;
    default: return w.rotation;
  }
}

// Mirrors ValueOf, but without a check on the wheel: the pose must already have its wheels, which
// Decode sees to beforehand.
void SetValue(GhostPose& p, size_t channel, float v) {
  if (channel == 0) p.position.x = v;
  else if (channel == 1) p.position.y = v;
  else if (channel == 2) p.rotation = v;
  else {
    GhostWheelPose& w = p.wheels[(channel - 3) / 3];
    switch ((channel - 3) % 3) {
      case 0: w.position.x = v; break;
      case 1: w.position.y = v; break;
      default: w.rotation = v; break;
    }
  }
}

// What the previous values foretell: the last value, or the last plus its last change.
int64_t Predict(const int64_t* previous, size_t i, bool secondOrder) {
  // Reads only entries before i, so Decode can call it while still filling the array. The values
  // 10, 13, 16, 20 leave the residuals 10, 3, 0, 1 in second order, and 10, 3, 3, 4 in first
  // order.
  if (i == 0) return 0;
  if (i == 1 || !secondOrder) return previous[i - 1];
  return 2 * previous[i - 1] - previous[i - 2];
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// The cast to unsigned char is needed because isalnum is undefined for negative values, which a
// plain char may hold.
bool ValidCarId(std::string_view id) {
  if (id.empty() || id.size() > kMaxCarIdLength) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace

std::string Encode(const GhostRecording& recording) {
  // Wheels and samples beyond the limits are dropped, since Decode refuses a recording that
  // exceeds them.
  const size_t wheels = std::min(recording.wheelCount(), kMaxWheels);
  const size_t samples = std::min(recording.poses.size(), GhostRecording::kMaxSamples);
  const std::vector<Channel> channels = ChannelsFor(wheels);

  std::string raw;
  std::vector<int64_t> q(samples);
  // Goes channel by channel, not pose by pose, so similar residuals lie side by side and compress
  // better. The whole channel is quantised first because the prediction must use the rounded
  // values, the only ones Decode has; that way rounding errors do not add up over the run.
  for (size_t c = 0; c < channels.size(); ++c) {
    for (size_t i = 0; i < samples; ++i) q[i] = Quantise(ValueOf(recording.poses[i], c), channels[c].step);
    for (size_t i = 0; i < samples; ++i) PutSigned(raw, q[i] - Predict(q.data(), i, channels[c].secondOrder));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    packedSize = 0;  // cannot happen with compressBound's room; an empty ghost fails to decode
  packed.resize(packedSize);

  std::string out(kMagic);
  out.push_back(static_cast<char>(kVersion));
  out.push_back(static_cast<char>(wheels));
  const std::string id = recording.carId.substr(0, kMaxCarIdLength);
  out.push_back(static_cast<char>(id.size()));
  out += id;
  const GhostLooks& l = recording.looks;
  // The levels carry no tags, so their order here must be the one Decode reads them in.
  for (uint8_t level : {l.engine, l.transmission, l.suspension, l.wheels, l.breaks, l.fuel})
    out.push_back(static_cast<char>(level));
  // A negative distance is stored as 0, because the field is unsigned.
  PutVarint(out, static_cast<uint64_t>(std::max<int32_t>(0, recording.distance)));
  PutVarint(out, samples);
  PutVarint(out, raw.size());
  PutVarint(out, packed.size());
  out += packed;
  // Covers everything written so far, header included, so it has to come last. It is stored lowest
  // byte first.
  const uint32_t crc = Crc(out);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return out;
}

std::optional<GhostRecording> Decode(std::string_view bytes, std::string* error) {
  // The least length leaves room for the magic and the checksum, so reading the version byte and
  // the last four bytes below stays in bounds.
  if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic) {
    Fail(error, "not a ghost recording");
    return std::nullopt;
  }
  // The version before the checksum: a later game's recording is not damage, only unreadable.
  if (static_cast<uint8_t>(bytes[kMagic.size()]) != kVersion) {
    Fail(error, "version " + std::to_string(static_cast<uint8_t>(bytes[kMagic.size()])) +
                    " (this game reads " + std::to_string(kVersion) + ")");
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  uint32_t stored = 0;
  for (int i = 0; i < 4; ++i)
    stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[bytes.size() - 4 + i])) << (8 * i);
  if (Crc(body) != stored) {
    Fail(error, "checksum mismatch");
    return std::nullopt;
  }

  // Starts behind the magic and the version, both checked above. The fields are read without
  // looking at each result; the failed flag covers them all before any is used.
  Reader r{body, kMagic.size() + 1};
  uint8_t wheels = 0, idLength = 0;
  uint64_t distance = 0, samples = 0, rawSize = 0, packedSize = 0;
  r.Byte(wheels);
  r.Byte(idLength);
  const std::string_view id = r.Take(idLength);
  GhostLooks looks;
  for (uint8_t* level : {&looks.engine, &looks.transmission, &looks.suspension, &looks.wheels,
                         &looks.breaks, &looks.fuel})
    r.Byte(*level);
  r.Varint(distance);
  r.Varint(samples);
  r.Varint(rawSize);
  r.Varint(packedSize);
  if (r.failed) {
    Fail(error, "header cut short");
    return std::nullopt;
  }
  if (wheels > kMaxWheels) {
    Fail(error, std::to_string(wheels) + " wheels");
    return std::nullopt;
  }
  if (!ValidCarId(id)) {
    Fail(error, "car id unreadable");
    return std::nullopt;
  }
  if (distance > static_cast<uint64_t>(INT32_MAX)) {
    Fail(error, "distance out of range");
    return std::nullopt;
  }
  // Bounding the samples here, and the wheels above, keeps the product below and the allocations
  // that follow small.
  if (samples == 0 || samples > GhostRecording::kMaxSamples) {
    Fail(error, std::to_string(samples) + " samples");
    return std::nullopt;
  }
  const std::vector<Channel> channels = ChannelsFor(wheels);
  // Every residual takes one to ten bytes.
  const uint64_t values = samples * channels.size();
  // Checked before the buffer is allocated, so a wrong size cannot ask for huge memory. With 100
  // samples and two wheels there are 900 values, and the size must lie between 900 and 9000.
  if (rawSize < values || rawSize > values * 10) {
    Fail(error, "payload size does not match the samples");
    return std::nullopt;
  }
  const std::string_view packed = r.Take(packedSize);
  // The payload has to end exactly where the checksum begins.
  if (r.failed || r.at != body.size()) {
    Fail(error, r.failed ? "payload cut short" : "bytes after the payload");
    return std::nullopt;
  }

  std::string raw(rawSize, '\0');
  uLongf unpacked = static_cast<uLongf>(rawSize);
  // The size goes in as the room available and comes back as the bytes written, so a payload
  // shorter than announced is caught by the comparison.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &unpacked,
                 reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())) != Z_OK ||
      unpacked != rawSize) {
    Fail(error, "payload does not unpack");
    return std::nullopt;
  }

  GhostRecording rec;
  rec.carId = std::string(id);
  rec.looks = looks;
  rec.distance = static_cast<int32_t>(distance);
  rec.poses.assign(samples, GhostPose{});
  for (GhostPose& p : rec.poses) p.wheels.resize(wheels);
  Reader values_{raw};
  std::vector<int64_t> q(samples);
  for (size_t c = 0; c < channels.size(); ++c) {
    for (size_t i = 0; i < samples; ++i) {
      int64_t residual = 0;
      // The residual is checked before it is added and the sum right after, so each prediction
      // builds on values within bounds.
      if (!values_.Signed(residual) || residual > kMaxResidual || residual < -kMaxResidual) {
        Fail(error, "payload value out of range");
        return std::nullopt;
      }
      q[i] = Predict(q.data(), i, channels[c].secondOrder) + residual;
      if (q[i] >= kMaxQuantised || q[i] <= -kMaxQuantised) {
        Fail(error, "payload value out of range");
        return std::nullopt;
      }
      // Multiplied in double, because a step count can need more bits than a float holds.
      SetValue(rec.poses[i], c, static_cast<float>(static_cast<double>(q[i]) * channels[c].step));
    }
  }
  if (values_.at != raw.size()) {
    Fail(error, "payload longer than its samples");
    return std::nullopt;
  }
  return rec;
}

// --- text -------------------------------------------------------------------------------

namespace {
// The standard Base64 alphabet; a character's position is its six-bit value.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string ToText(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  // Each group of three bytes becomes four characters, and a short last group is filled with '='.
  // The two bytes of "Hi" become "SGk=".
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kAlphabet[n & 63] : '=');
  }
  return out;
}

// Strict: spaces, line breaks and missing padding are refused. Empty text gives an empty string,
// not a failure.
std::optional<std::string> FromText(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::array<int, 256> value{};
  value.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) value[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int>(i);
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char ch = text[i + k];
      // Padding counts only in the last two places of the last group. Anywhere else '=' is looked
      // up like other characters, finds -1 and is refused.
      if (ch == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // data after padding
      v[k] = value[static_cast<uint8_t>(ch)];
      if (v[k] < 0) return std::nullopt;
    }
    const uint32_t n = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                       (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
    out.push_back(static_cast<char>((n >> 16) & 0xFF));
    // Each padding character stands for one byte less: "SGk=" has one and gives two bytes.
    if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(n & 0xFF));
  }
  return out;
}

}  // namespace rl::ghost_codec
