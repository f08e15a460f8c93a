/*
 * Assembles the run's HUD on one canvas and connects it to the run controller. Each gauge helper
 * creates its objects, adds the controller component, fills that component's references and
 * returns it; BuildRunHud then stores it in the GameplayController. Creation order is drawing
 * order: pedals, gauges, pause button, then the two windows. The pause button therefore exists
 * before the window it opens, and the two are joined at the end.
 */
#include "game/hud/run_hud.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"
#include "game/hud/hud_art.h"
#include "game/hud/run_hud_windows.h"
#include "game/hud/ui_coin_count_controller.h"
#include "game/hud/ui_distance_controller.h"
#include "game/hud/ui_fuel_bar_look.h"
#include "game/hud/ui_fuel_level_controller.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/hud/ui_reward_controller.h"
#include "game/hud/ui_run_pause_control.h"
#include "game/hud/ui_tachometer_controller.h"
#include "game/hud/ui_trip_controller.h"
#include "game/run/gameplay_controller.h"
#include "game/session/input_controller.h"
#include "game/soundbank/soundbank.h"
#include "game/widgets/ui_simple_button.h"
#include "game/widgets/widget_style.h"

// Layout on the 1920x1080 reference canvas. Everything hangs from a corner or an edge centre,
// so a wider phone only spreads the corners apart; nothing that matters comes closer than
// 60 units to an edge (notches, rounded corners), and every touch target is at least 120.
namespace rl {

namespace {

constexpr float kMargin = 64;
// Also the trip bar's scale: a mark at x = 0 is the start and one at x = kTripWidth is the gold
// cup.
constexpr float kTripWidth = 640;
constexpr float kDial = 250;
// The needle at the ends of the scale: down-left at 0, down-right at 8,000.
constexpr float kMinAngle = 135;
// The needle turns 270 degrees clockwise, passing straight up (0) at 4,000. The dial's red zone
// relies on this end being the smaller angle.
constexpr float kMaxAngle = -135;

// A title label whose pivot is chosen apart from its anchor, so `position` can place an edge
// instead of the middle. With pivot {0, 0.5}, x is where the label's left edge lies.
ui::Label& HudLabel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                    Vec2 position, Vec2 size, float fontSize, ui::TextAnchor align) {
  ui::Label& label = style::Title(parent, name, "", anchor, position, size, fontSize);
  ui::RectOf(*label.gameObject()).pivot = pivot;
  label.alignment = align;
  label.outlineWidth = 3;
  return label;
}

// Puts a touch-transparent image on an object that already exists. Panels from style::Panel do not
// pass through here, so the helpers below set raycastTarget on those themselves.
ui::Image& Plain(GameObject& go, ui::ImageShape shape, Color color) {
  auto* img = go.AddComponent<ui::Image>();
  img->shape = shape;
  img->color = color;
  img->raycastTarget = false;
  return *img;
}

UIFuelLevelController& BuildFuel(GameObject& root) {
  // Anchor and pivot are both the top left corner, so the offset is exactly the gap to the
  // screen's edges. Y points up, hence the minus sign.
  GameObject& panel = ui::CreateUiObject(root, "FuelPanel", {0, 1}, {kMargin, -kMargin}, {520, 92});
  ui::RectOf(panel).pivot = {0, 1};
  ui::Image& back = style::Panel(panel);
  back.color.a = 0.8f;
  back.raycastTarget = false;
  back.shadow = false;  // soft shadows are most of a software-drawn HUD frame
  ui::Image& can = hud_art::Jerrycan(panel, "Jerrycan", {0, 0.5f}, {52, 0}, {58, 66});

  GameObject& bar = ui::CreateUiObject(panel, "FuelBar", {0, 0.5f}, {100, 0}, {396, 38});
  ui::RectOf(bar).pivot = {0, 0.5f};
  ui::Image& track = Plain(bar, ui::ImageShape::RoundedRect, Color(0.05f, 0.07f, 0.12f, 0.9f));
  track.cornerRadius = 12;
  GameObject& area = ui::CreateUiObject(bar, "FillArea");
  // The inset keeps a dark rim of the track around the fill: 396 by 38 leaves 386 by 28.
  ui::RectOf(area).SetInsets(5, 5, 5, 5);
  GameObject& fill = ui::CreateUiObject(area, "Fill");
  ui::RectOf(fill).StretchToParent();
  ui::Image& fillImage = Plain(fill, ui::ImageShape::RoundedRect, Color::White());
  fillImage.cornerRadius = 9;
  auto* slider = bar.AddComponent<ui::Slider>();
  // The slider is only a gauge; the player must not be able to drag the fuel level.
  slider->interactable = false;
  slider->fillRect = &ui::RectOf(fill);
  // The range ends at 1, so the value is the filled fraction. The maximum is set first so that the
  // full value fits the range, and the bar starts full.
  slider->SetMaxValue(1);
  slider->SetValue(1);

  auto* look = bar.AddComponent<UIFuelBarLook>();
  look->_slider = slider;
  look->_fill = &fillImage;
  look->_icon = &can;
  // The level controller and the look share this one slider, which is the link between them:
  // neither holds a reference to the other.
  auto* fuel = bar.AddComponent<UIFuelLevelController>();
  fuel->_slider = slider;
  return *fuel;
}

UICoinCountController& BuildCoins(GameObject& root) {
  // The 108 is the fuel panel's height of 92 plus a gap of 16. Change it together with that panel.
  GameObject& row = ui::CreateUiObject(root, "CoinPanel", {0, 1}, {kMargin, -kMargin - 108}, {300, 76});
  ui::RectOf(row).pivot = {0, 1};
  ui::Image& back = style::Panel(row);
  back.color.a = 0.8f;
  back.raycastTarget = false;
  back.shadow = false;  // soft shadows are most of a software-drawn HUD frame
  style::CoinGlyph(row, "CoinIcon", {0, 0.5f}, {44, 0}, 52);
  ui::Label& label = HudLabel(row, "CoinLabel", {0, 0.5f}, {0, 0.5f}, {96, 0}, {190, 64}, 48,
                              ui::TextAnchor::MiddleLeft);
  // Gives the counter a value to show before the controller first writes to it.
  label.text = "0";
  label.color = style::Palette::Gold;
  auto* coins = row.AddComponent<UICoinCountController>();
  coins->_coinLabel = &label;
  return *coins;
}

UITripController& BuildTrip(GameObject& root) {
  // The 62 makes room for the cup flags: 76 tall with the foot 16 below the bar's middle, they
  // rise 60 above it.
  GameObject& bar = ui::CreateUiObject(root, "TripBar", {0.5f, 1}, {0, -kMargin - 62}, {kTripWidth, 22});
  ui::Image& track = Plain(bar, ui::ImageShape::RoundedRect, Color(0.05f, 0.07f, 0.12f, 0.75f));
  track.cornerRadius = 11;
  track.outlineWidth = 3;
  track.outlineColor = Color(0.9f, 0.92f, 0.97f, 0.9f);
  auto* trip = bar.AddComponent<UITripController>();
  trip->_cupReachedSound = soundbank::Cup();
  trip->_bronzePoint = &hud_art::CupFlag(bar, "BronzeMark", hud_art::kBronze);
  trip->_silverPoint = &hud_art::CupFlag(bar, "SilverMark", hud_art::kSilver);
  ui::RectTransform& gold = hud_art::CupFlag(bar, "GoldMark", hud_art::kGold);
  // The gold cup marks the end of the bar. The bronze and silver flags stay at x = 0 here, as
  // their places are not known to this function.
  gold.anchoredPosition.x = kTripWidth;
  trip->_goldPoint = &gold;
  // The ghost's mark first, so the player's own pointer covers it where the two meet.
  ui::RectTransform& ghost = hud_art::CarSilhouette(bar, "GhostPointer");
  // The group fades the body and both wheels together, so their colours need no change.
  ghost.gameObject()->AddComponent<ui::CanvasGroup>()->alpha = 0.45f;
  // Hidden at first, so a run without a ghost shows no second car.
  ghost.gameObject()->SetActive(false);
  trip->_ghostPointer = &ghost;
  trip->_pointer = &hud_art::CarSilhouette(bar, "Pointer");
  return *trip;
}

UIRewardController& BuildBanners(GameObject& root) {
  GameObject& holder = ui::CreateUiObject(root, "CupBanners", {0.5f, 1}, {0, -kMargin - 150}, {900, 290});
  ui::RectOf(holder).pivot = {0.5f, 1};
  // Makes one banner slot, with `y` as its top edge below the holder's top. A slot taller than 80
  // aligns its text to the top, so the first line stays in place when a second appears; the others
  // centre their single line.
  auto banner = [&](const char* name, float y, Color color, float width = 860,
                    float height = 80) -> ui::Label& {
    ui::Label& label = HudLabel(holder, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {width, height}, 60,
                                height > 80 ? ui::TextAnchor::UpperCenter : ui::TextAnchor::MiddleCenter);
    label.color = color;
    label.shadowOffset = {0, -4};
    return label;
  };
  auto* rewards = holder.AddComponent<UIRewardController>();
  rewards->_bronzePointLabel = &banner("BronzeBanner", 0, Color(1.0f, 0.72f, 0.45f, 1));
  // Slots of 80 at steps of 90 leave 10 between them, so a cup banner and a stunt banner can show
  // at once without covering each other.
  rewards->_silverPointLabel = &banner("SilverBanner", -90, Color(1.0f, 0.93f, 0.6f, 1));
  // Stunt names run longer than cup names ("Mortal hacia adelante"), so their slot is wider;
  // a landing's flip and air time take two lines, the second below the first.
  rewards->_stuntLabel = &banner("StuntBanner", -180, Color(0.62f, 0.9f, 1.0f, 1), 1200, 160);
  rewards->_stuntSound = soundbank::Stunt();
  return *rewards;
}

// Builds two gauges at once, since the distance label sits right under the dial. The tachometer is
// the return value and the distance controller comes back through `distanceOut`.
UITachometerController& BuildDial(GameObject& root, UIDistanceController*& distanceOut) {
  // The height is 64 + 64 + 125 = 253: the margin, room for the distance label, and half the dial.
  GameObject& dial = ui::CreateUiObject(root, "Tachometer", {0.5f, 0}, {0, kMargin + 64 + kDial / 2},
                                        {kDial, kDial});
  auto* tacho = dial.AddComponent<UITachometerController>();
  // The controller must get the same two angles as the drawn dial, or the needle would point
  // beside the numbers.
  tacho->_minAngle = kMinAngle;
  tacho->_maxAngle = kMaxAngle;
  tacho->_arrow = &hud_art::Dial(dial, kMinAngle, kMaxAngle);

  // A child of the root, not of the dial, so it is placed from the screen's bottom edge.
  ui::Label& distance = HudLabel(root, "DistanceLabel", {0.5f, 0}, {0.5f, 0}, {0, kMargin},
                                 {400, 66}, 54, ui::TextAnchor::MiddleCenter);
  distance.text = "0m";
  auto* dist = distance.gameObject()->AddComponent<UIDistanceController>();
  dist->_distanceLabel = &distance;
  distanceOut = dist;
  return *tacho;
}

UIRunPauseControl& BuildPauseButton(GameObject& root, GameplayController& controller) {
  GameObject& go = ui::CreateUiObject(root, "PauseButton", {1, 1}, {-kMargin, -kMargin}, {132, 132});
  ui::RectOf(go).pivot = {1, 1};
  ui::Image& face = style::Panel(go);
  face.cornerRadius = 30;
  // The glyph's bars ignore touches, so the face has to catch them for the whole 132 by 132 area.
  face.raycastTarget = true;
  face.shadow = false;
  hud_art::PauseGlyph(go);
  // The control sits on the HUD root, while the clickable button sits on its own object. The click
  // handler keeps a plain pointer to the control, which relies on both belonging to the same
  // canvas.
  auto* control = root.AddComponent<UIRunPauseControl>();
  control->_controller = &controller;
  auto* button = go.AddComponent<UISimpleButton>();
  button->OnClickEvent.Subscribe([control](const PointerEventData&) { control->RequestPause(); });
  return *control;
}

}  // namespace

RunHud BuildRunHud(Scene& scene, GameplayController& controller, InputController* input) {
  RunHud hud;
  hud.canvas = &ui::CreateCanvas("RunHud", 10, &scene);
  GameObject& root = *hud.canvas->gameObject();

  // Pedals first: they sit under everything else of the HUD.
  if (!input) input = controller.GetComponent<InputController>();
  // Each pedal's pivot is its own screen corner, so kMargin is the true gap on both sides whatever
  // the pedal's size.
  PedalController& brake = hud_art::Pedal(root, "BrakePedal", {0, 0}, {0, 0}, {kMargin, kMargin},
                                          {220, 250}, false);
  PedalController& gas = hud_art::Pedal(root, "GasPedal", {1, 0}, {1, 0}, {-kMargin, kMargin},
                                        {260, 300}, true);
  // The lookup beside the run controller can also find nothing. The pedals are then still drawn,
  // but no InputController refers to them.
  if (input) {
    input->_breakPedal = &brake;
    input->_gasPedal = &gas;
  }

  controller._uiFuelLevelController = &BuildFuel(root);
  controller._uiCoinCountController = &BuildCoins(root);
  controller._uiTripController = &BuildTrip(root);
  controller._uiRewardController = &BuildBanners(root);
  UIDistanceController* distance = nullptr;
  controller._uiTachometerController = &BuildDial(root, distance);
  controller._uiDistanceController = distance;
  // The control has no window yet; it is set below, before this function returns and a click can
  // arrive.
  UIRunPauseControl& pause = BuildPauseButton(root, controller);

  // The windows come last so they draw over the whole HUD; results over the pause window.
  UIPauseWindowController& pauseWindow = BuildPauseWindow(root);
  // The same window goes to both the pause control and the run controller, so they act on one
  // shared state.
  pause._pauseWindow = &pauseWindow;
  controller._uiPauseWindowController = &pauseWindow;
  controller._resultWindow = &BuildResultWindow(root);

  hud.pauseControl = &pause;
  return hud;
}

}  // namespace rl
