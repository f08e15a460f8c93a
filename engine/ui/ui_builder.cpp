/*
 * Creates canvas roots and anchored child objects in code, returning references so callers can go
 * on adding components.
 */
#include "engine/ui/ui_builder.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace rl::ui {

Canvas& CreateCanvas(const std::string& name, int sortingOrder, Scene* scene) {
  GameObject* go = World::Get().CreateObject(name, scene);
  RectOf(*go);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  // One number feeds both fields; code that changes sortingOrder later must set layer too to keep
  // them equal.
  c->layer = sortingOrder;
  return *c;
}

GameObject& CreateUiObject(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                           Vec2 size) {
  GameObject* go = parent.CreateChild(name);
  RectOf(*go).Place(anchor, position, size);
  return *go;
}

}  // namespace rl::ui
