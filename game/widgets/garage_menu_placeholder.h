#pragma once
// A stand-in "GarageMenu" until the garage and level screens land: one card per catalogue
// level that starts it, over the popup layer the menu scene always carries.
namespace rl {

class Scene;

void BuildGarageMenuPlaceholder(Scene& scene);

}  // namespace rl
