#pragma once
// Developer meter: smoothed frame time and frame rate, one white line across the top of the
// screen: "16.7 ms (60 fps)".
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/drawable.h"
#include "engine/render/text_texture.h"

namespace rl {

class FPS : public ComponentT<FPS, Drawable> {
 public:
  FPS();

  float deltaTime = 0;  // seconds, smoothed

  void Update() override;
  void Draw(DrawList& list) override;

  std::string Text() const;

 private:
  Transient<TextTexture> text_;
};

}  // namespace rl
