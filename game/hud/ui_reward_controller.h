#pragma once
// The cup banners: "Bronze +100" pops up under the trip bar for two seconds. Silver and gold
// share one slot (and its tween), so a gold banner right after silver takes its place.
// Stunts ("Backflip +50", "Air 2.4 s +20") have a slot of their own below, with a sound; a
// landing's second stunt takes the slot's second line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"

namespace rl {

class AudioClip;
struct Stunt;

namespace ui {
class Label;
}

class UIRewardController : public ComponentT<UIRewardController> {
 public:
  void ShowBronzeCupReward(int32_t rewardValue);
  void ShowSilverCupReward(int32_t rewardValue);
  void ShowGoldCupReward(int32_t rewardValue);
  void ShowStuntReward(const Stunt& stunt);
  // The stunts of one landing (a flip and its air time) in one banner, a line each: shown one
  // after the other in the same slot, the air time would hide the flip in the same frame.
  void ShowStuntRewards(const std::vector<Stunt>& stunts);

  void Start() override;
  void RemapRefs(const RefRemapper& r) override;

  Ref<ui::Label> _bronzePointLabel;
  Ref<ui::Label> _silverPointLabel;
  Ref<ui::Label> _stuntLabel;
  std::shared_ptr<AudioClip> _stuntSound;
  Transient<TweenHandle> _stuntTween;
  Transient<TweenHandle> _bronzeCupTween;
  Transient<TweenHandle> _silverCupTween;
  std::string _bronzeCupText;
  std::string _silverCupText;
  std::string _goldCupText;

  static constexpr float kPopTime = 0.1f;
  static constexpr float kShowTime = 2.0f;

 private:
  void ShowReward(ui::Label* slot, TweenHandle& tween, const std::string& name,
                  int32_t rewardValue);
  void ShowBanner(ui::Label* slot, TweenHandle& tween, const std::string& text);
};

}  // namespace rl
