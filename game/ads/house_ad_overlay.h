#pragma once
// The house ad on screen: a full-screen overlay playing a short animated film of a car the
// player does not own yet, with a countdown and, after a few seconds, a skip control. While
// it plays game time stands still and the sound is ducked; both go back to what they were
// when it ends. It ends once: played to the end, skipped, or destroyed from outside (then the
// end is unknown).
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/services/video_ad_network.h"

namespace rl {

class GameObject;
struct CarTemplate;
namespace ui {
class Label;
class RectTransform;
}  // namespace ui
class AdCarPicture;

class HouseAdOverlay : public ComponentT<HouseAdOverlay> {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  // Ends the film as skipped; only once the skip control is shown.
  void Skip();
  float elapsed() const { return _elapsed; }
  bool finished() const { return _finished; }

  float _videoSeconds = 15;
  float _skipAfter = 5;
  float _duckedGain = 0.2f;  // fraction of the master gain left while the film plays
  Ref<ui::Label> _countdownLabel;
  Ref<GameObject> _skipButton;
  Ref<AdCarPicture> _car;
  Ref<ui::RectTransform> _carRect;
  Ref<ui::RectTransform> _groundRect;
  std::function<void(AdShowCompletionState)> _onEnd;

 private:
  void Finish(AdShowCompletionState state);
  void Animate();

  float _elapsed = 0;
  bool _finished = false;
  float _foundTimeScale = 1;
  float _foundGain = 1;
};

// Builds the overlay on a canvas of its own above everything (the loader's fade too), kept
// across scene loads while it plays. `title` is the localised caption.
HouseAdOverlay& BuildHouseAdOverlay(const CarTemplate* car, const std::string& title);

}  // namespace rl
