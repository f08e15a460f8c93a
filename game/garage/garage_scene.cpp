/*
 * Builds the garage in one pass: the showcase world, a canvas with the corner controls, the two
 * right-hand panels, the upgrade row, the settings window, and finally the controllers that
 * receive references to all of it. Small helpers each make one widget and return the component the
 * builder has to wire. The order of the steps matters, because later ones take objects from
 * earlier ones: the lock and the car selector need the showcase's stage, and the keyboard needs
 * the popup layer. Click handlers hold a Ref to their target and test it before the call.
 */
#include "game/garage/garage_scene.h"

#include <algorithm>
#include <string>

#include "engine/app/scene_manager.h"
#include "engine/assets/localization.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/currency_info.h"
#include "game/garage/garage_art.h"
#include "game/garage/garage_keyboard.h"
#include "game/garage/garage_settings_window.h"
#include "game/garage/showcase_art.h"
#include "game/garage/showcase_stage.h"
#include "game/garage/ui_car_panel_controller.h"
#include "game/garage/ui_car_selector.h"
#include "game/garage/ui_currency_balance_controller.h"
#include "game/garage/ui_garage_panel_controller.h"
#include "game/garage/ui_start_button.h"
#include "game/garage/ui_upgrade_button.h"
#include "game/garage/ui_upgrade_panel_controller.h"
#include "game/garage/vector_icon.h"
#include "game/session/run_settings.h"
#include "game/shell/scene_names.h"
#include "game/shell/ui_change_language_button.h"
#include "game/shell/ui_sound_slider_controller.h"
#include "game/widgets/popup_layer.h"
#include "game/widgets/ui_goto_scene_button.h"
#include "game/widgets/ui_popup_manager.h"
#include "game/widgets/ui_simple_button.h"
#include "game/widgets/ui_toggle_switch.h"
#include "game/widgets/widget_style.h"

// Layout on the 1920x1080 reference canvas. Corners hold the controls (back and settings top
// left, the balance top right, the upgrade row bottom left, start bottom right); the car
// stands at a fixed fraction of the screen so a wider phone only spreads the corners apart.
// Nothing that matters comes within 40 units of an edge and every touch target is 120+.
namespace rl {

namespace {

using style::Palette;

constexpr float kMargin = 64;
constexpr float kTop = 56;
// Where the car stands on screen (fractions), shared with the showcase's camera framing.
constexpr Vec2 kCarSpot{0.32f, 0.31f};
// Shared by the car panel and the upgrade panel, which also have the same anchor and position, so
// both occupy exactly the same rectangle.
constexpr Vec2 kPanelSize{680, 600};
constexpr Vec2 kUpgradeButtonSize{170, 200};
// The row's order, left to right.
constexpr UpgradeType kUpgradeKinds[] = {UpgradeType::Engine, UpgradeType::Transmission,
                                         UpgradeType::Suspension, UpgradeType::Wheels,
                                         UpgradeType::Breaks, UpgradeType::Fuel};

// Gives back a plain string, so a label gets the wording of the language that is current while the
// scene is being built.
std::string T(const char* key) { return Localization::Get().Text(key); }

// The pivot is the point of the object that lands on anchor plus position. With anchor and pivot
// both {1, 1}, the position {-64, -56} puts the object's top right corner 64 units in from the
// right edge and 56 below the top. The pivot is set separately because CreateUiObject takes none.
GameObject& Place(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                  Vec2 position, Vec2 size) {
  GameObject& go = ui::CreateUiObject(parent, name, anchor, position, size);
  ui::RectOf(go).pivot = pivot;
  return go;
}

// The art functions draw on the object they are given, so a glyph gets a child of its own: the
// button's face stays on the parent, and the glyph can be smaller than the button and nudged off
// its centre.
GameObject& Glyph(GameObject& parent, Vec2 size, Vec2 position = {0, 0}) {
  return ui::CreateUiObject(parent, "Glyph", {0.5f, 0.5f}, position, size);
}

// A slate square with a glyph, pressed through the button base.
template <class B>
B& IconButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position,
              Vec2 size, bool round) {
  GameObject& go = Place(parent, name, anchor, pivot, position, size);
  auto* face = go.AddComponent<ui::Image>();
  face->shape = round ? ui::ImageShape::Circle : ui::ImageShape::RoundedRect;
  face->cornerRadius = 28;
  face->gradient = true;
  face->gradientTop = Palette::Slate.Scaled(1.15f);
  face->gradientBottom = Palette::Slate;
  face->outlineWidth = 4;
  face->outlineColor = Palette::NavyRim;
  face->shadow = true;
  face->shadowOffset = {0, -6};
  face->shadowSoftness = 6;
  go.AddComponent<ui::Button>()->targetGraphic = face;
  return *go.AddComponent<B>();
}

// A gold price line with the coin in front of it; the coin is the label's child so the two
// hide together.
ui::Label& PriceLine(GameObject& parent, const std::string& name, Vec2 position) {
  ui::Label& label = style::Title(parent, name, "", {0.5f, 0}, position, {440, 70}, 46);
  label.color = Palette::Gold;
  label.alignment = ui::TextAnchor::MiddleLeft;
  // With a centred pivot, the callers' {30, 222} puts the middle of this 440-wide label 30 right
  // of the panel's centre, so its text starts at 30 - 220 = -190. The coin hangs to the left of
  // that point, and the shift to the right makes some room for it.
  ui::RectOf(*label.gameObject()).pivot = {0.5f, 0.5f};
  style::CoinGlyph(*label.gameObject(), "Coin", {0, 0.5f}, {-68, 0}, 56);
  return label;
}

// The title, the description under it, both centred in a right-side panel.
void PanelTexts(GameObject& panel, ui::Label*& title, ui::Label*& description) {
  // Both output pointers are set here before anything reads them; the callers declare them without
  // a value, so this call has to come before the labels are handed to a controller.
  title = &style::Title(panel, "Title", "", {0.5f, 1}, {0, -48}, {kPanelSize.x - 160, 84}, 62);
  description =
      &style::Body(panel, "Description", "", {0.5f, 1}, {0, -146}, {kPanelSize.x - 90, 110}, 36);
  // Aligned to the top, so a short description stays close under the title and a longer one grows
  // downwards.
  description->alignment = ui::TextAnchor::UpperCenter;
}

UICarPanelController& CarPanel(GameObject& root) {
  GameObject& go = Place(root, "CarPanel", {1, 0.5f}, {1, 0.5f}, {-kMargin, 50}, kPanelSize);
  style::Panel(go);
  auto* panel = go.AddComponent<UICarPanelController>();
  ui::Label *title, *description;
  PanelTexts(go, title, description);
  panel->_titleLabel = title;
  panel->_descriptionLabel = description;
  panel->_priceLabel = &PriceLine(go, "Price", {30, 222});
  ui::Button& buy = style::PrimaryButton(go, "BuyButton", T("GarageBuy"), {0.5f, 0}, {0, 44},
                                         {380, 124});
  // The styled button is a bare ui::Button; the UISimpleButton added to the same object is what
  // the controller holds.
  panel->_unlockButton = buy.gameObject()->AddComponent<UISimpleButton>();
  return *panel;
}

// The cross has to call the garage's panel controller, which does not exist yet at this point, so
// the button is passed out through `closeOut` and BuildGarageMenu subscribes its handler later.
UIUpgradePanelController& UpgradePanel(GameObject& root, UISimpleButton*& closeOut) {
  GameObject& go = Place(root, "UpgradePanel", {1, 0.5f}, {1, 0.5f}, {-kMargin, 50}, kPanelSize);
  style::Panel(go);
  auto* panel = go.AddComponent<UIUpgradePanelController>();
  ui::Label *title, *description;
  PanelTexts(go, title, description);
  panel->_titleLabel = title;
  panel->_descriptionLabel = description;
  panel->_counterLabel = &style::Title(go, "Counter", "", {0.5f, 0}, {0, 268}, {560, 84}, 70);
  panel->_priceLabel = &PriceLine(go, "Price", {30, 222});
  ui::Button& buy = style::PrimaryButton(go, "UpgradeButton", T("GarageUpgrade"), {0.5f, 0},
                                         {0, 44}, {380, 124});
  panel->_upgradeButton = buy.gameObject()->AddComponent<UISimpleButton>();
  auto& close = IconButton<UISimpleButton>(go, "CloseButton", {1, 1}, {0.5f, 0.5f}, {-70, -70},
                                           {100, 100}, true);
  garage_art::Cross(Glyph(*close.gameObject(), {44, 44}), Palette::Text);
  closeOut = &close;
  return *panel;
}

// `lit` and `unlit` are shared: each button keeps both textures for switching its marks, and no
// button makes its own.
UIUpgradeButton& UpgradeButton(GameObject& row, UpgradeType kind, int marks,
                               const std::shared_ptr<Texture>& lit,
                               const std::shared_ptr<Texture>& unlit) {
  GameObject& go = ui::CreateUiObject(row, "Upgrade" + std::string(UpgradeTypeName(kind)),
                                      {0.5f, 0.5f}, {0, 0}, kUpgradeButtonSize);
  auto* face = go.AddComponent<ui::Image>();
  face->shape = ui::ImageShape::RoundedRect;
  face->cornerRadius = 24;
  face->color = Palette::Slate;
  face->outlineWidth = 4;
  face->outlineColor = Palette::NavyRim;
  face->shadow = true;
  face->shadowOffset = {0, -6};
  face->shadowSoftness = 8;
  go.AddComponent<ui::Button>()->targetGraphic = face;
  auto* button = go.AddComponent<UIUpgradeButton>();
  button->_upgradeType = kind;
  button->_selectedColor = Color(0.93f, 0.46f, 0.06f, 1);
  button->_toggleActive = lit;
  button->_toggleInactive = unlit;
  GameObject& iconBox = Place(go, "IconBox", {0.5f, 1}, {0.5f, 1}, {0, -14}, {84, 84});
  button->_icon = &garage_art::UpgradeIcon(iconBox, kind);

  // The marks, centred as a row; UpdateView hides those a car's list does not use.
  constexpr float kMarkW = 28, kMarkH = 15, kMarkGap = 9;
  // The gaps number one fewer than the marks: four marks take 4 * 28 + 3 * 9 = 139 units. That is
  // the most that fits the 170-wide button, since five would take 176.
  const float width = static_cast<float>(marks) * kMarkW + static_cast<float>(marks - 1) * kMarkGap;
  GameObject& strip = Place(go, "Marks", {0.5f, 0}, {0.5f, 0.5f}, {0, 86}, {width, kMarkH});
  for (int k = 0; k < marks; ++k) {
    // Each mark is placed by its left edge in steps of 28 + 9 = 37. Four marks start at 0, 37, 74
    // and 111, and the last ends at 139, the strip's full width.
    GameObject& mark = Place(strip, "Mark" + std::to_string(k), {0, 0.5f}, {0, 0.5f},
                             {static_cast<float>(k) * (kMarkW + kMarkGap), 0}, {kMarkW, kMarkH});
    auto* image = mark.AddComponent<ui::RawImage>();
    image->texture = unlit;
    // Leaves the touch to the button underneath.
    image->raycastTarget = false;
    // Pushed from left to right, so the index in `_toggles` is the mark's place in the row.
    button->_toggles.push_back(image);
  }
  ui::Label& price = style::Title(go, "Price", "", {0.5f, 0}, {0, 16}, {160, 44}, 31);
  price.color = Palette::Gold;
  button->_priceLabel = &price;
  return *button;
}

// Enough marks on every button for the longest list of any car (level 0 has none).
int MarkCount() {
  // The starting value is a floor: with no cars, or with shorter lists only, each button still
  // gets 5 - 1 = 4 marks. A car without a list for some kind returns null and is skipped.
  size_t longest = 5;
  for (const CarInfo& car : CarsSettings::Instance().CarsInfos)
    for (UpgradeType kind : kUpgradeKinds)
      if (const auto* list = car.GetUpgradeForType(kind)) longest = std::max(longest, list->size());
  // A list of n levels needs n - 1 marks, because level 0 shows none. The floor above keeps the
  // result from reaching zero or below.
  return static_cast<int>(longest) - 1;
}

ui::Slider& VolumeSlider(GameObject& parent, const std::string& name, Vec2 position) {
  GameObject& go = ui::CreateUiObject(parent, name, {0.5f, 0.5f}, position, {560, 84});
  auto* hit = go.AddComponent<ui::Image>();
  hit->color = Color(0, 0, 0, 0);  // the whole row takes the finger, not only the thin track
  GameObject& track = ui::CreateUiObject(go, "Track", {0.5f, 0.5f}, {0, 0}, {520, 26});
  auto* trackImage = track.AddComponent<ui::Image>();
  trackImage->shape = ui::ImageShape::RoundedRect;
  trackImage->cornerRadius = 13;
  trackImage->color = Palette::Night;
  trackImage->outlineWidth = 3;
  trackImage->outlineColor = Palette::NavyRim;
  // Track and fill both ignore touches, so the invisible image of the whole row receives them.
  trackImage->raycastTarget = false;
  GameObject& fill = ui::CreateUiObject(track, "Fill");
  ui::RectOf(fill).StretchToParent();
  auto* fillImage = fill.AddComponent<ui::Image>();
  fillImage->shape = ui::ImageShape::RoundedRect;
  fillImage->cornerRadius = 13;
  fillImage->gradient = true;
  fillImage->gradientTop = Palette::OrangeTop;
  fillImage->gradientBottom = Palette::OrangeBottom;
  fillImage->raycastTarget = false;
  // Anchored to the track's left end. At 64 units tall it stands out 19 above and below the
  // 26-unit track and still fits within the 84-unit row.
  GameObject& handle = ui::CreateUiObject(track, "Handle", {0, 0.5f}, {0, 0}, {64, 64});
  ui::Image& knob = style::Knob(handle);
  knob.shadow = true;
  knob.shadowOffset = {0, -4};
  auto* slider = go.AddComponent<ui::Slider>();
  slider->fillRect = &ui::RectOf(fill);
  slider->handleRect = &ui::RectOf(handle);
  return *slider;
}

GarageSettingsWindow& SettingsWindow(GameObject& root) {
  GameObject& window = ui::CreateUiObject(root, "SettingsWindow");
  ui::RectOf(window).StretchToParent();
  auto* dim = window.AddComponent<ui::Image>();
  dim->color = Color(0.02f, 0.03f, 0.07f, 0.6f);  // takes every touch while open

  GameObject& panel = ui::CreateUiObject(window, "Panel", {0.5f, 0.5f}, {0, 0}, {1040, 920});
  style::Panel(panel);
  style::Title(panel, "Title", T("GarageSettings"), {0.5f, 1}, {0, -78}, {800, 90}, 62);
  struct Row {
    const char* name;
    const char* key;
    SoundType type;
    float y;
  };
  // The rows are 130 units apart, measured from the panel's centre: 215 and 85 here, then -45 and
  // -175 for the two switches below. A new row has to keep to that step or move the others.
  for (const Row& row : {Row{"Music", "GarageMusic", SoundType::Music, 215},
                         Row{"Sound", "GarageSound", SoundType::Sfx, 85}}) {
    GameObject& icon = ui::CreateUiObject(panel, std::string(row.name) + "Icon", {0.5f, 0.5f},
                                          {-430, row.y}, {64, 64});
    if (row.type == SoundType::Music)
      garage_art::Note(icon, Palette::Text);
    else
      garage_art::Speaker(icon, Palette::Text);
    ui::Label& label = style::Title(panel, std::string(row.name) + "Label", T(row.key),
                                    {0.5f, 0.5f}, {-250, row.y}, {260, 70}, 42);
    label.alignment = ui::TextAnchor::MiddleLeft;
    // One controller per row, both on the panel object; they differ only in the slider and the
    // sound type set here.
    auto* controller = panel.AddComponent<UISoundSliderController>();
    controller->_slider = &VolumeSlider(panel, std::string(row.name) + "Slider", {190, row.y});
    controller->_soundType = row.type;
  }
  // Whether a run shows the level's best run beside the player: a switch in the sliders' column.
  GameObject& ghostIcon = ui::CreateUiObject(panel, "GhostIcon", {0.5f, 0.5f}, {-430, -45}, {64, 64});
  garage_art::Ghost(ghostIcon, Palette::Text, Palette::Navy);
  ui::Label& ghostLabel = style::Title(panel, "GhostLabel", T("GarageGhost"), {0.5f, 0.5f},
                                       {-250, -45}, {260, 70}, 42);
  ghostLabel.alignment = ui::TextAnchor::MiddleLeft;
  UIToggleSwitch& ghostSwitch = UIToggleSwitch::Build(panel, "GhostSwitch", {-15, -45});
  // The stored value goes in before the handler is subscribed, so setting up the switch cannot
  // write the setting back. The shake switch below keeps the same order.
  ghostSwitch.SetOn(run_settings::ShowGhost());
  ghostSwitch.OnChanged.Subscribe([](bool on) { run_settings::SetShowGhost(on); });
  // Whether a hard landing shakes the camera, in the same column.
  GameObject& shakeIcon = ui::CreateUiObject(panel, "ShakeIcon", {0.5f, 0.5f}, {-430, -175}, {64, 64});
  garage_art::Shake(shakeIcon, Palette::Text, Palette::Navy);
  ui::Label& shakeLabel = style::Title(panel, "ShakeLabel", T("GarageShake"), {0.5f, 0.5f},
                                       {-250, -175}, {260, 70}, 42);
  shakeLabel.alignment = ui::TextAnchor::MiddleLeft;
  UIToggleSwitch& shakeSwitch = UIToggleSwitch::Build(panel, "ShakeSwitch", {-15, -175});
  shakeSwitch.SetOn(run_settings::CameraShake());
  // Neither switch handler captures anything, as both call free functions, so they need no Ref
  // test like the click handlers.
  shakeSwitch.OnChanged.Subscribe([](bool on) { run_settings::SetCameraShake(on); });
  // The language button lands here; the slot itself draws nothing.
  GameObject& slot =
      Place(panel, GarageSettingsWindow::kLanguageSlot, {0.5f, 0}, {0.5f, 0}, {0, 95}, {440, 140});
  // Laid out like the volume rows above: the caption in their column, the flag where the
  // sliders start.
  garage_art::Globe(ui::CreateUiObject(slot, "LanguageIcon", {0.5f, 0.5f}, {-430, 0}, {64, 64}),
                    Palette::Text);
  // Offsets here count from the slot's centre. The slot is only 440 wide, so the icon at -430 and
  // this label at -250 lie outside its rectangle, but it is centred in the panel and they line up
  // with the columns above. Its middle is 95 + 70 = 165 above the panel's bottom, or -295 from the
  // panel's centre, 120 below the shake row.
  ui::Label& langLabel = style::Title(slot, "LanguageLabel", T("GarageLanguage"), {0.5f, 0.5f},
                                      {-250, 0}, {260, 70}, 42);
  langLabel.alignment = ui::TextAnchor::MiddleLeft;
  // Centred at 20 and 180 wide, the button has its left edge at -70, the same as the slider
  // tracks: 190 - 260 = -70.
  auto& langButton = IconButton<UISimpleButton>(slot, "LanguageButton", {0.5f, 0.5f},
                                                {0.5f, 0.5f}, {20, 0}, {180, 130}, false);
  GameObject& flagGo = Glyph(*langButton.gameObject(), {144, 96});
  auto* flag = flagGo.AddComponent<ui::Image>();
  // The box is 3:2; a flag of other proportions is fitted inside it and not stretched.
  flag->preserveAspect = true;
  flag->raycastTarget = false;
  Ref<UIChangeLanguageButton> language = &AttachLanguageButton(*langButton.gameObject(), *flag);
  langButton.OnClickEvent.Subscribe([language](const PointerEventData&) {
    if (language) language->ChangeNextLanguage();
  });

  // Sits on the canvas root and not on the window it hides, so the component stays on an active
  // object while the window is closed.
  auto* settings = root.AddComponent<GarageSettingsWindow>();
  settings->_window = &window;
  auto& close = IconButton<UISimpleButton>(panel, "CloseButton", {1, 1}, {0.5f, 0.5f}, {-70, -70},
                                           {100, 100}, true);
  // Over the garage while open: the keyboard stays in the window, Escape closes it.
  auto* keys = window.AddComponent<ui::FocusScope>();
  keys->modal = true;
  keys->cancel = close.gameObject();
  garage_art::Cross(Glyph(*close.gameObject(), {44, 44}), Palette::Text);
  Ref<GarageSettingsWindow> self = settings;
  close.OnClickEvent.Subscribe([self](const PointerEventData&) {
    if (self) self->Close();
  });
  // The window has to start inactive: isOpen() reads this flag, and GarageKeyboard would otherwise
  // ignore the arrows and Enter from the start.
  window.SetActive(false);
  return *settings;
}

}  // namespace

void BuildGarageMenu(Scene&) {
  // Comes first because the lock and the car selector below are both tied to the stage it returns.
  const Showcase showcase = BuildShowcase();

  ui::Canvas& canvas = ui::CreateCanvas("GarageCanvas", 0);
  GameObject& root = *canvas.gameObject();
  // Tab and Up/Down move the keyboard's focus over the garage; Left and Right stay the steps
  // between the cars.
  root.AddComponent<ui::FocusScope>()->claimsLeftRight = true;

  // Top left: back to the level selection, and the settings.
  auto& back = IconButton<UIGotoSceneButton>(root, "BackButton", {0, 1}, {0, 1}, {kMargin, -kTop},
                                             {130, 130}, false);
  back.TargetScene = kLevelMenuScene;
  back.UseLoader = true;
  garage_art::BackArrow(Glyph(*back.gameObject(), {70, 64}), Palette::Text);
  // Until the level selection exists there is nowhere to go back to.
  if (!SceneManager::Get().Has(kLevelMenuScene)) back.gameObject()->SetActive(false);
  // Reads the active flag, so it must follow the check above. With the back button shown, that one
  // spans 64 to 194 and the settings button starts at 224, a gap of 30; with it hidden, the
  // settings button moves into the corner at 64.
  const float settingsX = back.gameObject()->activeSelf() ? kMargin + 160 : kMargin;
  auto& settingsButton = IconButton<UISimpleButton>(root, "SettingsButton", {0, 1}, {0, 1},
                                                    {settingsX, -kTop}, {130, 130}, false);
  garage_art::Gear(Glyph(*settingsButton.gameObject(), {74, 74}), Palette::Text);

  // Top right: the balance, and beside it the slot of the rewarded-ad button.
  GameObject& balance = Place(root, "Balance", {1, 1}, {1, 1}, {-kMargin, -kTop}, {380, 110});
  style::Panel(balance).raycastTarget = false;
  style::CoinGlyph(balance, "Coin", {0, 0.5f}, {24, 0}, 68);
  ui::Label& balanceLabel = style::Title(balance, "BalanceLabel", "0", {0, 0.5f}, {108, 0},
                                         {250, 90}, 54);
  // Pivoted at its left edge, so the number starts 108 units in, past the coin, and a larger
  // balance extends to the right.
  ui::RectOf(*balanceLabel.gameObject()).pivot = {0, 0.5f};
  balanceLabel.alignment = ui::TextAnchor::MiddleLeft;
  balanceLabel.color = Palette::Gold;
  auto* display = balance.AddComponent<UICurrencyBalanceController>();
  display->_label = &balanceLabel;
  display->_currency = CurrencyInfo::Find("Coin");
  display->_defaultColor = Palette::Gold;
  // The balance covers 64 to 444 units from the right edge; this slot starts at 64 + 410 = 474,
  // which leaves a gap of 30. Widening the balance means moving the slot too.
  Place(root, kRewardedAdSlot, {1, 1}, {1, 1}, {-kMargin - 410, -kTop}, {400, 110});

  // Over the car: the lock, and the steps to the neighbouring cars.
  GameObject& locker = Place(root, "Locker", kCarSpot, {0.5f, 0.5f}, {0, 240}, {210, 210});
  auto* lockDisc = locker.AddComponent<ui::Image>();
  lockDisc->shape = ui::ImageShape::Circle;
  lockDisc->color = Color(0.05f, 0.07f, 0.12f, 0.55f);
  lockDisc->outlineWidth = 4;
  lockDisc->outlineColor = Color(1, 1, 1, 0.25f);
  lockDisc->raycastTarget = false;
  garage_art::Padlock(Glyph(locker, {124, 140}, {0, 6}));
  // The stage and the panel controller, wired further down, both refer to this one lock object.
  showcase.stage->_locker = &locker;
  // The two steps stand 480 units either side of the car's spot. On a 1920-wide canvas that spot
  // is at 0.32 * 1920 = 614, so this button's left edge is at about 69, just inside the margin,
  // and the next button's right edge at about 1159, some 17 units short of the panels, which begin
  // at 1176.
  auto& previous = IconButton<UISimpleButton>(root, "PreviousButton", kCarSpot, {0.5f, 0.5f},
                                              {-480, 230}, {130, 130}, true);
  garage_art::Chevron(Glyph(*previous.gameObject(), {70, 70}, {-4, 0}), false, Palette::Text);
  auto& next = IconButton<UISimpleButton>(root, "NextButton", kCarSpot, {0.5f, 0.5f}, {480, 230},
                                          {130, 130}, true);
  garage_art::Chevron(Glyph(*next.gameObject(), {70, 70}, {4, 0}), true, Palette::Text);

  // Right: the car's information, or the upgrade panel of one kind.
  UICarPanelController& carPanel = CarPanel(root);
  // UpgradePanel sets this on every call, which is why it is used further down without a null
  // test.
  UISimpleButton* closeUpgrades = nullptr;
  UIUpgradePanelController& upgradePanel = UpgradePanel(root, closeUpgrades);

  // Bottom left: one button per upgrade kind.
  GameObject& category = Place(root, "UpgradeCategoryPanel", {0, 0}, {0, 0}, {kMargin - 20, 36},
                               {1300, kUpgradeButtonSize.y + 10});
  // The group places its children itself, in the order they are created, so the buttons are made
  // at {0, 0} and follow kUpgradeKinds. The strip runs from 44 to 1344 on a 1920-wide canvas; the
  // start button begins at 1456.
  auto* row = category.AddComponent<ui::HorizontalLayoutGroup>();
  row->childAlignment = ui::TextAnchor::MiddleLeft;
  const int marks = MarkCount();
  // Two textures serve the marks of all six buttons.
  const auto lit = garage_art::MarkTexture(true);
  const auto unlit = garage_art::MarkTexture(false);
  std::vector<Ref<UIUpgradeButton>> buttons;
  for (UpgradeType kind : kUpgradeKinds)
    buttons.push_back(&UpgradeButton(category, kind, marks, lit, unlit));

  // Bottom right: start.
  ui::Button& startFace = style::PrimaryButton(root, "StartButton", T("GarageStart"), {1, 0},
                                               {-kMargin, 40}, {400, 150});
  // Moves the reference point to the button's bottom right corner, so {-64, 40} is that corner's
  // distance from the corner of the screen.
  ui::RectOf(*startFace.gameObject()).pivot = {1, 0};
  garage_art::PlayTriangle(
      ui::CreateUiObject(*startFace.gameObject(), "Play", {0, 0.5f}, {62, 0}, {46, 54}),
      Palette::Text);
  auto* start = startFace.gameObject()->AddComponent<UIStartButton>();

  // Built after the other controls under the root, because the window's dimming has to lie over
  // them.
  GarageSettingsWindow& settings = SettingsWindow(root);
  Ref<GarageSettingsWindow> settingsRef = &settings;
  // The Ref lets the handler do nothing if the window is gone by the time of a click, where a raw
  // pointer would dangle.
  settingsButton.OnClickEvent.Subscribe([settingsRef](const PointerEventData&) {
    if (settingsRef) settingsRef->Open();
  });

  // Made last: its start-up drives everything above.
  GameObject& panelGo = *World::Get().CreateObject("GaragePanel");
  auto* selector = panelGo.AddComponent<UICarSelector>();
  // The same showcase object twice: here as the place for the car, and below as the ShowcaseStage
  // component on it.
  selector->_spawnObject = showcase.stage->gameObject();
  selector->_stage = showcase.stage;
  auto* garage = panelGo.AddComponent<UIGaragePanelController>();
  // The controller's start-up works on these objects, so each reference must be filled in before
  // this builder returns. The selector above is made first for the same reason.
  garage->_upgradePanel = &upgradePanel;
  garage->_carPanel = &carPanel;
  garage->_upgradeCategoryPanel = &category;
  garage->_upgradeButtons = buttons;
  garage->_previousButton = previous.gameObject();
  garage->_nextButton = next.gameObject();
  garage->_locker = &locker;
  garage->_carSelector = selector;
  garage->_startButton = start->gameObject();
  Ref<UIGaragePanelController> garageRef = garage;
  // The Left key ends up here as well, since GarageKeyboard clicks this very button; a change to
  // the step therefore covers both taps and keys.
  previous.OnClickEvent.Subscribe([garageRef](const PointerEventData&) {
    if (garageRef) garageRef->PreviousCar();
  });
  next.OnClickEvent.Subscribe([garageRef](const PointerEventData&) {
    if (garageRef) garageRef->NextCar();
  });
  closeUpgrades->OnClickEvent.Subscribe([garageRef](const PointerEventData&) {
    if (garageRef) garageRef->CloseUpgradePanel();
  });

  UIPopupManager& popups = BuildPopupLayer();
  auto* keys = panelGo.AddComponent<GarageKeyboard>();
  keys->_previousButton = &previous;
  keys->_nextButton = &next;
  keys->_startButton = start;
  keys->_backButton = &back;
  keys->_settings = &settings;
  // Without a tilt the keyboard's reference stays empty, and its Update then behaves as if no
  // popup were open.
  if (popups._backgroundTilt) keys->_popupTilt = popups._backgroundTilt->gameObject();
}

void RegisterGarageScene(SceneManager& scenes) {
  // Hands over the function without calling it, so registering builds nothing. The parameter has
  // the same name as the namespace, but a name before :: is looked up only among namespaces and
  // types, so scenes::kGarageMenu still finds the constant.
  scenes.Register(scenes::kGarageMenu, BuildGarageMenu);
}

}  // namespace rl
