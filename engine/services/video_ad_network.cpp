/*
 * Turns ad error and completion enums into fixed upper-case names. Each function is a switch
 * without a default, so a compiler that warns about unhandled enum values can point out a missing
 * case. The results are string literals: they stay valid for the life of the program and callers
 * must not free them.
 */
#include "engine/services/video_ad_network.h"

namespace rl {

const char* AdInitializationErrorName(AdInitializationError e) {
  switch (e) {
    case AdInitializationError::Unknown: return "UNKNOWN";
    case AdInitializationError::InternalError: return "INTERNAL_ERROR";
    case AdInitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdInitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
  }
  // Reached by a value with no case above, such as an integer cast to the enum.
  return "UNKNOWN";
}

const char* AdLoadErrorName(AdLoadError e) {
  switch (e) {
    case AdLoadError::Unknown: return "UNKNOWN";
    case AdLoadError::InitializeFailed: return "INITIALIZE_FAILED";
    // The same text as InternalError gives in the other two error enums, though the enumerator
    // here is Internal.
    case AdLoadError::Internal: return "INTERNAL_ERROR";
    case AdLoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdLoadError::NoFill: return "NO_FILL";
    case AdLoadError::Timeout: return "TIMEOUT";
  }
  return "UNKNOWN";
}

const char* AdShowErrorName(AdShowError e) {
  switch (e) {
    case AdShowError::NotInitialized: return "NOT_INITIALIZED";
    case AdShowError::NotReady: return "NOT_READY";
    case AdShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case AdShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdShowError::NoConnection: return "NO_CONNECTION";
    case AdShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case AdShowError::InternalError: return "INTERNAL_ERROR";
    case AdShowError::Timeout: return "TIMEOUT";
  }
  // No case above returns this text, so here it marks only a value outside the listed ones.
  return "UNKNOWN";
}

const char* AdShowCompletionStateName(AdShowCompletionState s) {
  switch (s) {
    case AdShowCompletionState::Skipped: return "SKIPPED";
    case AdShowCompletionState::Completed: return "COMPLETED";
    case AdShowCompletionState::Unknown: return "UNKNOWN";
  }
  return "UNKNOWN";
}

}  // namespace rl
