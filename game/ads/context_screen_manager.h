#pragma once
// Hooks of the tracking-consent screen shown before the ads start. On this platform there is
// no permission to ask for: the first frame logs that when the ads are waiting, and closing
// the screen removes it and hands over to the ads manager.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace rl {

class ContextScreenView;

class ContextScreenManager : public ComponentT<ContextScreenManager> {
 public:
  void Start() override;
  void RemapRefs(const RefRemapper& r) override;

  void ContextComlete();

  Event<> OnScreenClosed;  // not raised on this platform
  Ref<ContextScreenView> contextScreenPrefab;  // not used on this platform
  Ref<ContextScreenView> _contextScreen;
};

}  // namespace rl
