#pragma once
// Base of every modal popup: takes a parameter record, fills its labels, grows onto the
// screen with a springy scale, refuses input while it animates, and shrinks away again.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/tween.h"
#include "game/widgets/popup_parameters.h"

namespace rl {

class UIPopupController : public Component {
 public:
  void Show(std::shared_ptr<PopupParameters> parameters, float animationTime);
  void Hide();
  void HideInstantly();
  void Lock() { Locked = true; }
  void Unlock() { Locked = false; }

  bool Locked = false;
  std::shared_ptr<PopupParameters> Parameters;
  Event<> OnHideBegin;

 protected:
  virtual void ApplyParameters() {}
  // The record as the type this popup expects, or null.
  template <class P>
  P* ParametersAs() const {
    return dynamic_cast<P*>(Parameters.get());
  }

  float _animationTime = 0.5f;

 private:
  Routine ShowRoutine();
  Transient<TweenHandle> _scaleTween;
  Transient<RoutineHandle> _showRoutine;
};

}  // namespace rl
