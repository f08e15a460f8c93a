/*
 * Builds the level menu: a background, a heading and a centred row of cards, with the popup layer
 * added last. Levels gathers the entries from the catalogue, or from a fixed list when the
 * catalogue gives none, and Card turns each into a clickable panel. An entry's optional level info
 * decides whether a click also sets the selected level in the gameplay context.
 */
#include "game/widgets/garage_menu_placeholder.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/localization.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/catalogue/level_settings.h"
#include "game/session/gameplay_context.h"
#include "game/widgets/popup_layer.h"
#include "game/widgets/ui_goto_scene_button.h"
#include "game/widgets/widget_style.h"

namespace rl {

namespace {

struct Entry {
  std::string title;
  std::string scene;
  std::optional<LevelInfo> level;  // none for the shipped fallback
};

std::vector<Entry> Levels() {
  std::vector<Entry> out;
  try {
    for (const auto& level : LevelSettings::Instance().LevelsInfo)
      out.push_back({Localization::Get().Text(level.LocalizationKey), level.SceneName, level});
  } catch (const std::exception& e) {
    Log::Error("level catalogue unreadable ({}); the menu offers the shipped levels", e.what());
    // Drops entries added before the failure, so the menu never mixes part of the catalogue with
    // the fixed list.
    out.clear();
  }
  // Also covers a catalogue that reads well but is empty. The titles here are not localized:
  // substr(6) cuts "Level_", so "Level_Moon" shows as "Moon".
  if (out.empty())
    for (const char* scene : {"Level_Meadow", "Level_Dunes", "Level_Arctic", "Level_Moon"})
      out.push_back({std::string(scene).substr(6), scene, std::nullopt});
  return out;
}

// The entry lives in a vector local to the menu builder, so the click handler keeps its own copy
// of the level info; a reference would dangle once the menu is built.
void Card(GameObject& parent, const Entry& level, float x) {
  GameObject& card = ui::CreateUiObject(parent, "Level_" + level.scene, {0.5f, 0.5f}, {x, -40},
                                        {380, 420});
  style::Panel(card);
  auto* go = card.AddComponent<UIGotoSceneButton>();
  go->TargetScene = level.scene;
  go->UseLoader = true;
  // The run reads its level from the context, as it does after a level card: without this
  // every level would run as the one played first.
  if (level.level)
    go->OnClickEvent.Subscribe(
        [info = *level.level](const PointerEventData&) { GameplayContext::Instance().SetSelectedLevel(info); });
  // Not a raycast target, like the disc and arrow below, so a press on it is left to the card,
  // which holds the button.
  style::Title(card, "Name", level.title, {0.5f, 1}, {0, -70}, {340, 80}, 52).raycastTarget = false;

  GameObject& play = ui::CreateUiObject(card, "Play", {0.5f, 0.5f}, {0, -50}, {170, 170});
  auto* disc = play.AddComponent<ui::Image>();
  disc->shape = ui::ImageShape::Circle;
  disc->gradient = true;
  disc->gradientTop = style::Palette::OrangeTop;
  disc->gradientBottom = style::Palette::OrangeBottom;
  disc->outlineWidth = 3;
  disc->outlineColor = Color(0.62f, 0.27f, 0.0f, 1);
  disc->raycastTarget = false;
  // A triangle's visual weight lies left of its box's middle, so the arrow is moved 8 units right
  // to look centred on the disc.
  GameObject& arrow = ui::CreateUiObject(play, "Arrow", {0.5f, 0.5f}, {8, 0}, {80, 90});
  auto* tri = arrow.AddComponent<ui::Image>();
  tri->shape = ui::ImageShape::Polygon;
  tri->polygon = {{0, 0}, {1, 0.5f}, {0, 1}};
  tri->color = style::Palette::Text;
  tri->raycastTarget = false;
}

}  // namespace

void BuildGarageMenuPlaceholder(Scene&) {
  ui::Canvas& canvas = ui::CreateCanvas("MenuCanvas", 0);
  GameObject& root = *canvas.gameObject();
  GameObject& bgGo = ui::CreateUiObject(root, "Background");
  ui::RectOf(bgGo).StretchToParent();
  auto* bg = bgGo.AddComponent<ui::Image>();
  bg->gradient = true;
  bg->gradientTop = Color(0.20f, 0.42f, 0.70f, 1);
  bg->gradientBottom = Color(0.55f, 0.78f, 0.92f, 1);

  style::Title(root, "Heading", Localization::Get().Text("MenuChooseLevel"), {0.5f, 1}, {0, -150},
               {1400, 120}, 84);
  auto levels = Levels();
  const float spacing = 430;
  // Centres the row on 0: four levels start at -430 * 3 / 2 = -645 and go on to -215, 215 and 645.
  // Levels never returns an empty list, so size() - 1 can't wrap around.
  float x = -spacing * static_cast<float>(levels.size() - 1) / 2;
  for (const auto& level : levels) {
    Card(root, level, x);
    x += spacing;
  }
  BuildPopupLayer();
}

}  // namespace rl
