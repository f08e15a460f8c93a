// Notes, drums and the loop renderer of the synthesiser (synth.h). A song is the sum of its
// notes placed on exact samples; a note is rendered once per distinct (voice, pitch, length,
// velocity) and then only mixed, which makes minutes of music cost milliseconds.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/audio/synth.h"

namespace rl::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kFilterStride = 32;  // cutoff sweeps are recomputed every this many samples
}  // namespace

Buffer RenderNote(const Instrument& in, float midi, float seconds, float velocity) {
  const float gate = std::max(0.0f, seconds);
  const int64_t n = SecondsToSamples(in.env.Length(gate)) + 1;
  Buffer out(static_cast<size_t>(n), 0.0f);
  const float hz = MidiToHz(midi);
  const int voices = std::max(1, in.unison);
  std::vector<Oscillator> osc;
  std::vector<float> ratio;
  for (int v = 0; v < voices; ++v) {
    osc.emplace_back(in.wave, in.pulseWidth, 0x1234567u + 977u * static_cast<uint32_t>(v));
    // Spread the copies evenly over ±detune. Their start phases differ only a little: spread
    // evenly round the circle they would cancel the fundamental at note-on.
    float spread = voices == 1 ? 0.0f : (2.0f * v / (voices - 1) - 1.0f) * in.detuneCents;
    ratio.push_back(std::pow(2.0f, spread / 1200.0f));
    osc.back().Reset(0.13f * static_cast<float>(v));
  }
  Oscillator sub(Wave::Sine);
  Oscillator vibrato(Wave::Triangle);
  const float vib_depth = in.vibratoCents * 0.693147f / 1200.0f;
  OnePoleLowPass lp1(in.cutoffHz), lp2(in.cutoffHz);
  const float norm = 1.0f / static_cast<float>(voices);  // copies start nearly in phase
  // Everything the sample loop reads is a local: stores into `out` could otherwise alias the
  // instrument's floats and force a reload of each one on every sample.
  const bool has_vibrato = in.vibratoHz > 0 && in.vibratoCents > 0;
  const float vibrato_hz = in.vibratoHz, octave_mix = in.octaveMix, level = velocity * in.gain;
  const bool sweep = in.cutoffEnvHz > 0;
  float* dst = out.data();
  for (int64_t block = 0; block < n; block += kFilterStride) {
    const float t = static_cast<float>(block) / kSampleRate;
    // The envelope is piecewise linear: evaluated per block and interpolated inside it.
    float env = in.env.Level(t, gate);
    const float env_step =
        (in.env.Level(t + static_cast<float>(kFilterStride) / kSampleRate, gate) - env) / kFilterStride;
    if (sweep) {
      float fall = std::exp(-t / std::max(0.01f, in.env.decay));
      lp1.SetCutoff(in.cutoffHz + in.cutoffEnvHz * fall);
      lp2.SetCutoff(in.cutoffHz + in.cutoffEnvHz * fall);
    }
    const int64_t stop = std::min<int64_t>(n, block + kFilterStride);
    for (int64_t i = block; i < stop; ++i) {
      float f = hz;
      // 2^(c/1200) ≈ 1 + c·ln2/1200 for the few cents a vibrato swings.
      if (has_vibrato) f *= 1.0f + vib_depth * vibrato.Next(vibrato_hz);
      float s = 0;
      for (int v = 0; v < voices; ++v) s += osc[static_cast<size_t>(v)].Next(f * ratio[static_cast<size_t>(v)]);
      s *= norm;
      if (octave_mix > 0) s += octave_mix * sub.Next(f * 0.5f);
      s = lp2.Process(lp1.Process(s));
      dst[i] = s * std::max(0.0f, env) * level;
      env += env_step;
    }
  }
  return out;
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

Buffer RenderLoop(const Song& song) {
  const int64_t n = song.lengthSamples();
  Buffer out(static_cast<size_t>(std::max<int64_t>(0, n)), 0.0f);
  if (n <= 0) return out;
  const double spb = song.secondsPerBeat() * kSampleRate;
  // Each distinct note is rendered once, mixed wherever it plays, and let go before the next:
  // a song's worth of rendered notes held at once would cost more than the song itself.
  struct Placed {
    std::tuple<size_t, int, int64_t> key;
    const Note* note;
  };
  std::vector<Placed> placed;
  for (size_t ti = 0; ti < song.tracks.size(); ++ti) {
    for (const Note& note : song.tracks[ti].notes) {
      // Velocity only scales a note, so it is applied when mixing, not part of the key.
      placed.push_back({std::make_tuple(ti, static_cast<int>(std::lround(note.midi * 100)),
                                        std::llround(note.beats * spb)),
                        &note});
    }
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.key < b.key; });
  for (size_t i = 0; i < placed.size();) {
    const auto& [ti, cents, gate] = placed[i].key;
    const Track& tr = song.tracks[ti];
    const Buffer sound = RenderNote(tr.instrument, placed[i].note->midi,
                                    static_cast<float>(gate) / kSampleRate, 1.0f);
    const auto key = placed[i].key;
    for (; i < placed.size() && placed[i].key == key; ++i) {
      const Note& note = *placed[i].note;
      MixInto(out, sound, std::llround(note.beat * spb), tr.gain * note.velocity, /*wrap=*/true);
    }
  }
  std::vector<std::pair<std::pair<int, int>, const Hit*>> hits;
  for (const Hit& h : song.drums)
    hits.push_back({{static_cast<int>(h.drum), static_cast<int>(std::lround(h.velocity * 1000))}, &h});
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < hits.size();) {
    const Buffer sound = RenderDrum(hits[i].second->drum, hits[i].second->velocity);
    const auto key = hits[i].first;
    for (; i < hits.size() && hits[i].first == key; ++i)
      MixInto(out, sound, std::llround(hits[i].second->beat * spb), song.drumGain, /*wrap=*/true);
  }
  // Kicks and plucked basses leave a little DC. A loop's DC is exactly its mean, so taking
  // the mean away centres the mix, costs one pass and leaves the seam alone.
  double sum = 0;
  for (float x : out) sum += x;
  const float mean = static_cast<float>(sum / static_cast<double>(out.size()));
  for (float& x : out) x -= mean;
  NormalizePeak(out, song.peak);
  return out;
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
