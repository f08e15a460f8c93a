/*
 * Builds the canvas that holds the game's popups and the manager that refers to them. Each builder
 * makes a panel with its controller, fills in texts and buttons, and hands the controller the
 * labels it must change later. Button clicks go to the controller through a Ref that is tested
 * first, and KeyboardWorks ties the same buttons to the keys. BuildPopupLayer puts the dimming
 * image and the popups under one canvas and stores them in the manager's fields.
 */
#include "game/widgets/popup_layer.h"

#include "engine/assets/json_read.h"
#include "engine/assets/localization.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/widgets/ui_confirm_car_purchase_popup_controller.h"
#include "game/widgets/ui_confirm_level_purchase_popup_controller.h"
#include "game/widgets/ui_low_money_popup_controller.h"
#include "game/widgets/ui_message_popup_controller.h"
#include "game/widgets/ui_popup_manager.h"
#include "game/widgets/ui_rate_popup_controller.h"
#include "game/shell/scene_loader.h"
#include "game/widgets/widget_style.h"

namespace rl {

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kButtonSize{360, 130};

// Texts are looked up when the layer is built, not when a popup opens.
std::string T(const char* key) { return Localization::Get().Text(key); }

// The popup's own object carries the panel, so the grow and shrink scale everything on it.
template <class Controller>
Controller& PopupShell(GameObject& canvas, const std::string& name, Vec2 size) {
  GameObject& go = ui::CreateUiObject(canvas, name, kCentre, {0, 0}, size);
  style::Panel(go);
  return *go.AddComponent<Controller>();
}

// Takes the action by value so that a lambda can be moved into the subscription.
template <class F>
void OnClick(ui::Button& button, F action) {
  button.onClick.Subscribe(std::move(action));
}

// The keyboard works a popup as its buttons do: Enter presses the primary button, Escape and
// Back the one that dismisses it, Tab and the arrows move between them. Nothing while the
// popup grows or shrinks (its buttons would refuse anyway, and a popup being closed must not
// act again), nor while a scene load runs; and nothing reaches the screen beneath.
void KeyboardWorks(UIPopupController& popup, ui::Button& primary, ui::Button& dismiss) {
  auto* scope = popup.gameObject()->AddComponent<ui::FocusScope>();
  scope->modal = true;
  scope->submit = primary.gameObject();
  scope->cancel = dismiss.gameObject();
  Ref<UIPopupController> self = &popup;
  // Exists is asked before Instance, so with no scene loader the popup counts as not loading and
  // the keys work.
  scope->refusesKeys = [self] {
    return !self || self->Locked || (SceneLoader::Exists() && SceneLoader::Instance()->InProgress());
  };
}

UIConfirmCarPurchasePopupController& CarPopup(GameObject& canvas) {
  auto& popup = PopupShell<UIConfirmCarPurchasePopupController>(canvas, "ConfirmCarPopup", {1000, 560});
  GameObject& go = *popup.gameObject();
  style::Title(go, "Title", T("PopupConfirmCarTitle"), {0.5f, 1}, {0, -80}, {900, 90});
  // Coin then digits, left-aligned from just right of the coin so the two never overlap.
  style::CoinGlyph(go, "Coin", kCentre, {-110, 30}, 76);
  // "0" is only a starting text; the label is handed to the controller below. The coin's right
  // edge is at -110 + 38 = -72 and this box's left edge at 100 - 160 = -60, which leaves 12 units
  // between them.
  auto& price = style::Title(go, "Price", "0", kCentre, {100, 30}, {320, 100}, 80);
  price.color = style::Palette::Gold;
  price.alignment = ui::TextAnchor::MiddleLeft;
  popup._priceLabel = &price;
  // The click handlers outlive this function, so they hold a Ref and test it before each call
  // instead of capturing the local reference.
  Ref<UIConfirmCarPurchasePopupController> self = &popup;
  // Centres at -210 and 210 with buttons 360 wide leave a gap of 60.
  auto& cancel =
      style::SecondaryButton(go, "Cancel", T("PopupCancel"), {0.5f, 0}, {-210, 70}, kButtonSize);
  OnClick(cancel, [self] { if (self) self->Cancel(); });
  auto& buy = style::PrimaryButton(go, "Buy", T("PopupBuy"), {0.5f, 0}, {210, 70}, kButtonSize);
  OnClick(buy, [self] { if (self) self->Confirm(); });
  // The order of arguments matters: Enter buys and Escape cancels.
  KeyboardWorks(popup, buy, cancel);
  return popup;
}

UIConfirmLevelPurchasePopupController& LevelPopup(GameObject& canvas) {
  auto& popup =
      PopupShell<UIConfirmLevelPurchasePopupController>(canvas, "ConfirmLevelPopup", {1000, 560});
  GameObject& go = *popup.gameObject();
  style::Title(go, "Title", T("PopupConfirmLevelTitle"), {0.5f, 1}, {0, -80}, {900, 90});
  style::Body(go, "Text", T("PopupConfirmLevelText"), kCentre, {0, 40}, {820, 140});
  Ref<UIConfirmLevelPurchasePopupController> self = &popup;
  auto& cancel =
      style::SecondaryButton(go, "Cancel", T("PopupCancel"), {0.5f, 0}, {-210, 70}, kButtonSize);
  OnClick(cancel, [self] { if (self) self->Cancel(); });
  auto& unlock =
      style::PrimaryButton(go, "Unlock", T("PopupBuy"), {0.5f, 0}, {210, 70}, kButtonSize);
  OnClick(unlock, [self] { if (self) self->Confirm(); });
  // As in the car popup, Enter takes the purchase and Escape leaves it.
  KeyboardWorks(popup, unlock, cancel);
  return popup;
}

UILowMoneyPopupController& LowMoneyPopup(GameObject& canvas) {
  auto& popup = PopupShell<UILowMoneyPopupController>(canvas, "LowMoneyPopup", {1000, 640});
  GameObject& go = *popup.gameObject();
  style::Title(go, "Title", T("PopupLowMoneyTitle"), {0.5f, 1}, {0, -80}, {900, 90});
  style::CoinGlyph(go, "Coin", kCentre, {0, 75}, 70);
  // Left empty here; the controller gets both the label and the localization key of its text.
  popup._label = &style::Body(go, "Text", "", kCentre, {0, -45}, {840, 130});
  popup._labelLocalizationKey = "PopupLowMoneyText";
  Ref<UILowMoneyPopupController> self = &popup;
  auto& ok = style::PrimaryButton(go, "Ok", T("PopupOk"), {0.5f, 0}, {0, 70}, kButtonSize);
  OnClick(ok, [self] { if (self) self->Cancel(); });
  // The single button is both primary and dismiss, so Enter and Escape do the same thing.
  KeyboardWorks(popup, ok, ok);
  return popup;
}

UIMessagePopupController& MessagePopup(GameObject& canvas) {
  auto& popup = PopupShell<UIMessagePopupController>(canvas, "MessagePopup", {1000, 560});
  GameObject& go = *popup.gameObject();
  // Title and message both start empty, since this popup has no text of its own; the controller
  // receives both labels.
  popup._titleLabel = &style::Title(go, "Title", "", {0.5f, 1}, {0, -80}, {900, 90});
  popup._messageLabel = &style::Body(go, "Text", "", kCentre, {0, 30}, {840, 200});
  Ref<UIMessagePopupController> self = &popup;
  auto& ok = style::PrimaryButton(go, "Ok", T("PopupOk"), {0.5f, 0}, {0, 70}, kButtonSize);
  // Calls Close, where the low money popup's button calls Cancel.
  OnClick(ok, [self] { if (self) self->Close(); });
  KeyboardWorks(popup, ok, ok);
  return popup;
}

UIRatePopupController& RatePopup(GameObject& canvas) {
  auto& popup = PopupShell<UIRatePopupController>(canvas, "RatePopup", {1320, 600});
  GameObject& go = *popup.gameObject();
  style::Title(go, "Title", T("PopupRateTitle"), {0.5f, 1}, {0, -90}, {1100, 90});
  // Five gold stars drawn as polygons: the one picture the prompt needs.
  std::vector<Vec2> star;
  // Ten corners 36 degrees apart, alternating outer and inner radius, in fractions of the image's
  // box. Corner 0 is at 90 degrees with radius 0.5, giving (0.5, 1.0); corner 1 is at 126 degrees
  // with radius 0.21, giving about (0.38, 0.67).
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? 0.5f : 0.21f;
    float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    star.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
  }
  for (int i = 0; i < 5; ++i) {
    // i - 2 centres the row: the stars stand at -220, -110, 0, 110 and 220, and at 96 wide leave
    // 14 between neighbours.
    GameObject& s = ui::CreateUiObject(go, "Star" + std::to_string(i), kCentre,
                                       {static_cast<float>(i - 2) * 110, 60}, {96, 96});
    auto* img = s.AddComponent<ui::Image>();
    img->shape = ui::ImageShape::Polygon;
    img->polygon = star;
    img->color = style::Palette::Gold;
    img->outlineWidth = 3;
    img->outlineColor = style::Palette::GoldDark;
    img->raycastTarget = false;
  }
  style::Body(go, "Text", T("PopupRateText"), kCentre, {0, -50}, {1000, 90});
  // Read once while the layer is built, so a later change to the asset doesn't reach this popup.
  popup._urlAndroid = ConfiguredRateUrl();
  Ref<UIRatePopupController> self = &popup;
  // Three buttons 360 wide, 410 apart, span 1180 units, which the 1320 panel can hold. This one is
  // not passed to KeyboardWorks, so neither Enter nor Escape answers "never".
  OnClick(style::SecondaryButton(go, "Never", T("PopupNever"), {0.5f, 0}, {-410, 70}, kButtonSize),
          [self] { if (self) self->Never(); });
  auto& later =
      style::SecondaryButton(go, "Later", T("PopupLater"), {0.5f, 0}, {0, 70}, kButtonSize);
  OnClick(later, [self] { if (self) self->Later(); });
  auto& rate = style::PrimaryButton(go, "Rate", T("PopupRate"), {0.5f, 0}, {410, 70}, kButtonSize);
  OnClick(rate, [self] { if (self) self->Rate(); });
  // Escape puts the question off, as "Later" does: dismissing is not a refusal for good.
  KeyboardWorks(popup, rate, later);
  return popup;
}

}  // namespace

// Returns an empty string when there is no usable link: a missing asset logs a warning, a refused
// link logs an error, and an absent or empty field passes without a log entry.
std::string ConfiguredRateUrl() {
  if (!Resources::Exists(kLinksAsset)) {
    Log::Warn("no {} asset: the rate popup has no link", kLinksAsset);
    return "";
  }
  auto doc = Resources::Load(kLinksAsset);
  JsonContext file(kLinksAsset);
  std::string url = Optional<std::string>(*doc, "RateUrl", std::string(), file);
  // Only a web link may reach the system's opener; anything else would be a command.
  if (!url.empty() && url.rfind("https://", 0) != 0) {
    Log::Error("{}: field \"RateUrl\": expected an https:// link, got \"{}\"; ignored", kLinksAsset,
               url);
    return "";
  }
  return url;
}

UIPopupManager& BuildPopupLayer(int sortingOrder) {
  ui::Canvas& canvas = ui::CreateCanvas("PopupCanvas", sortingOrder);
  GameObject& root = *canvas.gameObject();

  // Made before the popups; a later place among the canvas's children could put the dimming over
  // them.
  GameObject& tiltGo = ui::CreateUiObject(root, "BackgroundTilt");
  ui::RectOf(tiltGo).StretchToParent();
  auto* tilt = tiltGo.AddComponent<ui::Image>();
  tilt->color = Color(0.02f, 0.03f, 0.07f, 0.5f);  // blocks touches to the screen while shown

  // The manager's fields are wired by hand, so a new popup needs a builder above and an assignment
  // here.
  auto& manager = *root.AddComponent<UIPopupManager>();
  manager._backgroundTilt = tilt;
  manager._cofirmCarPurchasePopup = &CarPopup(root);
  manager._cofirmLevelPurchasePopup = &LevelPopup(root);
  manager._lowMoneyPopup = &LowMoneyPopup(root);
  manager._messagePopup = &MessagePopup(root);
  manager._ratePopup = &RatePopup(root);
  // The manager is a component on the canvas object, so the returned reference must not be used
  // after that object is gone.
  return manager;
}

}  // namespace rl
