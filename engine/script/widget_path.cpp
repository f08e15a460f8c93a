/*
 * Finds game objects by name or slash path and measures their place on screen. FindWidget does the
 * search; WidgetCenter and FindWidgetPlace build on it and force a canvas update before they read
 * the RectTransform, so that pending layout changes count. They differ when there is no rectangle:
 * WidgetCenter fails, while FindWidgetPlace succeeds with zero size.
 */
#include "engine/script/widget_path.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace rl {
namespace {

GameObject* FindByName(GameObject& go, const std::string& name) {
  // An inactive object hides its whole branch from the search.
  if (!go.activeInHierarchy()) return nullptr;
  if (go.name() == name) return &go;
  for (auto& ch : go.children())
    if (auto* hit = FindByName(*ch, name)) return hit;
  return nullptr;
}

}  // namespace

GameObject* FindWidget(const std::string& name) {
  if (auto slash = name.find('/'); slash != std::string::npos) {
    GameObject* root = World::Get().Find(name.substr(0, slash));
    GameObject* go = root ? root->Find(name.substr(slash + 1)) : nullptr;
    return go && go->activeInHierarchy() ? go : nullptr;
  }
  // Topmost canvas first: that is the widget a player would be looking at.
  auto canvases = ui::Canvas::AllInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (auto* hit = FindByName(*(*it)->gameObject(), name)) return hit;
  // Reached when no canvas holds an active match, as for objects outside the UI.
  return World::Get().Find(name);
}

bool WidgetCenter(const std::string& name, Vec2& out) {
  ui::Canvas::ForceUpdateCanvases();
  GameObject* go = FindWidget(name);
  auto* rt = go ? go->GetComponent<ui::RectTransform>() : nullptr;
  if (!rt) return false;
  out = rt->screenCenter();
  return true;
}

bool FindWidgetPlace(const std::string& path, WidgetPlace& out) {
  GameObject* go = FindWidget(path);
  if (!go) return false;
  out = {};
  if (auto* rt = go->GetComponent<ui::RectTransform>()) {
    ui::Canvas::ForceUpdateCanvases();
    const auto c = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    out.center = rt->screenCenter();
    // The bottom edge: from (0, 0) to (30, 40) its length is 50, where the x difference alone
    // would give 30.
    out.width = (c[3] - c[0]).Length();
    out.height = (c[1] - c[0]).Length();
  }
  return true;
}

}  // namespace rl
