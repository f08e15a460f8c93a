#pragma once
// The tracking-consent screen. Only iOS shows the system's tracking dialog; here the request
// is logged and nothing else happens.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace rl {

class ContextScreenView : public ComponentT<ContextScreenView> {
 public:
  void RequestAuthorizationTracking();

  Event<> OnSentTrackingAuthorizationRequest;  // not raised on this platform
};

}  // namespace rl
