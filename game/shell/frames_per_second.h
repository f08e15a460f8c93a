#pragma once
// Developer meter: smoothed frame time and frame rate and the physics step rate, one dark blue
// line across the top of the screen: "16.7 ms (60 FPS, 60 Fixed FPS)".
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/drawable.h"
#include "engine/render/text_texture.h"

namespace rl {

class FramesPerSecond : public ComponentT<FramesPerSecond, Drawable> {
 public:
  FramesPerSecond();

  float deltaTime = 0;       // seconds, smoothed
  float fixedDeltaTime = 0;  // seconds, smoothed

  void Update() override;
  void FixedUpdate() override;
  void Draw(DrawList& list) override;

  std::string Text() const;

 private:
  Transient<TextTexture> text_;
};

}  // namespace rl
