#pragma once
// A video-ad network client, as the game sees one: whether the device is supported, start
// (game id, test mode), load a placement, show a placement. The client answers through the
// three listener kinds below.
//
// Every client promises:
// - callbacks arrive on the main thread, inside a frame (never inside the call that caused
//   them), so a listener may touch components and the save freely;
// - initialisation complete comes before any load answer of a load made after it;
// - each show gets exactly one outcome: show failed, or show completed (a show start and
//   clicks may come before it);
// - initialise may be called again at any time and is answered again.
// The listeners must outlive the answers they wait for; the game's ad service lives for the
// whole application.
#include <memory>
#include <string>

namespace rl {

enum class AdInitializationError { Unknown = 0, InternalError = 1, InvalidArgument = 2,
                                   AdBlockerDetected = 3 };
enum class AdLoadError { Unknown = 0, InitializeFailed = 1, Internal = 2, InvalidArgument = 3,
                         NoFill = 4, Timeout = 5 };
// 0 is "the network is not initialised": the service starts it again on that code.
enum class AdShowError { NotInitialized = 0, NotReady = 1, VideoPlayerError = 2,
                         InvalidArgument = 3, NoConnection = 4, AlreadyShowing = 5,
                         InternalError = 6, Timeout = 7 };
enum class AdShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

const char* AdInitializationErrorName(AdInitializationError e);
const char* AdLoadErrorName(AdLoadError e);
const char* AdShowErrorName(AdShowError e);
const char* AdShowCompletionStateName(AdShowCompletionState s);

class IAdInitializationListener {
 public:
  virtual ~IAdInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdInitializationError error, const std::string& message) = 0;
};

class IAdLoadListener {
 public:
  virtual ~IAdLoadListener() = default;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                const std::string& message) = 0;
};

class IAdShowListener {
 public:
  virtual ~IAdShowListener() = default;
  virtual void OnShowFailure(const std::string& placementId, AdShowError error,
                             const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, AdShowCompletionState state) = 0;
};

class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual bool IsSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode,
                          IAdInitializationListener* listener) = 0;
  virtual void Load(const std::string& placementId, IAdLoadListener* listener) = 0;
  virtual void Show(const std::string& placementId, IAdShowListener* listener) = 0;

  // The client the game uses; none until one is installed at start-up. The installer keeps
  // it alive (the house client is a component: it unregisters itself when destroyed).
  static VideoAdNetwork* Current() { return current_; }
  static void Install(VideoAdNetwork* client) { current_ = client; }

 private:
  static inline VideoAdNetwork* current_ = nullptr;
};

}  // namespace rl
