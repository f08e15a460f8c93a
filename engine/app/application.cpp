#include "engine/app/application.h"

#include <chrono>
#include <thread>

#include "engine/app/platform.h"
#include "engine/app/quit_signals.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace rl {

namespace {
Application* g_app = nullptr;
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)), scenes_(world_) {
  g_app = this;
  Time::Reset();
  Platform::SetHeadless(options_.headless);
  if (!options_.dataDir.empty()) Platform::SetDataPath(options_.dataDir);
  // Before any module starts SDL, which leaves a handler it finds in place: a signal that
  // comes while the game is still loading quits at the first frame.
  if (options_.quitOnSignals) QuitSignals::Install();
}

Application::~Application() {
  NotifyQuit();
  // Scenes go before the modules they draw and sound through.
  for (Scene* s : world_.Scenes()) s->DestroyAllObjects();
  world_.FlushDestroyed();
  modules_.clear();
  if (options_.quitOnSignals) QuitSignals::Restore();
  if (g_app == this) g_app = nullptr;
}

Application* Application::Current() { return g_app; }

void Application::NotifyPause(bool paused) {
  for (auto& m : modules_) m->OnApplicationPause(paused);
  world_.BroadcastApplicationPause(paused);
}

void Application::NotifyQuit() {
  if (quit_notified_) return;
  quit_notified_ = true;
  world_.BroadcastApplicationQuit();
}

void Application::Frame(float unscaledDelta) {
  for (auto& m : modules_) m->PollEvents(*this);

  Time::BeginFrame(unscaledDelta);
  world_.RunStarts();

  const double fixed = Time::fixedDeltaTime();
  accumulator_ += Time::deltaTime();
  int steps = 0;
  // The small tolerance keeps a 1/60 s frame at exactly one 1/60 s step despite rounding.
  while (accumulator_ >= fixed - 1e-7 && steps < kMaxFixedStepsPerFrame) {
    Time::BeginFixedStep();
    world_.RunFixedUpdate();
    world_.CollectScenes(frame_scenes_);
    for (Scene* s : frame_scenes_)
      for (auto& sys : s->systems()) sys->FixedStep(static_cast<float>(fixed));
    Time::EndFixedStep();
    world_.Routines().AfterFixedStep();
    world_.RunStarts();
    accumulator_ -= fixed;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame && accumulator_ > fixed) accumulator_ = fixed;
  if (accumulator_ < 0) accumulator_ = 0;
  Time::SetInterpolation(static_cast<float>(accumulator_ / fixed));
  world_.CollectScenes(frame_scenes_);
  for (Scene* s : frame_scenes_)
    for (auto& sys : s->systems()) sys->Interpolate(Time::fixedInterpolation());

  world_.RunStarts();
  world_.RunUpdate();
  world_.Routines().AfterUpdate();
  world_.RunLateUpdate();
  world_.Tweens().Update(Time::deltaTime(), Time::unscaledDeltaTime());
  for (auto& m : modules_) m->AfterUpdate();

  scenes_.Update();

  for (auto& m : modules_) m->Render();

  world_.Routines().EndOfFrame();
  world_.FlushDestroyed();
  for (auto& m : modules_) m->EndFrame();
  ++frames_;
}

int Application::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!quit_) {
    if (options_.maxFrames >= 0 && frames_ >= options_.maxFrames) break;
    if (int signal = QuitSignals::Received()) {
      Log::Info("quitting on signal {}", signal);
      break;
    }
    float dt;
    if (options_.fixedFrameTime > 0) {
      dt = options_.fixedFrameTime;
    } else {
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    // Pace to the target frame rate unless headless (as fast as the machine allows) or the
    // renderer already waits for vsync. A headless frame reads no clock at all.
    const bool paced = !options_.headless && !vsync_;
    const auto frame_start = paced ? Clock::now() : Clock::time_point{};
    Frame(dt);
    int fps = Time::targetFrameRate();
    if (paced && fps > 0 && !vsync_) {
      auto budget = std::chrono::duration<double>(1.0 / fps);
      auto spent = Clock::now() - frame_start;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  NotifyQuit();
  return exit_code_;
}

}  // namespace rl
