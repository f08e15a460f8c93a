#include "engine/core/scene.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace rl {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() { DestroyAllObjects(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

void Scene::DestroyAllObjects() {
  // Newest first, so objects made during the scene's life go before what they were built on.
  while (!roots_.empty()) {
    GameObject* last = roots_.back().get();
    if (auto* w = World::Current()) w->DestroyImmediate(last);
    else roots_.pop_back();
  }
}

}  // namespace rl
