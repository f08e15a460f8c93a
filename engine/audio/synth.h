#pragma once
// A small synthesiser for the game's sounds and music: oscillators, envelopes, filters,
// mixing and a step sequencer that renders seamless loops. Everything is mono float at
// kSampleRate and deterministic (noise comes from seeded generators), so a clip is the same
// on every boot and tests can pin its figures.
//
// Seamless loops: a loop is rendered at exactly its length and anything that sounds past the
// end (a release tail, a cymbal) is added back at the start, so the last sample flows into
// the first. Stateful filters run over a loop twice (FilterLoop) for the same reason.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace rl::synth {

constexpr int kSampleRate = 44100;
using Buffer = std::vector<float>;

// MIDI note number to Hz (69 = A4 = 440 Hz); fractional notes detune.
float MidiToHz(float midi);
int64_t SecondsToSamples(double seconds);

enum class Wave { Sine, Saw, Square, Triangle, Noise };

// Phase-accumulating oscillator. Saw and square/pulse are band-limited (PolyBLEP), so high
// notes do not alias into a hiss.
// (Next is inline: it runs once per sample per voice, and the note renderer's loop must be
// able to fold it in.)
class Oscillator {
 public:
  explicit Oscillator(Wave wave = Wave::Sine, float pulseWidth = 0.5f, uint32_t seed = 1);
  float Next(float hz) {
    double dt = static_cast<double>(hz) / kSampleRate;
    dt = dt < 0 ? 0 : (dt > 0.5 ? 0.5 : dt);
    double t = phase_;
    float y = 0;
    switch (wave_) {
      case Wave::Sine:
        y = std::sin(static_cast<float>(6.283185307179586 * t));
        break;
      case Wave::Saw:
        y = static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt);
        break;
      case Wave::Square: {
        y = t < pulse_width_ ? 1.0f : -1.0f;
        y += PolyBlep(t, dt);
        double t2 = t - pulse_width_;
        if (t2 < 0) t2 += 1.0;
        y -= PolyBlep(t2, dt);
        break;
      }
      case Wave::Triangle:
        y = static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
        break;
      case Wave::Noise:
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        y = static_cast<float>(noise_) / 2147483648.0f - 1.0f;
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return y;
  }
  void Reset(float phase = 0) { phase_ = phase; }

 private:
  // The two-sample polynomial that smooths a unit jump at phase 0 (PolyBLEP).
  static float PolyBlep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
  }
  Wave wave_;
  float pulse_width_;
  double phase_ = 0;  // 0..1
  uint32_t noise_;
};

// White noise in -1..1 from a xorshift generator.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// Attack, decay to sustain, release after the gate closes; linear segments, all in seconds.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
  // Level at `t` seconds after note-on for a note held for `gate` seconds.
  float Level(float t, float gate) const;
  float Length(float gate) const { return gate + release; }
};

class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(float cutoffHz = 1000.0f) { SetCutoff(cutoffHz); }
  void SetCutoff(float hz);
  float Process(float x) { return state_ += a_ * (x - state_); }

 private:
  float a_ = 1;
  float state_ = 0;
};

// RBJ cookbook biquad, direct form I.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q = 1.0f);
  float Process(float x);
  void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs `filter` (anything with float Process(float)) over a loop twice and keeps the second
// pass: the filter enters the loop with the state its end leaves, so the seam is continuous.
template <class F>
void FilterLoop(Buffer& loop, F& filter) {
  for (float x : loop) (void)filter.Process(x);
  for (float& x : loop) x = filter.Process(x);
}

// Adds src × gain into dst from `offset`. With wrap, what falls past the end continues at the
// start (loops); without, it is cut. A negative offset with wrap starts before the end.
void MixInto(Buffer& dst, const Buffer& src, int64_t offset, float gain = 1.0f, bool wrap = false);
float Peak(const Buffer& b);
float Rms(const Buffer& b);
// Scales so the loudest sample is `peak` (silence is left alone).
void NormalizePeak(Buffer& b, float peak);
// Short linear fades at both ends, for one-shots that must not click on start or end.
void FadeEdges(Buffer& b, float fadeInSeconds, float fadeOutSeconds);

// --- Step sequencer --------------------------------------------------------------------------

// A pitched note: starts at `beat`, held for `beats`, MIDI pitch, velocity 0..1.
struct Note {
  float beat = 0;
  float beats = 1;
  float midi = 60;
  float velocity = 1;
};

enum class Drum { Kick, Snare, HiHat, OpenHat };

struct Hit {
  float beat = 0;
  Drum drum = Drum::Kick;
  float velocity = 1;
};

struct Instrument {
  Wave wave = Wave::Saw;
  float pulseWidth = 0.5f;
  Adsr env;
  float cutoffHz = 4000;       // low-pass on the voice
  float cutoffEnvHz = 0;       // extra cutoff at note-on, falling away over the decay
  int unison = 1;              // detuned copies for width
  float detuneCents = 0;
  float octaveMix = 0;         // level of a sine an octave below (body for bass)
  float vibratoHz = 0;
  float vibratoCents = 0;
  float gain = 1;
};

// One voice of a song: an instrument and the notes it plays over the whole loop.
struct Track {
  Instrument instrument;
  std::vector<Note> notes;
  float gain = 1;
};

struct Song {
  float bpm = 120;
  int beatsPerBar = 4;
  int bars = 16;
  std::vector<Track> tracks;
  std::vector<Hit> drums;
  float drumGain = 1;
  float peak = 0.85f;  // final level of the loudest sample

  double secondsPerBeat() const { return 60.0 / bpm; }
  double lengthSeconds() const { return secondsPerBeat() * beatsPerBar * bars; }
  int64_t lengthSamples() const { return SecondsToSamples(lengthSeconds()); }
};

Buffer RenderNote(const Instrument& instrument, float midi, float seconds, float velocity);
Buffer RenderDrum(Drum drum, float velocity);
// The whole song as an exact loop of lengthSamples(): each note lands on its sample and tails
// wrap to the start. Identical notes and hits are rendered once and reused, so a long song
// costs little more than its distinct notes.
Buffer RenderLoop(const Song& song);

// RenderNote a piece at a time: the same samples, for a caller that must not stall (a page has
// one thread, and a long pad note is milliseconds of it).
class NoteRender {
 public:
  NoteRender(const Instrument& instrument, float midi, float seconds, float velocity);
  // Renders about `samples` more (whole blocks of the filter sweep's stride, at least one);
  // true once the note is whole.
  bool Advance(int64_t samples);
  bool done() const { return block_ >= length_; }
  int64_t rendered() const { return block_ < length_ ? block_ : length_; }
  // The note; whole once done().
  Buffer& samples() { return out_; }

 private:
  Instrument in_;
  float gate_, hz_;
  int64_t length_;
  int64_t block_ = 0;  // the first sample not yet rendered, on a block boundary
  std::vector<Oscillator> osc_;
  std::vector<float> ratio_;
  Oscillator sub_{Wave::Sine};
  Oscillator vibrato_{Wave::Triangle};
  OnePoleLowPass lp1_, lp2_;
  float level_;
  Buffer out_;
};

// RenderLoop a slice at a time, with the same samples whatever the slices. Each Advance does
// about the work of rendering or mixing `samples` samples and returns; a caller with a frame
// to keep on time gives it what the frame can spare and comes back next frame.
class LoopRender {
 public:
  explicit LoopRender(Song song);
  // True once the loop is whole.
  bool Advance(int64_t samples);
  bool done() const { return stage_ == Stage::Done; }
  // The loop, once done() (left empty here).
  Buffer Take() { return std::move(out_); }

 private:
  enum class Stage { Notes, Drums, Mean, Centre, Peak, Scale, Done };
  // Each step does one piece: a block of a note, one mix of it, a chunk of a pass.
  int64_t StepNotes(int64_t samples);
  int64_t StepDrums();
  int64_t StepPass(int64_t samples);

  struct PlacedNote {
    size_t track;
    int cents;
    int64_t gate;
    size_t note;
    bool operator<(const PlacedNote& o) const;  // by sound: track, pitch, length
    bool SameSound(const PlacedNote& o) const;
  };
  struct PlacedHit {
    int drum, velocity;
    size_t hit;
  };

  Song song_;
  double samplesPerBeat_;
  Buffer out_;
  Stage stage_ = Stage::Notes;
  std::vector<PlacedNote> notes_;
  std::vector<PlacedHit> hits_;
  size_t group_ = 0;  // first placement of the sound being rendered and mixed
  size_t mix_ = 0;    // next placement of it to mix
  std::unique_ptr<NoteRender> note_;
  Buffer drum_;
  bool drumMade_ = false;
  size_t pos_ = 0;  // next sample of the pass under way
  double sum_ = 0;
  float mean_ = 0, peak_ = 0, scale_ = 1;
};

// `bar` (notes from beat 0) repeated `times` times every `barBeats`, starting at `startBeat`.
std::vector<Note> Repeat(const std::vector<Note>& bar, float barBeats, int times,
                         float startBeat = 0);
std::vector<Hit> Repeat(const std::vector<Hit>& bar, float barBeats, int times,
                        float startBeat = 0);

}  // namespace rl::synth
