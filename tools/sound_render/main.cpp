// Renders every soundbank clip to WAV for listening and for checks with sox, and the engine
// loop at idle, cruise, high and redline pitch through a real AudioSource on the loopback
// device (so what is written is what the game's mixer makes of it). Prints each clip's figures.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/audio/wav_file.h"
#include "engine/core/game_object.h"
#include "game/soundbank/song_slices.h"
#include "game/soundbank/soundbank.h"

namespace {

// Loops report the jump from their last sample to their first; recordings only their largest step.
void Report(const rl::AudioClip& c, bool loop) {
  std::vector<float> s = c.ToFloat();
  // Distance between the two ends that meet when the clip repeats; a clip of fewer than two
  // samples has no seam and gets 0.
  double seam = s.size() > 1 ? std::fabs(s.front() - s.back()) : 0;
  std::vector<float> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  double biggest = steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end());
  double typical = 0;
  // Takes the 99th percentile without a full sort. With 200 steps k is index 198, with a single
  // step it is 0, so k stays inside the vector whenever there is a step. nth_element reorders
  // steps, so they are no longer in time order afterwards.
  if (!steps.empty()) {
    auto k = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), k, steps.end());
    typical = *k;
  }
  fmt::print("{:<22} {:7.2f} s  peak {:.3f}  rms {:.3f}  largest step {:.4f}", c.name(),
             c.length(), rl::synth::Peak(s), rl::synth::Rms(s), biggest);
  // The seam is judged against the clip's own steps: a jump no bigger than the 99% figure is no
  // sharper than movement already in the sound, while one well above it may be heard as a click on
  // each repeat.
  if (loop) fmt::print("  seam jump {:.4f} (99% of steps under {:.4f})", seam, typical);
  fmt::print("\n");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Writes every game sound to WAV files"};
  std::string out = "sound_render_out";
  double seconds = 4.0;
  bool sliced = false;
  cli.add_option("-o,--out", out, "folder for the WAV files")->capture_default_str();
  cli.add_flag("--sliced", sliced,
               "also write the songs as the page makes them, a slice at a time (<name>_sliced.wav), "
               "to compare with the ones made at once");
  cli.add_option("--engine-seconds", seconds, "length of each engine recording")->capture_default_str();
  // Returns from main on --help or a bad option, before any folder or file is made.
  CLI11_PARSE(cli, argc, argv);

  std::filesystem::create_directories(out);
  // Runs before any clip is fetched below, so the time covers the synthesis; the result is in
  // seconds, hence the factor of 1000.
  double took = rl::soundbank::Warm();
  fmt::print("synthesis: {:.0f} ms for the whole soundbank\n", took * 1000);

  std::vector<std::shared_ptr<rl::AudioClip>> clips = {
      rl::soundbank::EngineLoop(), rl::soundbank::Coin(), rl::soundbank::Fuel(),
      rl::soundbank::Cup(), rl::soundbank::Click(), rl::soundbank::Stunt(), rl::soundbank::Thud()};
  for (auto& t : rl::soundbank::MenuTracks()) clips.push_back(t);
  for (auto& t : rl::soundbank::LevelTracks()) clips.push_back(t);
  for (auto& c : clips) {
    rl::WriteWav(*c, out + "/" + c->name() + ".wav");
    // Compares pointers, not samples, to pick out the engine loop. Other clips count as loops by
    // length alone: one of 30 s or more gets a seam figure, a shorter one does not.
    bool loop = c == rl::soundbank::EngineLoop() || c->length() >= 30.0f;
    Report(*c, loop);
  }

  if (sliced) {
    for (auto group : {rl::soundbank::SongGroup::Menu, rl::soundbank::SongGroup::Levels}) {
      rl::soundbank::SongSlices slices(group);
      // Starts at 1 because the call that returns true ends the loop without being counted: false,
      // false, true gives 3.
      int calls = 1;
      // A deadline already past: one piece a call, the finest slicing the page does.
      while (!slices.Advance(rl::soundbank::SongSlices::Clock::now())) ++calls;
      for (auto& c : slices.Take()) rl::WriteWav(*c, out + "/" + c->name() + "_sliced.wav");
      fmt::print("made in {} slices: {}\n", calls, group == rl::soundbank::SongGroup::Menu ? "menu songs" : "level songs");
    }
  }

  rl::AppOptions opts;
  opts.headless = true;
  opts.fixedFrameTime = 1.0f / 60.0f;
  rl::Application app(opts);
  auto* audio = app.AddModule(std::make_unique<rl::AudioModule>(/*headless=*/true));
  // The clips are already on disk here, so this exit loses only the engine recordings.
  if (!audio->isLoopback()) {
    fmt::print(stderr, "no loopback device: cannot record the engine through a source\n");
    return 1;
  }
  app.world().SetActiveScene(&app.world().CreateScene("SoundRender"));
  auto* engine = app.world().CreateObject("Engine")->AddComponent<rl::AudioSource>();
  engine->clip = rl::soundbank::EngineLoop();
  engine->loop = true;
  for (float pitch : {0.8f, 1.0f, 1.4f, 1.9f}) {
    engine->pitch = pitch;
    engine->Play();
    // The same source and capture buffer serve all four pitches, so the previous recording is
    // dropped first.
    audio->ClearCapture();
    audio->SetCaptureEnabled(true);
    // The 60 must match fixedFrameTime: 4 seconds make 240 frames of 1/60 s. Changing one alone
    // would alter the recorded length.
    int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) app.Frame(opts.fixedFrameTime);
    audio->SetCaptureEnabled(false);
    // The pitch in the name keeps one decimal, so pitches such as 1.41 and 1.44 would write to the
    // same file.
    auto rec = rl::AudioClip::FromSamples(fmt::format("engine_pitch_{:.1f}", pitch),
                                          audio->CapturedSamples(), 1, audio->sampleRate());
    rl::WriteWav(*rec, out + "/" + rec->name() + ".wav");
    Report(*rec, false);
  }
  fmt::print("wrote {} files to {}\n", clips.size() + 4, out);
  return 0;
}
