// The five music loops, written as data for the step sequencer: a key, a chord progression,
// a form of 4-bar sections, and per part a playing style. The lead melody is composed by a
// seeded walk over the scale that lands on chord tones on strong beats, one phrase per section
// letter, so the tune repeats like a song instead of wandering. Every track is a whole number
// of bars and at least 30 s long; RenderLoop wraps the tails, so each one loops without a seam.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/soundbank/makers.h"

namespace rl::soundbank {

namespace {

using synth::Hit;
using synth::Note;
using Drum = synth::Drum;

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

struct Key {
  int root;  // MIDI note of degree 0 in the bass octave
  std::array<int, 7> scale;
  int Midi(int degree) const {
    int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return root + 12 * oct + scale[static_cast<size_t>(degree - 7 * oct)];
  }
};

class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t s_;
};

enum class BassStyle { Roots, Pulse, Octaves };
enum class ChordStyle { Pad, Offbeats, Arpeggio };
enum class DrumStyle { Brushed, Sparse, FourOnFloor, Rock, HalfTime };

struct Sheet {
  const char* name;
  float bpm;
  Key key;
  std::map<char, std::array<int, 4>> progressions;  // chord degree per bar, per section
  std::string form;                                 // one letter per 4 bars
  BassStyle bass;
  ChordStyle chords;
  DrumStyle drums;
  bool sevenths;
  uint32_t seed;
  // lead rhythms (beat, length) for one bar; the composer picks among them
  std::vector<std::vector<std::array<float, 2>>> rhythms;
  synth::Instrument bassVoice, chordVoice, leadVoice;
  float bassGain, chordGain, leadGain, drumGain;
};

// --- parts -------------------------------------------------------------------------------------

void AddBass(const Sheet& t, int degree, float at, std::vector<Note>& out) {
  int root = t.key.Midi(degree) - 12;
  int fifth = t.key.Midi(degree + 4) - 12;
  switch (t.bass) {
    case BassStyle::Roots:
      out.push_back({at, 1.5f, float(root), 0.9f});
      out.push_back({at + 2, 1.0f, float(fifth), 0.7f});
      out.push_back({at + 3, 0.9f, float(root), 0.75f});
      break;
    case BassStyle::Pulse:
      for (int e = 0; e < 8; ++e)
        out.push_back({at + 0.5f * e, 0.4f, float(e == 6 ? fifth : root), e % 2 ? 0.65f : 0.9f});
      break;
    case BassStyle::Octaves:
      for (int e = 0; e < 8; ++e)
        out.push_back({at + 0.5f * e, 0.35f, float(root + (e % 2 ? 12 : 0)), e % 2 ? 0.7f : 0.95f});
      break;
  }
}

void AddChords(const Sheet& t, int degree, float at, std::vector<Note>& out) {
  std::vector<int> tones = {t.key.Midi(degree + 7), t.key.Midi(degree + 9), t.key.Midi(degree + 11)};
  if (t.sevenths) tones.push_back(t.key.Midi(degree + 13));
  switch (t.chords) {
    case ChordStyle::Pad:
      for (int m : tones) out.push_back({at, 3.8f, float(m), 0.6f});
      break;
    case ChordStyle::Offbeats:
      for (int e = 1; e < 8; e += 2)
        for (int m : tones) out.push_back({at + 0.5f * e, 0.22f, float(m), 0.55f});
      break;
    case ChordStyle::Arpeggio: {
      static constexpr int kOrder[] = {0, 1, 2, 1, 0, 2, 1, 2};
      for (int s = 0; s < 16; ++s) {
        int m = tones[static_cast<size_t>(kOrder[s % 8]) % tones.size()] + (s >= 8 ? 12 : 0);
        out.push_back({at + 0.25f * s, 0.2f, float(m), s % 4 == 0 ? 0.7f : 0.5f});
      }
      break;
    }
  }
}

void AddDrums(const Sheet& t, float at, bool fill, std::vector<Hit>& out) {
  auto hit = [&](float b, Drum d, float v) { out.push_back({at + b, d, v}); };
  switch (t.drums) {
    case DrumStyle::Brushed:
      hit(0, Drum::Kick, 0.7f);
      hit(2, Drum::Kick, 0.6f);
      hit(1, Drum::Snare, 0.35f);
      hit(3, Drum::Snare, 0.35f);
      for (int e = 0; e < 8; ++e) hit(0.5f * e, Drum::HiHat, e % 2 ? 0.2f : 0.3f);
      break;
    case DrumStyle::Sparse:
      hit(0, Drum::Kick, 0.6f);
      hit(2.5f, Drum::Kick, 0.4f);
      for (int q = 0; q < 4; ++q) hit(float(q), Drum::HiHat, 0.25f);
      hit(3.5f, Drum::OpenHat, 0.15f);
      break;
    case DrumStyle::FourOnFloor:
      for (int q = 0; q < 4; ++q) hit(float(q), Drum::Kick, 0.95f);
      hit(1, Drum::Snare, 0.8f);
      hit(3, Drum::Snare, 0.8f);
      for (int q = 0; q < 4; ++q) hit(q + 0.5f, Drum::OpenHat, 0.3f);
      for (int s = 0; s < 16; s += 2) hit(0.25f * s, Drum::HiHat, 0.25f);
      break;
    case DrumStyle::Rock:
      hit(0, Drum::Kick, 1.0f);
      hit(1.5f, Drum::Kick, 0.7f);
      hit(2, Drum::Kick, 0.9f);
      hit(1, Drum::Snare, 0.85f);
      hit(3, Drum::Snare, 0.85f);
      for (int e = 0; e < 8; ++e) hit(0.5f * e, Drum::HiHat, e % 2 ? 0.25f : 0.4f);
      break;
    case DrumStyle::HalfTime:
      hit(0, Drum::Kick, 0.9f);
      hit(1.75f, Drum::Kick, 0.6f);
      hit(2, Drum::Snare, 0.75f);
      for (int s = 0; s < 16; ++s) hit(0.25f * s, Drum::HiHat, s % 4 == 2 ? 0.3f : 0.15f);
      break;
  }
  if (fill)
    for (int s = 12; s < 16; ++s) hit(0.25f * s, Drum::Snare, 0.35f + 0.1f * (s - 12));
}

// One phrase of melody over four bars of chords, in scale degrees above the key's root.
std::vector<Note> ComposePhrase(const Sheet& t, const std::array<int, 4>& chords, uint32_t seed) {
  Rng rng(seed);
  std::vector<Note> out;
  int pos = chords[0] + 7 + 2;  // start on the chord's third, an octave up
  for (int bar = 0; bar < 4; ++bar) {
    const auto& rhythm = t.rhythms[static_cast<size_t>(rng.Below(static_cast<int>(t.rhythms.size())))];
    int c = chords[static_cast<size_t>(bar)];
    for (size_t i = 0; i < rhythm.size(); ++i) {
      float beat = rhythm[i][0];
      bool strong = beat == 0.0f || beat == 2.0f;
      bool last = bar == 3 && i + 1 == rhythm.size();
      if (strong || last) {
        // Nearest chord tone (root, third, fifth in any octave) to where the line is.
        int best = pos, dist = 99;
        for (int k = 0; k < 21; ++k) {
          int d = c + (k / 3) * 7 + (k % 3) * 2;
          if (last && k % 3 != 0) continue;  // a phrase ends on the root
          if (std::abs(d - pos) < dist) dist = std::abs(d - pos), best = d;
        }
        pos = best;
      } else {
        static constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2, 0, 1};
        pos += kSteps[rng.Below(8)];
      }
      pos = std::clamp(pos, 7, 16);
      out.push_back({4.0f * bar + beat, rhythm[i][1], float(t.key.Midi(pos) + 12), strong ? 0.9f : 0.75f});
    }
  }
  return out;
}

synth::Song Build(const Sheet& t) {
  synth::Song s;
  s.bpm = t.bpm;
  s.beatsPerBar = 4;
  s.bars = static_cast<int>(t.form.size()) * 4;
  s.drumGain = t.drumGain;
  synth::Track bass{t.bassVoice, {}, t.bassGain};
  synth::Track chords{t.chordVoice, {}, t.chordGain};
  synth::Track lead{t.leadVoice, {}, t.leadGain};
  std::map<char, std::vector<Note>> phrases;
  for (size_t sec = 0; sec < t.form.size(); ++sec) {
    char letter = t.form[sec];
    const auto& prog = t.progressions.at(letter);
    float at = 16.0f * static_cast<float>(sec);
    for (int bar = 0; bar < 4; ++bar) {
      float b = at + 4.0f * bar;
      AddBass(t, prog[static_cast<size_t>(bar)], b, bass.notes);
      AddChords(t, prog[static_cast<size_t>(bar)], b, chords.notes);
      AddDrums(t, b, bar == 3 && sec % 2 == 1, s.drums);
    }
    // The first section is the intro: no lead yet, so the loop has room to breathe.
    if (sec == 0) continue;
    if (!phrases.count(letter)) phrases[letter] = ComposePhrase(t, prog, t.seed + 101u * letter);
    for (Note n : phrases[letter]) {
      n.beat += at;
      lead.notes.push_back(n);
    }
  }
  s.tracks = {bass, chords, lead};
  return s;
}

// --- voices ------------------------------------------------------------------------------------

synth::Instrument RoundBass() {
  synth::Instrument i;
  i.wave = synth::Wave::Triangle;
  i.octaveMix = 0.5f;
  i.env = synth::Adsr{0.006f, 0.25f, 0.6f, 0.08f};
  i.cutoffHz = 900;
  return i;
}
synth::Instrument PluckBass() {
  synth::Instrument i;
  i.wave = synth::Wave::Saw;
  i.octaveMix = 0.4f;
  i.env = synth::Adsr{0.003f, 0.12f, 0.5f, 0.05f};
  i.cutoffHz = 350;
  i.cutoffEnvHz = 1400;
  return i;
}
synth::Instrument SoftPad(float cutoff) {
  synth::Instrument i;
  i.wave = synth::Wave::Saw;
  i.unison = 3;
  i.detuneCents = 10;
  i.env = synth::Adsr{0.25f, 0.6f, 0.7f, 0.6f};
  i.cutoffHz = cutoff;
  return i;
}
synth::Instrument Keys() {
  synth::Instrument i;
  i.wave = synth::Wave::Triangle;
  i.env = synth::Adsr{0.004f, 0.5f, 0.35f, 0.4f};
  i.cutoffHz = 3000;
  return i;
}
synth::Instrument Stab() {
  synth::Instrument i;
  i.wave = synth::Wave::Square;
  i.pulseWidth = 0.4f;
  i.env = synth::Adsr{0.003f, 0.08f, 0.4f, 0.06f};
  i.cutoffHz = 1800;
  i.cutoffEnvHz = 2000;
  return i;
}
synth::Instrument ArpSynth() {
  synth::Instrument i;
  i.wave = synth::Wave::Saw;
  i.unison = 2;
  i.detuneCents = 7;
  i.env = synth::Adsr{0.002f, 0.1f, 0.3f, 0.12f};
  i.cutoffHz = 1200;
  i.cutoffEnvHz = 2500;
  return i;
}
synth::Instrument Flute() {
  synth::Instrument i;
  i.wave = synth::Wave::Triangle;
  i.env = synth::Adsr{0.03f, 0.2f, 0.75f, 0.2f};
  i.cutoffHz = 4000;
  i.vibratoHz = 5;
  i.vibratoCents = 12;
  return i;
}
synth::Instrument Bell() {
  synth::Instrument i;
  i.wave = synth::Wave::Sine;
  i.octaveMix = 0;
  i.env = synth::Adsr{0.003f, 0.6f, 0.2f, 0.7f};
  i.cutoffHz = 6000;
  return i;
}
synth::Instrument PulseLead(float width) {
  synth::Instrument i;
  i.wave = synth::Wave::Square;
  i.pulseWidth = width;
  i.unison = 2;
  i.detuneCents = 6;
  i.env = synth::Adsr{0.008f, 0.15f, 0.7f, 0.12f};
  i.cutoffHz = 2600;
  i.cutoffEnvHz = 1800;
  i.vibratoHz = 6;
  i.vibratoCents = 8;
  return i;
}

using R = std::vector<std::array<float, 2>>;

Sheet SheetFor(Tune which) {
  switch (which) {
    case Tune::MenuSunday:
      // C major, 90 bpm, I–vi–IV–V: the unhurried garage on a Sunday.
      return {"menu_sunday", 90, {48, kMajor}, {{'A', {0, 5, 3, 4}}, {'B', {3, 4, 2, 5}}}, "AABA",
              BassStyle::Roots, ChordStyle::Pad, DrumStyle::Brushed, false, 11,
              {R{{0, 1.5f}, {1.5f, 0.5f}, {2, 2}}, R{{0, 1}, {1, 1}, {2, 1.5f}, {3.5f, 0.5f}},
               R{{0, 3}, {3, 1}}},
              RoundBass(), SoftPad(1100), Flute(), 0.9f, 0.35f, 0.55f, 0.6f};
    case Tune::MenuPorch:
      // F major with sevenths, 80 bpm, Imaj7–iii7–vi7–IV: evening on the porch.
      return {"menu_porch", 80, {41, kMajor}, {{'A', {0, 2, 5, 3}}, {'B', {1, 4, 0, 3}}}, "ABAB",
              BassStyle::Roots, ChordStyle::Pad, DrumStyle::Sparse, true, 23,
              {R{{0, 1}, {1.5f, 0.5f}, {2, 2}}, R{{0, 2}, {2.5f, 1.5f}}, R{{0.5f, 1}, {2, 1}, {3, 1}}},
              RoundBass(), Keys(), Bell(), 0.9f, 0.3f, 0.6f, 0.5f};
    case Tune::LevelHillClimb:
      // G major, 128 bpm, I–V–vi–IV with four-on-the-floor: open road and blue sky.
      return {"level_hill_climb", 128, {43, kMajor}, {{'A', {0, 4, 5, 3}}, {'B', {3, 0, 4, 5}}}, "AABAB",
              BassStyle::Pulse, ChordStyle::Offbeats, DrumStyle::FourOnFloor, false, 37,
              {R{{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 0.5f}, {2.5f, 0.5f}, {3, 1}},
               R{{0, 1.5f}, {1.5f, 0.5f}, {2, 0.5f}, {2.5f, 0.5f}, {3, 0.5f}, {3.5f, 0.5f}},
               R{{0, 0.75f}, {0.75f, 0.75f}, {1.5f, 0.5f}, {2, 2}}},
              PluckBass(), Stab(), PulseLead(0.3f), 0.8f, 0.3f, 0.45f, 0.8f};
    case Tune::LevelDustDevil:
      // A dorian, 140 bpm, i–VII–IV–v with a rock beat and octave bass: hot wind, fast sand.
      return {"level_dust_devil", 140, {45, kDorian}, {{'A', {0, 6, 3, 4}}, {'B', {3, 3, 0, 6}}}, "AABAB",
              BassStyle::Octaves, ChordStyle::Offbeats, DrumStyle::Rock, false, 53,
              {R{{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}},
               R{{0, 1}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1.5f}, {3.5f, 0.5f}},
               R{{0, 0.5f}, {0.75f, 0.75f}, {1.5f, 0.5f}, {2, 0.5f}, {2.5f, 1.5f}}},
              PluckBass(), Stab(), PulseLead(0.5f), 0.8f, 0.28f, 0.42f, 0.85f};
    case Tune::LevelLowOrbit:
      // D mixolydian, 118 bpm, I–bVII–IV–I over a 16th arpeggio and a half-time beat: floating
      // over the craters.
      return {"level_low_orbit", 118, {50, kMixolydian}, {{'A', {0, 6, 3, 0}}, {'B', {3, 4, 6, 0}}}, "AABA",
              BassStyle::Roots, ChordStyle::Arpeggio, DrumStyle::HalfTime, false, 71,
              {R{{0, 2}, {2, 1}, {3, 1}}, R{{0, 1}, {1, 1}, {2, 2}}, R{{0, 3.5f}, {3.5f, 0.5f}}},
              PluckBass(), ArpSynth(), Flute(), 0.85f, 0.3f, 0.5f, 0.7f};
  }
  return SheetFor(Tune::MenuSunday);
}

}  // namespace

synth::Song MakeSong(Tune which) { return Build(SheetFor(which)); }

}  // namespace rl::soundbank
