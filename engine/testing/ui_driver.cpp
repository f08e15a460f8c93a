#include "engine/testing/ui_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace rl {
namespace {

GameObject* FindByName(GameObject& go, const std::string& name) {
  if (!go.activeInHierarchy()) return nullptr;
  if (go.name() == name) return &go;
  for (auto& ch : go.children())
    if (auto* hit = FindByName(*ch, name)) return hit;
  return nullptr;
}

}  // namespace

void TapScreen(TestRuntime& rt, Vec2 p, int fingerId) {
  Input::TouchDown(fingerId, p);
  rt.Frame();
  Input::TouchUp(fingerId, p);
  rt.Frame();
}

void DragScreen(TestRuntime& rt, Vec2 from, Vec2 to, int steps, int holdFrames, int fingerId) {
  Input::TouchDown(fingerId, from);
  rt.Frame();
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) {
    Input::TouchMove(fingerId, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    rt.Frame();
  }
  rt.Frames(holdFrames);
  Input::TouchUp(fingerId, to);
  rt.Frame();
}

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
  return World::Get().Find(name);
}

bool WidgetCenter(const std::string& name, Vec2& out) {
  GameObject* go = FindWidget(name);
  auto* rt = go ? go->GetComponent<ui::RectTransform>() : nullptr;
  if (!rt) return false;
  out = rt->screenCenter();
  return true;
}

bool ClickWidget(TestRuntime& rt, const std::string& name, int fingerId) {
  ui::Canvas::ForceUpdateCanvases();
  Vec2 c;
  if (!WidgetCenter(name, c)) {
    Log::Error("ClickWidget: no active UI object named \"{}\"", name);
    return false;
  }
  TapScreen(rt, c, fingerId);
  return true;
}

}  // namespace rl
