/*
 * Builds a complete menu screen from the UI widgets, renders it without a window and checks chosen
 * pixels of the result. BuildShowcase lays everything out in canvas units around the screen's
 * centre, with Hex, Text and MakeButton as its helpers. The test then scrolls the cards, reads the
 * frame back and samples points worked out from that layout at 2/3 pixel per unit. Moving or
 * resizing a widget can therefore mean changing the sample points too. The frame is also saved as
 * a PNG.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_module.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

// A malformed string fails the test but does not stop it; the colour is still returned and
// building goes on.
Color Hex(const char* h) {
  Color c;
  EXPECT_TRUE(Color::FromHex(h, c)) << h;
  return c;
}

// Position and size are relative to the parent's centre. The new object is returned so that
// callers can adjust its Label, as MakeButton does for the outline.
GameObject& Text(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos,
                 Vec2 size, float fontSize, bool bold, Color color = Color::White()) {
  GameObject& go = CreateUiObject(parent, name, {0.5f, 0.5f}, pos, size);
  auto* l = go.AddComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->bold = bold;
  l->color = color;
  return go;
}

GameObject& MakeButton(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos,
                       bool primary) {
  GameObject& go = CreateUiObject(parent, name, {0.5f, 0.5f}, pos, {360, 120});
  auto* img = go.AddComponent<Image>();
  img->shape = ImageShape::RoundedRect;
  img->cornerRadius = 28;
  img->gradient = true;
  img->gradientTop = primary ? Hex("#FF8A1F") : Hex("#5A6B8A");
  img->gradientBottom = primary ? Hex("#F26A00") : Hex("#4A5B7A");
  img->outlineWidth = 3;
  img->outlineColor = primary ? Hex("#B04A00") : Hex("#2C3850");
  img->shadow = true;
  go.AddComponent<Button>();
  // The caption is a child as large as the button itself and centred on it.
  Text(go, "Text", text, {0, 0}, {360, 120}, 44, true).GetComponent<Label>()->outlineWidth = 2;
  return go;
}

// The garage's kind of screen: a panel with a title, a row of level cards in a scroll view,
// a volume slider and two buttons.
void BuildShowcase() {
  Canvas& canvas = CreateCanvas("Menu");
  GameObject& root = *canvas.gameObject();
  GameObject& bg = CreateUiObject(root, "Backdrop");
  RectOf(bg).StretchToParent();
  auto* sky = bg.AddComponent<Image>();
  sky->gradient = true;
  sky->gradientTop = Hex("#7EC8F0");
  sky->gradientBottom = Hex("#D8F0FF");

  // On screen the panel covers x 140 to 1140 and y 60 to 660, the frame for the sample points in
  // the test.
  GameObject& panel = CreateUiObject(root, "Panel", {0.5f, 0.5f}, {0, 0}, {1500, 900});
  auto* p = panel.AddComponent<Image>();
  p->shape = ImageShape::RoundedRect;
  p->cornerRadius = 24;
  p->color = Hex("#1E2A44");
  p->outlineWidth = 4;
  p->outlineColor = Hex("#33476E");
  p->shadow = true;
  p->shadowOffset = {0, -14};
  p->shadowSoftness = 18;
  Text(panel, "Title", "Choose a level", {0, 370}, {1200, 100}, 64, true);

  // In pixels the view runs from x 180 to 1100 and is centred at y 307, which leaves a 40-pixel
  // strip of bare panel on either side.
  GameObject& scroll = CreateUiObject(panel, "Levels", {0.5f, 0.5f}, {0, 80}, {1380, 400});
  auto* well = scroll.AddComponent<Image>();
  well->shape = ImageShape::RoundedRect;
  well->cornerRadius = 18;
  well->color = Hex("#16203A");
  // The 100 is just a starting width. Five cards of 300, four gaps of 40 and two paddings of 30
  // need 1720 units, 340 more than the view shows.
  GameObject& content = CreateUiObject(scroll, "Content", {0, 0.5f}, {0, 0}, {100, 400});
  RectOf(content).pivot = {0, 0.5f};
  auto* row = content.AddComponent<HorizontalLayoutGroup>();
  row->padding = {30, 30, 30, 30};
  row->spacing = 40;
  row->childAlignment = TextAnchor::MiddleLeft;
  content.AddComponent<ContentSizeFitter>();
  const char* names[] = {"Meadow", "Dunes", "Arctic", "Moon", "Canyon"};
  // Matched to the names by index, so a new card needs an entry in both arrays and a higher loop
  // bound.
  const char* colors[] = {"#5DBB4A", "#E8B04A", "#CFE8F5", "#8A8F99", "#C0623A"};
  for (int i = 0; i < 5; ++i) {
    // The zero position is a placeholder, as the layout group on the content arranges the cards in
    // a row.
    GameObject& card = CreateUiObject(content, names[i], {0.5f, 0.5f}, {0, 0}, {300, 340});
    auto* ci = card.AddComponent<Image>();
    ci->shape = ImageShape::RoundedRect;
    ci->cornerRadius = 20;
    ci->color = Hex("#33476E");
    ci->outlineWidth = 3;
    ci->outlineColor = Hex("#4A5F8A");
    GameObject& pic = CreateUiObject(card, "Picture", {0.5f, 1}, {0, -20}, {260, 200});
    // Hangs the picture from the card's top edge with a gap of 20. It ends 220 units down, and the
    // name below it starts at 250.
    RectOf(pic).pivot = {0.5f, 1};
    auto* pi = pic.AddComponent<Image>();
    pi->shape = ImageShape::RoundedRect;
    pi->cornerRadius = 14;
    pi->gradient = true;
    pi->gradientTop = Hex("#9AD4F5");
    pi->gradientBottom = Hex(colors[i]);
    Text(card, "Name", names[i], {0, -110}, {280, 60}, 40, true);
  }
  auto* view = scroll.AddComponent<ScrollView>();
  view->content = &RectOf(content);

  Text(panel, "VolumeCaption", "Music", {-520, -200}, {200, 60}, 40, false, Hex("#C8D2E6"));
  // The track runs from x 380 to 980 in pixels.
  GameObject& sliderGo = CreateUiObject(panel, "Volume", {0.5f, 0.5f}, {60, -200}, {900, 28});
  auto* track = sliderGo.AddComponent<Image>();
  track->shape = ImageShape::RoundedRect;
  track->cornerRadius = 14;
  track->color = Hex("#0F1628");
  GameObject& fill = CreateUiObject(sliderGo, "Fill");
  RectOf(fill).StretchToParent();
  auto* fi = fill.AddComponent<Image>();
  fi->shape = ImageShape::RoundedRect;
  fi->cornerRadius = 14;
  fi->color = Hex("#FFC93C");
  GameObject& handle = CreateUiObject(sliderGo, "Handle", {0, 0.5f}, {0, 0}, {64, 64});
  // Centres the handle on its position along the track, so it marks the value with its middle.
  RectOf(handle).pivot = {0.5f, 0.5f};
  auto* hi = handle.AddComponent<Image>();
  hi->shape = ImageShape::Circle;
  hi->color = Color::White();
  hi->outlineWidth = 3;
  hi->outlineColor = Hex("#C89400");
  auto* slider = sliderGo.AddComponent<Slider>();
  slider->fillRect = &RectOf(fill);
  slider->handleRect = &RectOf(handle);
  // Puts the handle near 380 + 0.65 x 600 = 770 pixels, between the test's sample points at 480 on
  // the fill and 930 on the bare track.
  slider->SetValue(0.65f);

  MakeButton(panel, "Garage", "Garage", {-300, -340}, false);
  MakeButton(panel, "Play", "Play", {300, -340}, true);

  // A radial gauge, the rev counter's way of filling.
  GameObject& gauge = CreateUiObject(panel, "Gauge", {0.5f, 0.5f}, {640, -340}, {110, 110});
  auto* g = gauge.AddComponent<Image>();
  g->shape = ImageShape::Circle;
  g->color = Hex("#FF5A3C");
  g->fillMethod = FillMethod::Radial360;
  g->fillAmount = 0.7f;
  g->fillClockwise = true;
}

TEST(UiShowcase, PanelButtonsSliderAndCardsRenderHeadless) {
  TestRuntime rt;
  rt.NewScene();
  BuildShowcase();
  // Gives the layout a frame to size the row before the scroll position is set, since half-way
  // depends on the row's width.
  rt.Frame();
  // Half-way along the row, so cards stand cut at both edges of the view.
  FindWidget("Levels")->GetComponent<ScrollView>()->SetHorizontalNormalizedPosition(0.5f);
  rt.Frames(2);
  auto* render = RenderModule::Current();
  ASSERT_NE(render, nullptr);
  const auto img = render->ReadPixels();
  // The sample points below are fixed pixels that hold at this width, so another size stops the
  // test here.
  ASSERT_EQ(img.width, 1280);
  // Panel body (navy) between the title and the cards: screen (640, 360 - 270*2/3) is
  // inside the panel, below the row of cards, left of the slider.
  auto near = [](Color a, Color b) {
    // Allows about 7 steps of 255 in each channel, enough for rounding but not for a neighbouring
    // colour. Alpha is not compared.
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
  };
  // The point (160, 420) lies in the strip between the panel's left edge at 140 and the card
  // view's at 180.
  EXPECT_TRUE(near(img.At(640 - 480, 360 + 60), Hex("#1E2A44"))) << "panel body";
  // Play button centre (x = 640 + 200, y down = 360 + 227): orange between its two stops.
  const Color play = img.At(640 + 200 + 100, 360 + 227);
  // The sample is 100 pixels right of the button's centre, away from the middle of the caption and
  // 20 inside the edge at 960. The two stops have red of at least 0.94, green from 0.41 to 0.54
  // and blue up to 0.12, so these limits accept any mix of them.
  EXPECT_GT(play.r, 0.9f);
  EXPECT_GT(play.g, 0.35f);
  EXPECT_LT(play.b, 0.2f);
  // The slider fill is gold left of the handle, the track dark right of it.
  EXPECT_TRUE(near(img.At(640 + 40 - 200, 360 + 133), Hex("#FFC93C"))) << "slider fill";
  EXPECT_TRUE(near(img.At(640 + 40 + 250, 360 + 133), Hex("#0F1628"))) << "slider track";

  // Cards reach past the view's right edge (x 1100 px) but are clipped to it.
  EXPECT_TRUE(near(img.At(1120, 307), Hex("#1E2A44"))) << "clipped at the viewport";

  const std::string png = (std::filesystem::current_path() / "ui_showcase.png").string();
  // Failed EXPECT checks above do not end the test, so the picture is still written for looking at
  // what went wrong.
  ASSERT_TRUE(render->SaveScreenshot(png));
  std::cout << "screenshot: " << png << "\n";
}

}  // namespace
}  // namespace rl::ui
