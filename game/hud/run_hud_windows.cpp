#include "game/hud/run_hud_windows.h"

#include "engine/assets/localization.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/widgets/ui_simple_button.h"
#include "game/widgets/widget_style.h"

namespace rl {

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

ui::Image& Backdrop(GameObject& root, float alpha) {
  GameObject& go = ui::CreateUiObject(root, "Backdrop");
  ui::RectOf(go).StretchToParent();
  auto* image = go.AddComponent<ui::Image>();
  image->color = Color(0, 0, 0, alpha);
  image->raycastTarget = true;  // modal: nothing under the window takes a touch
  return *image;
}

GameObject& WindowRoot(GameObject& canvasRoot, const char* name) {
  GameObject& root = ui::CreateUiObject(canvasRoot, name);
  ui::RectOf(root).StretchToParent();
  return root;
}

// Tab and the arrows move between the window's buttons and Enter or Space press the focused
// one; with no focus shown, Enter and Escape keep their run meanings (UIRunPauseControl).
// The pause window takes nothing while it pops up or shrinks away; the result window shows
// at once. Neither is modal for the keys: Escape must still reach the run's own handling.
ui::FocusScope& KeyboardWorks(Component& window) {
  return *window.gameObject()->AddComponent<ui::FocusScope>();
}

// A game button (scene-load gating, click sound) on the style's button face.
template <class Fn>
void Wire(ui::Button& face, Fn action) {
  auto* button = face.gameObject()->AddComponent<UISimpleButton>();
  button->OnClickEvent.Subscribe([action](const PointerEventData&) { action(); });
}

}  // namespace

UIPauseWindowController& BuildPauseWindow(GameObject& canvasRoot) {
  Localization& texts = Localization::Get();
  GameObject& root = WindowRoot(canvasRoot, "PauseWindow");
  auto* window = root.AddComponent<UIPauseWindowController>();
  window->_background = &Backdrop(root, 0);
  Ref<UIPauseWindowController> self = window;
  KeyboardWorks(*window).refusesKeys = [self] { return !self || self->Locked; };

  GameObject& inner = ui::CreateUiObject(root, "Panel", kCentre, {0, 0}, {760, 640});
  style::Panel(inner);
  window->_inner = &inner;
  style::Title(inner, "Title", texts.Text("GameplayPaused"), {0.5f, 1}, {0, -80}, {680, 80}, 64);
  const Vec2 size{520, 124};
  Wire(style::PrimaryButton(inner, "ContinueButton", texts.Text("GameplayContinue"), kCentre,
                            {0, 70}, size),
       [window] { window->Continue(); });
  Wire(style::SecondaryButton(inner, "RestartButton", texts.Text("GameplayRestart"), kCentre,
                              {0, -80}, size),
       [window] { window->Restart(); });
  Wire(style::SecondaryButton(inner, "ExitButton", texts.Text("ResultGarage"), kCentre, {0, -230},
                              size),
       [window] { window->Exit(); });
  root.SetActive(false);
  return *window;
}

UIResultWindowController& BuildResultWindow(GameObject& canvasRoot) {
  Localization& texts = Localization::Get();
  GameObject& root = WindowRoot(canvasRoot, "ResultWindow");
  auto* window = root.AddComponent<UIResultWindowController>();
  Backdrop(root, 0.5f);
  ui::FocusScope& keys = KeyboardWorks(*window);

  GameObject& panel = ui::CreateUiObject(root, "Panel", kCentre, {0, 0}, {960, 680});
  style::Panel(panel);
  window->_titleText =
      &style::Title(panel, "Title", "", {0.5f, 1}, {0, -90}, {880, 90}, 72);
  ui::Label& distance = style::Title(panel, "Distance", "", kCentre, {0, 110}, {880, 70}, 52);
  distance.color = style::Palette::TextMuted;
  window->_distanceText = &distance;
  style::CoinGlyph(panel, "CoinIcon", kCentre, {-70, 0}, 72);
  ui::Label& coins = style::Title(panel, "Coins", "0", kCentre, {-20, 0}, {300, 80}, 64);
  coins.color = style::Palette::Gold;
  coins.alignment = ui::TextAnchor::MiddleLeft;
  window->_coinsText = &coins;
  ui::RectOf(*coins.gameObject()).pivot = {0, 0.5f};
  ui::Label& stunts = style::Title(panel, "Stunts", "", kCentre, {0, -86}, {920, 90}, 25);
  stunts.color = Color(0.62f, 0.9f, 1.0f, 1);
  stunts.wrap = true;
  window->_stuntsText = &stunts;
  Wire(style::SecondaryButton(panel, "GarageButton", texts.Text("ResultGarage"), kCentre,
                              {-220, -200}, {380, 130}),
       [window] { window->ToGarage(); });
  ui::Button& restart = style::PrimaryButton(panel, "RestartButton", texts.Text("GameplayRestart"),
                                             kCentre, {220, -200}, {380, 130});
  Wire(restart, [window] { window->Restart(); });
  keys.first = restart.gameObject();  // the first Tab lands on the primary control, as Enter's
  root.SetActive(false);
  return *window;
}

}  // namespace rl
