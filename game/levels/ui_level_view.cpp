/*
 * Binds one level to a card and keeps what it shows in step with the inventory. SetLevelInfo
 * stores the level and calls UpdateView, which asks InventoryService about ownership on each
 * redraw and picks the locked or the owned look. A tap goes through OnPointerClick to the carousel
 * or to SelectOrBuy. Buying does not redraw the card directly: the result arrives through the
 * inventory's OnLevelPurchased event, subscribed between OnEnable and OnDisable, and leads to the
 * animated redraw. Methods that need a level do nothing until one is stored.
 */
#include "game/levels/ui_level_view.h"

#include <exception>

#include "engine/assets/localization.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_settings.h"
#include "game/levels/ui_level_scroll_controller.h"
#include "game/session/gameplay_context.h"
#include "game/shell/scene_loader.h"
#include "game/shell/scene_names.h"

namespace rl {

namespace {

void SetScale(GameObject& go, float s) { go.transform().SetLocalScale({s, s, 1}); }

// Scale tween of one part of the card, in game time, linear.
TweenHandle ScaleTo(GameObject& go, float end, float duration, float delay) {
  // The tween runs over later frames, so its callbacks hold a Ref and test it instead of keeping
  // the reference passed in.
  Ref<GameObject> target = &go;
  return Tweens::To(
             &go, [target] { return target ? target->transform().localScale().x : 0.0f; },
             [target](float s) {
               if (target) SetScale(*target, s);
             },
             end, duration)
      .SetDelay(delay)
      .SetEase(Ease::Linear);
}

}  // namespace

void UILevelView::SetLevelInfo(const LevelInfo& level) {
  _levelInfo = level;
  UpdateView(false);
}

int32_t UILevelView::GetOffset() const {
  return static_cast<int32_t>(ui::RectOf(*gameObject()).rect().w * 0.5f);
}

void UILevelView::LoadPicture() {
  ui::Image* icon = _iconImage.get();
  if (!icon || !_levelInfo) return;
  // The id doubles as the picture's file name, so renaming a level's id also means renaming its
  // picture.
  const std::string path = kPicturePath + _levelInfo->Id;
  try {
    icon->texture = Textures::Load(path);
  } catch (const std::exception& e) {
    // A card without its picture still works: the frame's own colour stands in for it.
    Log::Warn("level card: no picture ({})", e.what());
    // A throwing Load leaves the old texture assigned, so without this a card given a new level
    // would keep showing the previous level's picture.
    icon->texture.reset();
  }
}

void UILevelView::UpdateView(bool animated) {
  if (!_levelInfo) return;
  LoadPicture();
  if (_titleLabel) _titleLabel->text = _levelInfo->GetLocalizedName();
  if (_priceLabel) _priceLabel->text = std::to_string(_levelInfo->Price);

  // Takes component refs and switches the objects that own them; _locker and _rewardPanel are
  // already objects and are switched directly.
  auto show = [](const auto& ref, bool shown) {
    if (ref) ref->gameObject()->SetActive(shown);
  };
  if (!InventoryService::Instance()->IsLevelPurchased(_levelInfo->Id)) {
    IsLocked = true;
    show(_resultLabel, false);
    if (_rewardPanel) _rewardPanel->SetActive(false);
    if (_locker) _locker->SetActive(true);
    show(_priceLabel, true);
    UpdateLevelViewColor(_disableColor);
    // The distance and cups set further down belong to parts just hidden, so a locked card skips
    // them.
    return;
  }
  IsLocked = false;
  if (animated) {
    // Visibility is left to the animation here: the lock and price must stay active until they
    // have shrunk away.
    PlayUnlockAnimation();
  } else {
    show(_resultLabel, true);
    if (_rewardPanel) _rewardPanel->SetActive(true);
    if (_locker) _locker->SetActive(false);
    show(_priceLabel, false);
    UpdateLevelViewColor(Color::White());
  }
  // Runs for both owned looks, so the text and cups are filled in the same call that starts the
  // animation. Without a record they keep their earlier state.
  const LevelInfo* record = LevelSettings::Instance().GetLevelInfoById(_levelInfo->Id);
  if (!record) return;
  if (_resultLabel)
    _resultLabel->text = Localization::Get().Text("MenuBest") + ": " +
                         std::to_string(record->ReachedDistance()) + "m";
  SetRewardLevel(record->ReachedCup());
}

void UILevelView::SetRewardLevel(int value) {
  // With value 2 and three objects, indexes 0 and 1 are switched on and 2 off. Zero or less
  // switches all off, and a value above the count needs no clamp.
  for (size_t i = 0; i < _rewardObjects.size(); ++i)
    if (_rewardObjects[i]) _rewardObjects[i]->SetActive(static_cast<int>(i) < value);
}

void UILevelView::UpdateLevelViewColor(Color color) {
  if (_iconImage) _iconImage->color = color;
}

void UILevelView::PlayUnlockAnimation() {
  // All the tweens share this delay and duration, so the parts change together; with the default
  // 0.25 and 0.5 they end 0.75 seconds after the call.
  const float time = _unlockAnimationTime, delay = _unlockAnimationDelay;
  for (GameObject* grow : {_resultLabel ? _resultLabel->gameObject() : nullptr, _rewardPanel.get()}) {
    if (!grow) continue;
    grow->SetActive(true);
    // Set at once, not by the tween, so the part does not show at full size during the delay.
    SetScale(*grow, 0);
    ScaleTo(*grow, 1, time, delay);
  }
  for (GameObject* shrink : {_locker.get(), _priceLabel ? _priceLabel->gameObject() : nullptr}) {
    if (!shrink) continue;
    Ref<GameObject> target = shrink;
    // Switched off only on completion; doing it earlier would hide the shrinking.
    ScaleTo(*shrink, 0, time, delay).OnComplete([target] {
      if (target) target->SetActive(false);
    });
  }
  if (ui::Image* icon = _iconImage.get()) {
    Ref<UILevelView> self = this;
    Ref<ui::Image> image = icon;
    // Starts from the icon's current colour, which is _disableColor on a card last drawn as
    // locked.
    Tweens::To(
        icon, [image] { return image ? image->color : Color::White(); },
        [self](Color c) {
          if (self) self->UpdateLevelViewColor(c);
        },
        Color::White(), time)
        .SetDelay(delay)
        .SetEase(Ease::Linear);
  }
}

void UILevelView::OnLevelPurchased(const std::string& levelId) {
  // The event carries the id of whichever level was bought, so each card has to filter for its
  // own.
  if (_levelInfo && levelId == _levelInfo->Id) UpdateView(true);
}

void UILevelView::OnPointerClick(const ui::PointerEventData&) {
  UILevelScrollController* carousel = _levelsScrollController.get();
  if (!carousel) return;
  if (carousel->FocusedItem() != this) {
    carousel->FocusOnViewItem(this, true);
    return;
  }
  SelectOrBuy();
}

void UILevelView::SelectOrBuy() {
  if (!_levelInfo) return;
  InventoryService& inventory = *InventoryService::Instance();
  if (inventory.IsLevelPurchased(_levelInfo->Id)) {
    // The choice is stored before the scene change is requested, so it is in place when the garage
    // loads.
    GameplayContext::Instance().SetSelectedLevel(*_levelInfo);
    SceneLoader::Instance()->LoadLevel(scenes::kGarageMenu, true);
    return;
  }
  inventory.BuyLevel(_levelInfo->Id);
}

void UILevelView::Start() { _levelsScrollController = GetComponentInParent<UILevelScrollController>(); }

void UILevelView::OnEnable() {
  // Guards the callback with a Ref, so a call that comes after the card is gone does nothing.
  Ref<UILevelView> self = this;
  _purchaseToken.value = InventoryService::Instance()->OnLevelPurchased.Subscribe(
      [self](const std::string& id) {
        if (self) self->OnLevelPurchased(id);
      });
}

void UILevelView::OnDisable() { _purchaseToken.value.Unsubscribe(); }

void UILevelView::RemapRefs(const RefRemapper& r) {
  r(_iconImage);
  r(_resultLabel);
  r(_titleLabel);
  r(_priceLabel);
  r(_locker);
  r(_rewardPanel);
  r(_rewardObjects);
}

}  // namespace rl
