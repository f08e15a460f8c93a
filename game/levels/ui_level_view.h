#pragma once
// One card of the level carousel: the level's picture, its name, and either its price under a
// lock (not owned) or the best distance with up to three cups (owned). A tap on a card that is
// not focused brings it to the middle; a tap on the focused card buys the level, or selects it
// and goes on to the garage. A level bought while the card shows unlocks with a short
// animation.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"
#include "game/catalogue/level_info.h"

namespace rl {

namespace ui {
class Image;
class Label;
}  // namespace ui
class UILevelScrollController;

class UILevelView : public ComponentT<UILevelView>, public ui::IPointerClickHandler {
 public:
  // Where the level pictures live: this path followed by the level's id.
  static constexpr const char* kPicturePath = "Objects/Levels/";

  const LevelInfo* GetLevelInfo() const { return _levelInfo ? &*_levelInfo : nullptr; }
  // Stores the level and redraws the card without animation.
  void SetLevelInfo(const LevelInfo& level);

  // Half the card's own width, truncated: the carousel pads its row by it.
  int32_t GetOffset() const;
  void UpdateView(bool animated);
  void OnPointerClick(const ui::PointerEventData& eventData) override;
  // What a tap on the focused card does: select an owned level and go to the garage, or buy.
  void SelectOrBuy();
  void OnLevelPurchased(const std::string& levelId);
  void PlayUnlockAnimation();
  void SetRewardLevel(int value);
  void UpdateLevelViewColor(Color color);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  Color _disableColor{0.42f, 0.45f, 0.52f, 1};
  float _unlockAnimationTime = 0.5f;
  float _unlockAnimationDelay = 0.25f;
  Ref<ui::Image> _iconImage;
  Ref<ui::Label> _resultLabel;
  Ref<ui::Label> _titleLabel;
  Ref<ui::Label> _priceLabel;
  Ref<GameObject> _locker;
  Ref<GameObject> _rewardPanel;
  std::vector<Ref<GameObject>> _rewardObjects;

  bool IsLocked = false;

 private:
  void LoadPicture();

  std::optional<LevelInfo> _levelInfo;
  Ref<UILevelScrollController> _levelsScrollController;
  Transient<EventToken> _purchaseToken;
};

}  // namespace rl
