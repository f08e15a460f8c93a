// Notes, drums and the loop renderer of the synthesiser (synth.h). A song is the sum of its
// notes placed on exact samples; a note is rendered once per distinct (voice, pitch, length,
// velocity) and then only mixed, which makes minutes of music cost milliseconds.
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/audio/synth.h"

namespace rl::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kFilterStride = 32;  // cutoff sweeps are recomputed every this many samples
}  // namespace

NoteRender::NoteRender(const Instrument& in, float midi, float seconds, float velocity)
    : in_(in),
      gate_(std::max(0.0f, seconds)),
      hz_(MidiToHz(midi)),
      length_(SecondsToSamples(in.env.Length(gate_)) + 1),
      lp1_(in.cutoffHz),
      lp2_(in.cutoffHz),
      level_(velocity * in.gain),
      out_(static_cast<size_t>(length_), 0.0f) {
  const int voices = std::max(1, in.unison);
  for (int v = 0; v < voices; ++v) {
    osc_.emplace_back(in.wave, in.pulseWidth, 0x1234567u + 977u * static_cast<uint32_t>(v));
    // Spread the copies evenly over ±detune. Their start phases differ only a little: spread
    // evenly round the circle they would cancel the fundamental at note-on.
    float spread = voices == 1 ? 0.0f : (2.0f * v / (voices - 1) - 1.0f) * in.detuneCents;
    ratio_.push_back(std::pow(2.0f, spread / 1200.0f));
    osc_.back().Reset(0.13f * static_cast<float>(v));
  }
}

bool NoteRender::Advance(int64_t samples) {
  const int64_t n = length_;
  const int64_t until = samples >= n - block_ ? n : block_ + std::max<int64_t>(1, samples);
  const int voices = static_cast<int>(osc_.size());
  const float vib_depth = in_.vibratoCents * 0.693147f / 1200.0f;
  const float norm = 1.0f / static_cast<float>(voices);  // copies start nearly in phase
  // Everything the sample loop reads is a local: stores into `out` could otherwise alias the
  // instrument's floats and force a reload of each one on every sample. What carries over to
  // the next call is written back at the end.
  const bool has_vibrato = in_.vibratoHz > 0 && in_.vibratoCents > 0;
  const float hz = hz_, gate = gate_;
  const float vibrato_hz = in_.vibratoHz, octave_mix = in_.octaveMix, level = level_;
  const bool sweep = in_.cutoffEnvHz > 0;
  OnePoleLowPass lp1 = lp1_, lp2 = lp2_;
  Oscillator sub = sub_, vibrato = vibrato_;
  float* dst = out_.data();
  int64_t block = block_;
  for (; block < until; block += kFilterStride) {
    const float t = static_cast<float>(block) / kSampleRate;
    // The envelope is piecewise linear: evaluated per block and interpolated inside it.
    float env = in_.env.Level(t, gate);
    const float env_step =
        (in_.env.Level(t + static_cast<float>(kFilterStride) / kSampleRate, gate) - env) / kFilterStride;
    if (sweep) {
      float fall = std::exp(-t / std::max(0.01f, in_.env.decay));
      lp1.SetCutoff(in_.cutoffHz + in_.cutoffEnvHz * fall);
      lp2.SetCutoff(in_.cutoffHz + in_.cutoffEnvHz * fall);
    }
    const int64_t stop = std::min<int64_t>(n, block + kFilterStride);
    for (int64_t i = block; i < stop; ++i) {
      float f = hz;
      // 2^(c/1200) ≈ 1 + c·ln2/1200 for the few cents a vibrato swings.
      if (has_vibrato) f *= 1.0f + vib_depth * vibrato.Next(vibrato_hz);
      float s = 0;
      for (int v = 0; v < voices; ++v) s += osc_[static_cast<size_t>(v)].Next(f * ratio_[static_cast<size_t>(v)]);
      s *= norm;
      if (octave_mix > 0) s += octave_mix * sub.Next(f * 0.5f);
      s = lp2.Process(lp1.Process(s));
      dst[i] = s * std::max(0.0f, env) * level;
      env += env_step;
    }
  }
  block_ = block;
  lp1_ = lp1;
  lp2_ = lp2;
  sub_ = sub;
  vibrato_ = vibrato;
  return done();
}

Buffer RenderNote(const Instrument& in, float midi, float seconds, float velocity) {
  NoteRender note(in, midi, seconds, velocity);
  note.Advance(std::numeric_limits<int64_t>::max());
  return std::move(note.samples());
}

Buffer RenderDrum(Drum drum, float velocity) {
  NoiseSource noise(drum == Drum::Snare ? 0xBEEF01u : 0xC0FFEEu);
  auto make = [](float seconds) { return Buffer(static_cast<size_t>(SecondsToSamples(seconds)), 0.0f); };
  Buffer out;
  switch (drum) {
    case Drum::Kick: {
      // A sine that falls from 150 to 48 Hz under a fast decay, plus a tiny noise click.
      out = make(0.45f);
      double phase = 0;
      OnePoleLowPass click(3000);
      for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float hz = 48.0f + 102.0f * std::exp(-t / 0.035f);
        phase += hz / kSampleRate;
        float body = static_cast<float>(std::sin(kTwoPi * phase)) * std::exp(-t / 0.13f);
        float c = click.Process(noise.Next()) * std::exp(-t / 0.004f) * 0.5f;
        out[i] = body + c;
      }
      break;
    }
    case Drum::Snare: {
      out = make(0.28f);
      double phase = 0;
      Biquad hp = Biquad::HighPass(1400, 0.8f);
      Biquad lp = Biquad::LowPass(8000);
      for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        phase += 190.0 / kSampleRate;
        float tone = static_cast<float>(std::sin(kTwoPi * phase)) * std::exp(-t / 0.05f) * 0.6f;
        float rattle = lp.Process(hp.Process(noise.Next())) * std::exp(-t / 0.07f) * 0.8f;
        out[i] = tone + rattle;
      }
      break;
    }
    case Drum::HiHat:
    case Drum::OpenHat: {
      bool open = drum == Drum::OpenHat;
      out = make(open ? 0.32f : 0.07f);
      Biquad hp1 = Biquad::HighPass(7000, 0.7f), hp2 = Biquad::HighPass(7000, 0.7f);
      float tau = open ? 0.09f : 0.018f;
      for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        out[i] = hp2.Process(hp1.Process(noise.Next())) * std::exp(-t / tau) * 0.45f;
      }
      break;
    }
  }
  // Drums decay close to zero; the last few milliseconds go exactly to it.
  FadeEdges(out, 0.0005f, 0.005f);
  for (float& x : out) x *= velocity;
  return out;
}

bool LoopRender::PlacedNote::operator<(const PlacedNote& o) const {
  return std::tie(track, cents, gate) < std::tie(o.track, o.cents, o.gate);
}
bool LoopRender::PlacedNote::SameSound(const PlacedNote& o) const {
  return track == o.track && cents == o.cents && gate == o.gate;
}

LoopRender::LoopRender(Song song)
    : song_(std::move(song)),
      samplesPerBeat_(song_.secondsPerBeat() * kSampleRate),
      out_(static_cast<size_t>(std::max<int64_t>(0, song_.lengthSamples())), 0.0f) {
  if (out_.empty()) {
    stage_ = Stage::Done;
    return;
  }
  // Each distinct note is rendered once, mixed wherever it plays, and let go before the next:
  // a song's worth of rendered notes held at once would cost more than the song itself.
  // Velocity only scales a note, so it is applied when mixing, not part of what is rendered.
  for (size_t ti = 0; ti < song_.tracks.size(); ++ti)
    for (size_t ni = 0; ni < song_.tracks[ti].notes.size(); ++ni) {
      const Note& note = song_.tracks[ti].notes[ni];
      notes_.push_back({ti, static_cast<int>(std::lround(note.midi * 100)),
                        std::llround(note.beats * samplesPerBeat_), ni});
    }
  std::stable_sort(notes_.begin(), notes_.end());
  for (size_t i = 0; i < song_.drums.size(); ++i) {
    const Hit& h = song_.drums[i];
    hits_.push_back({static_cast<int>(h.drum), static_cast<int>(std::lround(h.velocity * 1000)), i});
  }
  std::stable_sort(hits_.begin(), hits_.end(), [](const PlacedHit& a, const PlacedHit& b) {
    return std::tie(a.drum, a.velocity) < std::tie(b.drum, b.velocity);
  });
}

int64_t LoopRender::StepNotes(int64_t samples) {
  if (group_ >= notes_.size()) {
    stage_ = Stage::Drums;
    group_ = mix_ = 0;
    return 0;
  }
  const PlacedNote& first = notes_[group_];
  const Track& tr = song_.tracks[first.track];
  if (!note_) {
    note_ = std::make_unique<NoteRender>(tr.instrument, tr.notes[first.note].midi,
                                         static_cast<float>(first.gate) / kSampleRate, 1.0f);
    mix_ = group_;
  }
  if (!note_->done()) {
    const int64_t before = note_->rendered();
    note_->Advance(samples);
    return note_->rendered() - before;
  }
  if (mix_ < notes_.size() && notes_[mix_].SameSound(first)) {
    const Note& note = tr.notes[notes_[mix_].note];
    MixInto(out_, note_->samples(), std::llround(note.beat * samplesPerBeat_), tr.gain * note.velocity,
            /*wrap=*/true);
    ++mix_;
    return static_cast<int64_t>(note_->samples().size());
  }
  group_ = mix_;
  note_.reset();
  return 0;
}

int64_t LoopRender::StepDrums() {
  if (group_ >= hits_.size()) {
    stage_ = Stage::Mean;
    pos_ = 0;
    return 0;
  }
  if (!drumMade_) {
    const Hit& h = song_.drums[hits_[group_].hit];
    drum_ = RenderDrum(h.drum, h.velocity);
    drumMade_ = true;
    mix_ = group_;
    return static_cast<int64_t>(drum_.size());
  }
  const PlacedHit& first = hits_[group_];
  if (mix_ < hits_.size() && hits_[mix_].drum == first.drum && hits_[mix_].velocity == first.velocity) {
    MixInto(out_, drum_, std::llround(song_.drums[hits_[mix_].hit].beat * samplesPerBeat_), song_.drumGain,
            /*wrap=*/true);
    ++mix_;
    return static_cast<int64_t>(drum_.size());
  }
  group_ = mix_;
  drumMade_ = false;
  return 0;
}

// The passes over the whole mix. Kicks and plucked basses leave a little DC: a loop's DC is
// exactly its mean, so taking the mean away centres the mix, costs one pass and leaves the
// seam alone. Then the loudest sample is brought to the song's peak.
int64_t LoopRender::StepPass(int64_t samples) {
  const size_t n = out_.size();
  const size_t end = pos_ + static_cast<size_t>(std::min<int64_t>(std::max<int64_t>(1, samples),
                                                                  static_cast<int64_t>(n - pos_)));
  float* x = out_.data();
  switch (stage_) {
    case Stage::Mean:
      for (size_t i = pos_; i < end; ++i) sum_ += x[i];
      break;
    case Stage::Centre:
      for (size_t i = pos_; i < end; ++i) x[i] -= mean_;
      break;
    case Stage::Peak:
      for (size_t i = pos_; i < end; ++i) peak_ = std::max(peak_, std::fabs(x[i]));
      break;
    case Stage::Scale:
      for (size_t i = pos_; i < end; ++i) x[i] *= scale_;
      break;
    default:
      break;
  }
  const auto work = static_cast<int64_t>(end - pos_);
  pos_ = end;
  if (pos_ < n) return work;
  pos_ = 0;
  switch (stage_) {
    case Stage::Mean:
      mean_ = static_cast<float>(sum_ / static_cast<double>(n));
      stage_ = Stage::Centre;
      break;
    case Stage::Centre:
      stage_ = Stage::Peak;
      break;
    case Stage::Peak:
      // Silence is left alone.
      if (peak_ > 0) scale_ = song_.peak / peak_;
      stage_ = peak_ > 0 ? Stage::Scale : Stage::Done;
      break;
    default:
      stage_ = Stage::Done;
      break;
  }
  return work;
}

bool LoopRender::Advance(int64_t samples) {
  int64_t left = std::max<int64_t>(1, samples);
  while (left > 0 && stage_ != Stage::Done) {
    switch (stage_) {
      case Stage::Notes:
        left -= StepNotes(left);
        break;
      case Stage::Drums:
        left -= StepDrums();
        break;
      default:
        left -= StepPass(left);
        break;
    }
  }
  return done();
}

Buffer RenderLoop(const Song& song) {
  LoopRender loop(song);
  loop.Advance(std::numeric_limits<int64_t>::max());
  return loop.Take();
}

std::vector<Note> Repeat(const std::vector<Note>& bar, float barBeats, int times, float startBeat) {
  std::vector<Note> out;
  for (int k = 0; k < times; ++k)
    for (Note n : bar) {
      n.beat += startBeat + barBeats * static_cast<float>(k);
      out.push_back(n);
    }
  return out;
}

std::vector<Hit> Repeat(const std::vector<Hit>& bar, float barBeats, int times, float startBeat) {
  std::vector<Hit> out;
  for (int k = 0; k < times; ++k)
    for (Hit h : bar) {
      h.beat += startBeat + barBeats * static_cast<float>(k);
      out.push_back(h);
    }
  return out;
}

}  // namespace rl::synth
