// WAV reading and writing. A WAV is a RIFF file: "RIFF" size "WAVE", then chunks of
// (4-byte id, 32-bit little-endian size, data padded to even length). We need "fmt " (format
// tag, channels, rate, bits) before "data"; every other chunk (LIST, fact, cue) is skipped.
#include "engine/audio/wav_file.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rl {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The top byte is widened to unsigned before its shift: left as an int, a value of 0x80 or more
// would move into the sign bit. Bytes 44 AC 00 00 read as 0xAC44, which is 44100.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  auto fail = [&](const std::string& why) {
    return AudioClipError(fmt::format("WAV file '{}': {}", path, why));
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) throw fail("cannot be opened");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length test comes first so that neither comparison reads beyond a short file. The RIFF
  // size in bytes 4 to 7 is not consulted; the bounds below come from the bytes really read.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw fail("not a RIFF/WAVE file");

  bool have_fmt = false;
  uint16_t tag = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t pos = 12;
  // Fewer than 8 bytes left cannot hold a chunk header, so a short trailing piece ends the walk
  // and leads to the throw after the loop.
  while (pos + 8 <= bytes.size()) {
    const uint8_t* h = bytes.data() + pos;
    uint32_t size = U32(h + 4);
    size_t body = pos + 8;
    // Written as a subtraction because body + size could wrap where size_t is 32 bits. The loop
    // condition keeps body within the file, so the right side cannot go below zero.
    if (size > bytes.size() - body) throw fail(fmt::format("chunk '{}' runs past the end of the file",
                                                           std::string(reinterpret_cast<const char*>(h), 4)));
    if (std::memcmp(h, "fmt ", 4) == 0) {
      if (size < 16) throw fail("format chunk too short");
      const uint8_t* f = bytes.data() + body;
      tag = U16(f);
      channels = U16(f + 2);
      rate = U32(f + 4);
      bits = U16(f + 14);
      // An extensible header keeps the real format tag in the first two bytes of its subformat
      // field, at offset 24, hence the need for 26 bytes. A shorter one keeps 0xFFFE and is
      // refused as an unsupported encoding.
      if (tag == kFormatExtensible && size >= 26) tag = U16(f + 24);
      have_fmt = true;
    } else if (std::memcmp(h, "data", 4) == 0) {
      // The first data chunk settles the result: this branch either returns a clip or throws, so
      // chunks after it are not looked at.
      if (!have_fmt) throw fail("data chunk before the format chunk");
      if (channels != 1 && channels != 2) throw fail(fmt::format("{} channels (only mono or stereo)", channels));
      if (rate < 8000 || rate > 192000) throw fail(fmt::format("sample rate {} Hz out of 8000..192000", rate));
      const uint8_t* d = bytes.data() + body;
      std::string name = path;
      if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
      if (tag == kFormatPcm && bits == 16) {
        // A frame is one sample per channel. In 16-bit stereo that is 4 bytes, so a size of 10
        // leaves 2 over and is refused, while a size of 0 passes and yields an empty sample list.
        if (size % (2u * channels) != 0) throw fail("data length is not a whole number of frames");
        std::vector<int16_t> s(size / 2);
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(U16(d + 2 * i));
        return FromSamples(name, std::move(s), channels, static_cast<int>(rate));
      }
      if (tag == kFormatFloat && bits == 32) {
        if (size % (4u * channels) != 0) throw fail("data length is not a whole number of frames");
        std::vector<float> s(size / 4);
        for (size_t i = 0; i < s.size(); ++i) {
          // The float is rebuilt from its bit pattern with a copy, since the bytes may not be
          // aligned for a float and reading them through a cast pointer would break aliasing
          // rules.
          uint32_t u = U32(d + 4 * i);
          std::memcpy(&s[i], &u, 4);
          if (!std::isfinite(s[i])) throw fail(fmt::format("sample {} is not a finite number", i));
        }
        return FromSamples(name, std::move(s), channels, static_cast<int>(rate));
      }
      throw fail(fmt::format("unsupported encoding (format tag {}, {} bits); use 16-bit PCM or 32-bit float",
                             tag, bits));
    }
    // Odd-sized chunks carry a pad byte that their size leaves out: a body at 20 with size 5 puts
    // the next header at 26.
    pos = body + size + (size & 1);
  }
  throw fail(have_fmt ? "no data chunk" : "no format chunk");
}

void WriteWav(const AudioClip& clip, const std::string& path) {
  std::vector<float> f = clip.ToFloat();
  std::string out;
  uint32_t data_bytes = static_cast<uint32_t>(f.size() * 2);
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk and 8 for the data
  // header make 36. 100 samples give 200 data bytes, a RIFF size of 236 and a file of 244 bytes.
  PutU32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, static_cast<uint16_t>(clip.channels()));
  PutU32(out, static_cast<uint32_t>(clip.sampleRate()));
  PutU32(out, static_cast<uint32_t>(clip.sampleRate() * clip.channels() * 2));
  PutU16(out, static_cast<uint16_t>(clip.channels() * 2));
  PutU16(out, 16);
  out += "data";
  PutU32(out, data_bytes);
  for (float x : f) {
    // Clamping before scaling keeps the product within 16 bits. Both signs scale by 32767, so -1
    // becomes -32767 and -32768 is not produced.
    float c = std::fmax(-1.0f, std::fmin(1.0f, x));
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(c * 32767.0f))));
  }
  std::ofstream o(path, std::ios::binary);
  if (!o) throw AudioClipError(fmt::format("WAV file '{}': cannot be written", path));
  o.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!o) throw AudioClipError(fmt::format("WAV file '{}': write failed", path));
}

}  // namespace rl
