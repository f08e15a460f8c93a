/*
 * Runs the film on a clock of its own and reports how it ended. BuildHouseAdOverlay creates the
 * canvas and its parts and hands the moving ones to the component; Update then advances _elapsed
 * and Animate works out every position from that one value. Time running out, Skip and OnDestroy
 * all lead to Finish, which restores the time scale and gain saved in Awake, removes the canvas
 * and calls _onEnd.
 */
#include "game/ads/house_ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/localization.h"
#include "engine/audio/audio_module.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ridge_builder.h"
#include "engine/ui/ui_builder.h"
#include "game/ads/ad_car_picture.h"
#include "game/vehicle/car_template.h"
#include "game/widgets/widget_style.h"

namespace rl {

using style::Palette;

void HouseAdOverlay::Awake() {
  // The found values are saved before they are changed, since Finish restores from them. A gain of
  // 0.8 is ducked to 0.16 and later set back to 0.8, not computed back.
  _foundTimeScale = Time::timeScale();
  Time::SetTimeScale(0);
  if (AudioModule* audio = AudioModule::Current()) {
    _foundGain = audio->listenerGain();
    audio->SetListenerGain(_foundGain * _duckedGain);
  }
  // BuildHouseAdOverlay assigns the part references only after adding this component, so Animate
  // has to accept missing ones.
  Animate();
}

void HouseAdOverlay::RemapRefs(const RefRemapper& r) {
  r(_countdownLabel);
  r(_skipButton);
  r(_car);
  r(_carRect);
  r(_groundRect);
}

void HouseAdOverlay::Update() {
  if (_finished) return;
  // Unscaled time, because Awake set the time scale to 0 and scaled time would never move the film
  // on.
  _elapsed += Time::unscaledDeltaTime();
  if (_elapsed >= _videoSeconds) {
    Finish(AdShowCompletionState::Completed);
    return;
  }
  Animate();
}

void HouseAdOverlay::Animate() {
  const float left = std::max(0.0f, _videoSeconds - _elapsed);
  // Rounded up, so 14.2 seconds left reads 15 and the count shows 0 only when no time is left.
  if (_countdownLabel) _countdownLabel->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (_skipButton) _skipButton->SetActive(_elapsed >= _skipAfter);
  // The car rolls in from the left, takes a bow in the middle, and bounces over the bumps.
  const float t = _elapsed;
  const float arrive = std::min(1.0f, t / 2.5f);
  // A cubic ease-out: fast at first, settling at 2.5 s. At 1.25 s arrive is 0.5 and ease 0.875,
  // which puts the car at x = -137.5, most of the way from -1100 to 0.
  const float ease = 1 - (1 - arrive) * (1 - arrive) * (1 - arrive);
  // The absolute value keeps the car from sinking below its resting height of -40. The bounce
  // shrinks from at most 18 units at the start to 9 once the car has arrived.
  const float bump = std::abs(std::sin(t * 3.1f)) * 18 * (1 - 0.5f * ease);
  if (_carRect) _carRect->anchoredPosition = {-1100 + 1100 * ease, -40 + bump};
  if (_car) _car->wheelTurn = t * 9;
  // The offset wraps at the 960 units after which the hills repeat. At 3 s the ground has
  // travelled 1260 units and is drawn at -300, the same picture as -1260.
  if (_groundRect) _groundRect->anchoredPosition = {-std::fmod(t * 420, 960.0f), 0};
}

void HouseAdOverlay::Skip() {
  // Tests the same limit that shows the button, so a call from elsewhere cannot end the film early
  // either.
  if (!_finished && _elapsed >= _skipAfter) Finish(AdShowCompletionState::Skipped);
}

void HouseAdOverlay::Finish(AdShowCompletionState state) {
  if (_finished) return;
  // Set before Destroy, because destroying the canvas brings OnDestroy back here; that second call
  // must neither restore again nor report Unknown.
  _finished = true;
  Time::SetTimeScale(_foundTimeScale);
  if (AudioModule* audio = AudioModule::Current()) audio->SetListenerGain(_foundGain);
  GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  Destroy(root);
  // Moved into a local, so the callback is given up by the member and runs after time and sound
  // are back to what they were.
  if (auto onEnd = std::move(_onEnd)) onEnd(state);
}

// Does nothing after a normal end. When the overlay is removed from outside, this is what restarts
// game time and lets the waiting show be closed.
void HouseAdOverlay::OnDestroy() { Finish(AdShowCompletionState::Unknown); }

namespace {

ui::Image& Fill(GameObject& parent, const std::string& name) {
  GameObject& go = ui::CreateUiObject(parent, name);
  ui::RectOf(go).StretchToParent();
  return *go.AddComponent<ui::Image>();
}

// Rolling hills on a strip twice the reference width, scrolled by the film. Both waves repeat
// every quarter of the strip, so a scroll by 960 units joins without a seam.
constexpr ui::RidgeShape kFilmHills{.steps = 96, .base = 0.7f, .amplitude = 0.18f,
                                    .frequency = 8 * kPi, .detail = 0.08f,
                                    .detailFrequency = 24 * kPi, .detailSeedScale = 0};

GameObject& Hills(GameObject& parent, const std::string& name, float height, float seed,
                  Color top, Color bottom) {
  GameObject& go = ui::CreateUiObject(parent, name, {0, 0}, {0, 0}, {3840, height});
  // With anchor and pivot both at the bottom left, x = 0 lines the strip up with the left edge,
  // which the scrolling in Animate relies on.
  ui::RectOf(go).pivot = {0, 0};
  ui::AddRidge(go, kFilmHills, seed, top, bottom);
  return go;
}

}  // namespace

HouseAdOverlay& BuildHouseAdOverlay(const CarTemplate* car, const std::string& title) {
  ui::Canvas& canvas = ui::CreateCanvas("HouseAdCanvas", 20000);
  GameObject& root = *canvas.gameObject();
  DontDestroyOnLoad(&root);
  ui::Image& sky = Fill(root, "Sky");  // takes every touch while the film plays
  sky.gradient = true;
  sky.gradientTop = Color(0.18f, 0.42f, 0.78f, 1);
  sky.gradientBottom = Color(0.98f, 0.72f, 0.45f, 1);

  GameObject& sunGo = ui::CreateUiObject(root, "Sun", {0.78f, 0.62f}, {0, 0}, {260, 260});
  auto* sun = sunGo.AddComponent<ui::Image>();
  sun->shape = ui::ImageShape::Circle;
  sun->gradient = true;
  sun->gradientTop = Color(1, 0.93f, 0.7f, 1);
  sun->gradientBottom = Palette::OrangeTop;
  // Lets touches pass through to the sky behind; the countdown disc does the same.
  sun->raycastTarget = false;

  // The overlay keeps no reference to these hills, so they stand still while the ground scrolls.
  Hills(root, "FarHills", 520, 1.1f, Color(0.36f, 0.55f, 0.42f, 1), Color(0.25f, 0.42f, 0.33f, 1));
  GameObject& ground = Hills(root, "Ground", 330, 2.6f, Color(0.45f, 0.32f, 0.2f, 1),
                             Color(0.3f, 0.2f, 0.12f, 1));

  GameObject& carGo = ui::CreateUiObject(root, "Car", {0.5f, 0.5f}, {0, 0}, {760, 420});
  auto* picture = carGo.AddComponent<AdCarPicture>();
  if (car) picture->SetCar(*car);

  // Wide enough for "New in the garage: <car>" in every language, clear of the countdown.
  ui::Label& caption = style::Title(root, "Title", title, {0.5f, 1}, {0, -110}, {1500, 120}, 64);
  caption.color = Palette::Text;

  // Top right: the seconds left, in a dark disc.
  GameObject& disc = ui::CreateUiObject(root, "Countdown", {1, 1}, {-110, -100}, {120, 120});
  auto* discImage = disc.AddComponent<ui::Image>();
  discImage->shape = ui::ImageShape::Circle;
  discImage->color = Color(0.05f, 0.07f, 0.12f, 0.7f);
  discImage->outlineWidth = 4;
  discImage->outlineColor = Palette::Text;
  discImage->raycastTarget = false;
  // A first text only; Animate replaces it with the real time left.
  ui::Label& seconds = style::Title(disc, "Seconds", "15", {0.5f, 0.5f}, {0, 0}, {110, 90}, 58);

  // Bottom right: skip, once the first seconds have played.
  ui::Button& skip = style::SecondaryButton(root, "AdSkipButton",
                                            Localization::Get().Text("AdSkip"), {1, 0},
                                            {-230, 110}, {340, 120});

  auto* overlay = root.AddComponent<HouseAdOverlay>();
  overlay->_countdownLabel = &seconds;
  overlay->_skipButton = skip.gameObject();
  overlay->_car = picture;
  overlay->_carRect = &ui::RectOf(carGo);
  overlay->_groundRect = &ui::RectOf(ground);
  // The click handler holds a Ref, so a click arriving after the overlay is gone does nothing.
  Ref<HouseAdOverlay> self = overlay;
  skip.onClick.Subscribe([self] {
    if (self) self->Skip();
  });
  // Hidden until Animate finds that _skipAfter seconds have passed.
  skip.gameObject()->SetActive(false);
  return *overlay;
}

}  // namespace rl
