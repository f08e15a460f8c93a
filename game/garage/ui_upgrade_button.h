#pragma once
// One upgrade kind in the garage's row: its drawn icon, a mark per level above level 0 (lit
// for the installed ones) and the price of the next level, or the maximum-level text. A click
// tells the garage panel which kind to open.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/catalogue/upgrade_type.h"
#include "game/widgets/ui_base_button.h"

namespace rl {

class Texture;
class VectorIcon;
namespace ui {
class Image;
class Label;
class RawImage;
}  // namespace ui

class UIUpgradeButton : public ComponentT<UIUpgradeButton, UIBaseButton> {
 public:
  ::rl::UpgradeType UpgradeType() const { return _upgradeType; }

  // Shows `togglesMax` marks, the first `togglesCount` lit, and the price ("$" and the
  // number) or the maximum-level text when the price is 0 or less.
  void UpdateView(int32_t togglesCount, int32_t togglesMax, int32_t price);
  void SetSelected(bool selected);

  void Awake() override;
  void RemapRefs(const RefRemapper& r) override;

  // Hides the base's pointer event of the same name: the panel wants the kind, not the pointer.
  Event<::rl::UpgradeType> OnClickEvent;

  // Set in the scene.
  ::rl::UpgradeType _upgradeType = ::rl::UpgradeType::None;
  std::vector<Ref<ui::RawImage>> _toggles;
  std::shared_ptr<Texture> _toggleActive;
  std::shared_ptr<Texture> _toggleInactive;
  Ref<VectorIcon> _icon;
  Ref<ui::Label> _priceLabel;
  Color _selectedColor = Color::White();

  // Taken from the background image when the button is created.
  Color _normalColor = Color::White();
  Ref<ui::Image> _background;

 protected:
  void OnClick(const PointerEventData& eventData) override;
};

}  // namespace rl
