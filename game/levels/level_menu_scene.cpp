/*
 * Builds the level screen's object tree once and wires its components together; nothing here runs
 * per frame. BuildLevelMenuScene makes the canvas and puts the backdrop, heading, carousel, play
 * button and credits under one root, the backdrop first so that the rest lies over it. The
 * carousel gets one inactive card template, whose UILevelView holds references to the parts built
 * here. Its controller is handed to both the play button and the key handler, so they act on the
 * same row of cards. The credits are loaded while their panel is built, and the length of the list
 * sets the roll speed.
 */
#include "game/levels/level_menu_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/assets/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ridge_builder.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "game/levels/credits.h"
#include "game/levels/ui_auto_scroll_controller.h"
#include "game/levels/ui_goto_garage_button.h"
#include "game/levels/ui_level_menu_keys.h"
#include "game/levels/ui_level_scroll_controller.h"
#include "game/levels/ui_level_view.h"
#include "game/widgets/popup_layer.h"
#include "game/widgets/ui_popup_manager.h"
#include "game/widgets/widget_style.h"

namespace rl {

namespace {

using style::Palette;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kCardSize{500, 520};
constexpr Vec2 kPictureSize{460, 259};  // 16:9, as the pictures are drawn
// One step of the row is a card and this gap: 500 + 56 = 556 units.
constexpr float kCardSpacing = 56;
constexpr float kCarouselHeight = 600;

// Gives the text of the moment as a plain string: nothing built from it follows a later change of
// language.
std::string T(const char* key) { return Localization::Get().Text(key); }

// Images made here let touches through, so decoration cannot take a tap or drag meant for what
// lies under it. A caller that needs the touches turns raycastTarget back on, as the credits view
// does.
ui::Image& AddImage(GameObject& go, Color color) {
  auto* img = go.AddComponent<ui::Image>();
  img->color = color;
  img->raycastTarget = false;
  return *img;
}

// The far ranges across the bottom of the background: gentle, low hills.
constexpr ui::RidgeShape kHills{.steps = 64, .base = 0.6f, .amplitude = 0.2f, .frequency = 6.3f,
                                .detail = 0.1f, .detailFrequency = 15.7f, .detailSeedScale = 1.7f,
                                .low = 0.2f, .high = 1};

// The hills are children of the sky, so hiding the background object hides them with it. The near
// range is made last, to stand in front of the far one.
void Background(GameObject& root) {
  GameObject& sky = ui::CreateUiObject(root, kLevelMenuBackground);
  ui::RectOf(sky).StretchToParent();
  auto& img = AddImage(sky, Color::White());
  img.gradient = true;
  img.gradientTop = Color(0.13f, 0.20f, 0.36f, 1);
  img.gradientBottom = Color(0.33f, 0.52f, 0.74f, 1);
  ui::CreateBottomRidge(sky, "FarHills", 470, kHills, 0.4f, Color(0.25f, 0.36f, 0.55f, 1), Color(0.20f, 0.29f, 0.46f, 1));
  ui::CreateBottomRidge(sky, "NearHills", 300, kHills, 2.9f, Color(0.15f, 0.23f, 0.37f, 1), Color(0.10f, 0.15f, 0.26f, 1));
}

// Padlock: a shackle ring behind a rounded body with a keyhole, on a dark disc.
GameObject& Padlock(GameObject& parent) {
  GameObject& lock = ui::CreateUiObject(parent, "Lock", kCentre, {0, 0}, {150, 150});
  auto& disc = AddImage(lock, Color(0.04f, 0.06f, 0.11f, 0.72f));
  disc.shape = ui::ImageShape::Circle;
  disc.outlineWidth = 4;
  disc.outlineColor = Color(1, 1, 1, 0.22f);
  GameObject& shackle = ui::CreateUiObject(lock, "Shackle", kCentre, {0, 18}, {62, 70});
  // The fill is fully transparent, so only the 13 wide outline shows and the circle reads as a
  // ring. The body, made later, covers its lower part.
  auto& ring = AddImage(shackle, Color(0, 0, 0, 0));
  ring.shape = ui::ImageShape::Circle;
  ring.outlineWidth = 13;
  ring.outlineColor = Color(0.86f, 0.88f, 0.92f, 1);
  GameObject& bodyGo = ui::CreateUiObject(lock, "Body", kCentre, {0, -20}, {84, 64});
  auto& body = AddImage(bodyGo, Color::White());
  body.shape = ui::ImageShape::RoundedRect;
  body.cornerRadius = 12;
  body.gradient = true;
  body.gradientTop = Palette::Gold;
  body.gradientBottom = Color(0.93f, 0.63f, 0.12f, 1);
  body.outlineWidth = 3;
  body.outlineColor = Palette::GoldDark;
  GameObject& holeGo = ui::CreateUiObject(bodyGo, "Keyhole", kCentre, {0, 2}, {18, 30});
  auto& hole = AddImage(holeGo, Palette::GoldDark.Scaled(0.6f));
  hole.shape = ui::ImageShape::Polygon;
  // Points are shares of the rectangle with y running up: a slot that narrows from the bottom to y
  // 0.55, then the wider head above it.
  hole.polygon = {{0.2f, 0}, {0.8f, 0}, {0.62f, 0.55f}, {1, 0.8f}, {0.5f, 1}, {0, 0.8f}, {0.38f, 0.55f}};
  return lock;
}

// A cup: bowl with handles, stem and foot, in 0..1 of its rectangle.
ui::Image& Cup(GameObject& parent, const std::string& name, Vec2 position, Color face, Color rim) {
  GameObject& go = ui::CreateUiObject(parent, name, kCentre, position, {66, 72});
  auto& img = AddImage(go, Color::White());
  img.shape = ui::ImageShape::Polygon;
  // Runs from the middle of the foot up the right side, over the rim and down the left. The left
  // side mirrors the right, x against 1 - x (0.80 and 0.20, 0.56 and 0.44), so a changed point
  // needs its partner changed too.
  img.polygon = {{0.5f, 0.0f},  {0.80f, 0.0f},  {0.80f, 0.10f}, {0.60f, 0.17f}, {0.56f, 0.36f},
                 {0.74f, 0.50f}, {0.86f, 0.66f}, {1.0f, 0.70f},  {1.0f, 0.92f},  {0.88f, 0.92f},
                 {0.88f, 1.0f},  {0.12f, 1.0f},  {0.12f, 0.92f}, {0.0f, 0.92f},  {0.0f, 0.70f},
                 {0.14f, 0.66f}, {0.26f, 0.50f}, {0.44f, 0.36f}, {0.40f, 0.17f}, {0.20f, 0.10f},
                 {0.20f, 0.0f}};
  img.gradient = true;
  img.gradientTop = face;
  img.gradientBottom = face.Scaled(0.82f);
  img.outlineWidth = 3;
  img.outlineColor = rim;
  return img;
}

// The card template: the carousel clones it once per level.
UILevelView& CardTemplate(GameObject& parent) {
  GameObject& card = ui::CreateUiObject(parent, "CardTemplate", kCentre, {0, 0}, kCardSize);
  // The card itself must take touches, since the images placed on it with AddImage do not.
  style::Panel(card).raycastTarget = true;
  auto& view = *card.AddComponent<UILevelView>();

  GameObject& frame = ui::CreateUiObject(card, "PictureFrame", {0.5f, 1}, {0, -18},
                                         kPictureSize + Vec2{8, 8});
  auto& rim = AddImage(frame, Palette::NavyRim.Scaled(1.3f));
  rim.shape = ui::ImageShape::RoundedRect;
  rim.cornerRadius = 10;
  GameObject& picture = ui::CreateUiObject(frame, "Picture", kCentre, {0, 0}, kPictureSize);
  // Without a picture the frame still shows a calm sky colour.
  auto& icon = AddImage(picture, Color::White());
  view._iconImage = &icon;
  // Made after the picture so that it lies over it. The view gets the disc, the parent of shackle,
  // body and keyhole, so one switch covers the whole lock.
  view._locker = &Padlock(frame);

  view._titleLabel = &style::Title(card, "Name", "", {0.5f, 1}, {0, -298}, {460, 70}, 52);

  view._resultLabel = &style::Body(card, "Best", "", {0.5f, 0}, {0, 112}, {460, 54}, 38);
  view._resultLabel->wrap = false;
  view._resultLabel->color = Palette::Text;

  GameObject& rewards = ui::CreateUiObject(card, "Rewards", {0.5f, 0}, {0, 28}, {300, 80});
  view._rewardPanel = &rewards;
  const Color slot(1, 1, 1, 0.10f), slotRim(1, 1, 1, 0.18f);
  const Color faces[3] = {Color(0.80f, 0.50f, 0.20f, 1), Color(0.80f, 0.82f, 0.86f, 1), Palette::Gold};
  const char* names[3] = {"Bronze", "Silver", "Gold"};
  // Faint slots go in first and the coloured cups then land exactly on them, at x -90, 0 and 90.
  // Only the cups are handed to the view, in the order bronze, silver, gold; a cup that is hidden
  // leaves its slot showing.
  for (int i = 0; i < 3; ++i) Cup(rewards, std::string(names[i]) + "Slot", {(i - 1) * 90.0f, 0}, slot, slotRim);
  for (int i = 0; i < 3; ++i) {
    auto& cup = Cup(rewards, names[i], {(i - 1) * 90.0f, 0}, faces[i], faces[i].Scaled(0.55f));
    view._rewardObjects.push_back(cup.gameObject());
  }

  // The price: gold digits after a coin, together as one object the card shows or hides.
  GameObject& priceGo = ui::CreateUiObject(card, "Price", {0.5f, 0}, {36, 56}, {240, 80});
  auto& price = *priceGo.AddComponent<ui::Label>();
  price.bold = true;
  price.fontSize = 54;
  price.color = Palette::Gold;
  price.outlineWidth = 2;
  price.outlineColor = Palette::Outline;
  price.alignment = ui::TextAnchor::MiddleLeft;
  // A child of the price label, hung off its left edge, so it appears and disappears with the
  // digits.
  style::CoinGlyph(priceGo, "Coin", {0, 0.5f}, {-76, 0}, 62);
  view._priceLabel = &price;

  // The template stays inactive so that it is never seen as a card itself. Its clones have to be
  // switched on, which the carousel does in its Start.
  card.SetActive(false);
  return view;
}

UILevelScrollController& Carousel(GameObject& root) {
  GameObject& view = ui::CreateUiObject(root, "Carousel");
  auto& rect = ui::RectOf(view);
  rect.anchorMin = {0, 0.5f};
  rect.anchorMax = {1, 0.5f};
  rect.pivot = kCentre;
  rect.sizeDelta = {0, kCarouselHeight};
  rect.anchoredPosition = {0, 60};
  // Invisible, but it takes the touches between the cards so the whole strip drags.
  view.AddComponent<ui::Image>()->color = Color(0, 0, 0, 0);

  GameObject& content = ui::CreateUiObject(view, "Content");
  auto& crect = ui::RectOf(content);
  // Pinned to the left edge at full height, with the pivot on the left too, so the row grows to
  // the right. The width of 0 is only a start: the size fitter sets it from the cards, gaps and
  // padding.
  crect.anchorMin = {0, 0};
  crect.anchorMax = {0, 1};
  crect.pivot = {0, 0.5f};
  crect.sizeDelta = {0, 0};
  crect.anchoredPosition = {0, 0};
  auto* row = content.AddComponent<ui::HorizontalLayoutGroup>();
  row->spacing = kCardSpacing;
  row->childAlignment = ui::TextAnchor::MiddleLeft;
  content.AddComponent<ui::ContentSizeFitter>()->fitWidth = true;

  auto* scroll = view.AddComponent<ui::ScrollView>();
  scroll->content = &crect;
  scroll->horizontal = true;
  scroll->vertical = false;
  // Elastic lets the row be pulled past its ends, so its position can leave 0..1; the controller
  // clamps the card index for that reason.
  scroll->movementType = ui::MovementType::Elastic;
  scroll->inertia = true;
  scroll->clipContent = false;  // the cards run out to the screen's edges

  auto* carousel = view.AddComponent<UILevelScrollController>();
  carousel->_scroll = scroll;
  // The template hangs under the view and not under the content, where the layout group arranges
  // the cards.
  carousel->_levelViewItemPrefab = &CardTemplate(view);
  return *carousel;
}

UIGotoGarageButton& PlayButton(GameObject& root, UILevelScrollController& carousel) {
  ui::Button& face = style::PrimaryButton(root, "PlayButton", T("MenuPlayButton"), {0.5f, 0},
                                          {0, 60}, {460, 140});
  GameObject& go = *face.gameObject();
  auto* play = go.AddComponent<UIGotoGarageButton>();
  play->_scrollController = &carousel;
  // Relies on style::PrimaryButton naming its label child "Caption": a new name there has to be
  // followed here. The button rewrites this label as cards lock and unlock.
  play->_labelText = go.Find("Caption")->GetComponent<ui::Label>();
  play->_labelText->fontSize = 58;
  return *play;
}

void CreditsPanel(GameObject& root) {
  GameObject& panel = ui::CreateUiObject(root, "Credits", {0, 0}, {70, 60}, {640, 190});
  style::Panel(panel).color = Palette::Navy.WithAlpha(0.86f);
  GameObject& viewGo = ui::CreateUiObject(panel, "View");
  ui::RectOf(viewGo).SetInsets(24, 24, 20, 20);
  // Transparent, but it has to receive the pointer over the whole view, gaps between the lines
  // included.
  AddImage(viewGo, Color(0, 0, 0, 0)).raycastTarget = true;

  GameObject& content = ui::CreateUiObject(viewGo, "Content");
  auto& crect = ui::RectOf(content);
  // Hangs from the top edge at the view's full width, so the height set after the last line
  // extends it downwards.
  crect.anchorMin = {0, 1};
  crect.anchorMax = {1, 1};
  crect.pivot = {0.5f, 1};
  crect.anchoredPosition = {0, 0};

  // Blank space before the first line and after the last, so the roll starts and ends clear.
  float y = -40;
  // Adds one line and moves y, which is negative downwards, to the next. The box is 1.4 times the
  // font size high, placed half of that below y, and the step is 1.5 times: the title at size 40
  // starts from y -40, sits at -68 in a 56 high box and leaves y at -100.
  auto line = [&](const std::string& name, const std::string& text, float size, bool bold, Color color) {
    auto& label = style::Body(content, name, text, {0.5f, 1}, {0, y - size * 0.7f}, {592, size * 1.4f}, size);
    label.bold = bold;
    label.wrap = false;
    label.color = color;
    y -= size * 1.5f;
  };
  // If the asset cannot be read the list is empty, and the fixed lines still roll without any
  // library between them.
  const Credits credits = LoadCredits();
  line("Title", T("CreditsTitle"), 40, true, Palette::Gold);
  line("MadeBy", T("CreditsMadeBy"), 30, false, Palette::Text);
  y -= 20;
  line("LibrariesTitle", T("CreditsLibraries"), 31, true, Palette::Text);
  for (size_t i = 0; i < credits.libraries.size(); ++i)
    line("Library" + std::to_string(i), CreditsLine(credits.libraries[i]), 27, false, Palette::TextMuted);
  y -= 20;
  line("Thanks", T("CreditsThanks"), 30, false, Palette::Text);
  crect.sizeDelta = {0, -y + 120};

  auto* scroll = viewGo.AddComponent<ui::ScrollView>();
  scroll->content = &crect;
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->clipContent = true;
  // The speed is in normalised units, so 48 units a second is divided by the distance to travel:
  // content height less the view's 190 - 20 - 20 = 150. With two libraries y ends at -357.5, the
  // content is 477.5 high, the travel 327.5 and the speed about 0.147. The floor of 1 avoids a
  // zero or negative divisor. A new panel height or inset needs the 150 changed as well.
  auto* roll = viewGo.AddComponent<UIAutoScrollController>();
  roll->_scroll = scroll;
  // About a line and a half per second whatever the length of the list.
  roll->_speed = 48.0f / std::max(1.0f, -y + 120 - 150);
}

}  // namespace

void BuildLevelMenuScene(Scene& scene) {
  // Held to the end of the build, because components get their references only after AddComponent
  // has returned. The carousel's Start, for one, gives up when its scroll view or template is not
  // set.
  auto batch = World::Get().DeferActivation();
  ui::Canvas& canvas = ui::CreateCanvas(kLevelMenuCanvas, 0, &scene);
  GameObject& root = *canvas.gameObject();
  // Left and Right step the carousel; Tab and Up/Down move the focus over the screen.
  root.AddComponent<ui::FocusScope>()->claimsLeftRight = true;
  Background(root);
  style::Title(root, "Heading", T("MenuChooseLevel"), {0.5f, 1}, {0, -60}, {1400, 110}, 80);
  UILevelScrollController& carousel = Carousel(root);
  UIGotoGarageButton& play = PlayButton(root, carousel);
  CreditsPanel(root);
  ui::CreateUiObject(root, kLevelMenuAdSlot, {1, 0}, {-70, 60}, {400, 110});
  auto* keys = root.AddComponent<UILevelMenuKeys>();
  keys->_scrollController = &carousel;
  keys->_playButton = &play;
  UIPopupManager& popups = BuildPopupLayer();
  // Without a tilt the reference stays empty, and the keys then work whether or not a popup is
  // open.
  if (popups._backgroundTilt) keys->_popupTilt = popups._backgroundTilt->gameObject();
}

}  // namespace rl
