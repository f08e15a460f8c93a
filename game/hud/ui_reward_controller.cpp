/*
 * Shows short banners for cups and stunts, all through ShowBanner: it replaces the slot's text,
 * pops the label from zero to full scale, then schedules its deactivation. The cup methods choose
 * label, tween handle and name; the stunt methods join their lines first and add a sound. Start
 * must run before a cup banner, since it loads the names and hides the slots.
 */
#include "game/hud/ui_reward_controller.h"

#include <string>

#include "engine/assets/localization.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/hud/stunt_text.h"
#include "game/run/stunt_detector.h"
#include "game/shell/sound_manager.h"

namespace rl {

void UIRewardController::RemapRefs(const RefRemapper& r) {
  r(_bronzePointLabel);
  r(_silverPointLabel);
  r(_stuntLabel);
}

void UIRewardController::Start() {
  Localization& texts = Localization::Get();
  // The names are read once, so a language change after Start does not reach them.
  _bronzeCupText = texts.Text("GameplayBronzeCup");
  _silverCupText = texts.Text("GameplaySilverCup");
  _goldCupText = texts.Text("GameplayGoldCup");
  if (_bronzePointLabel) _bronzePointLabel->gameObject()->SetActive(false);
  if (_silverPointLabel) _silverPointLabel->gameObject()->SetActive(false);
  if (_stuntLabel) _stuntLabel->gameObject()->SetActive(false);
}

void UIRewardController::ShowStuntReward(const Stunt& stunt) { ShowStuntRewards({stunt}); }

void UIRewardController::ShowStuntRewards(const std::vector<Stunt>& stunts) {
  // An empty list must leave before the banner and the sound, or a blank label would pop up.
  if (stunts.empty()) return;
  std::string text;
  for (const Stunt& stunt : stunts) text += (text.empty() ? "" : "\n") + StuntText(stunt);
  ShowBanner(_stuntLabel, *_stuntTween, text);
  // One sound per call, however many stunts the banner lists, and even when the label is unset.
  if (_stuntSound) SoundManager::Instance()->PlaySFX(_stuntSound);
}

void UIRewardController::ShowBronzeCupReward(int32_t rewardValue) {
  ShowReward(_bronzePointLabel, *_bronzeCupTween, _bronzeCupText, rewardValue);
}

void UIRewardController::ShowSilverCupReward(int32_t rewardValue) {
  ShowReward(_silverPointLabel, *_silverCupTween, _silverCupText, rewardValue);
}

void UIRewardController::ShowGoldCupReward(int32_t rewardValue) {
  // Gold has no slot of its own: it takes silver's, tween handle included.
  ShowReward(_silverPointLabel, *_silverCupTween, _goldCupText, rewardValue);
}

void UIRewardController::ShowReward(ui::Label* slot, TweenHandle& tween, const std::string& name,
                                    int32_t rewardValue) {
  ShowBanner(slot, tween, name + " +" + std::to_string(rewardValue));
}

void UIRewardController::ShowBanner(ui::Label* slot, TweenHandle& tween, const std::string& text) {
  // Stops the slot's earlier pop first, so that it does not drive the same scale as the new one.
  if (tween) tween.Kill();
  if (!slot) return;
  GameObject* go = slot->gameObject();
  slot->text = text;
  go->SetActive(true);
  go->transform().SetLocalScale({0, 0, 0});
  // The pending hide is never cancelled: a banner that takes the slot while an earlier one's
  // hide is still waiting goes away with that earlier hide.
  tween = Tweens::To(
              go, [go] { return go->transform().localScale(); },
              [go](Vec3 s) { go->transform().SetLocalScale(s); }, Vec3{1, 1, 1}, kPopTime)
              .SetEase(Ease::Linear)
              .OnComplete([go] {
                // The wait begins when the pop ends, so a lone banner is gone about 0.1 + 2 = 2.1
                // seconds after it was shown.
                Tweens::DelayedCall(go, kShowTime, [go] { go->SetActive(false); });
              });
}

}  // namespace rl
