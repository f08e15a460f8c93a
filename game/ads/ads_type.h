#pragma once
// The kinds of ad, and the listener that hears how one went.
#include <cstdint>
#include <string>

namespace rl {

enum class AdsType : int32_t { Intersitial = 0, Reward = 1, Banner = 2, CrossPromo = 3, Custom = 4 };

// The value's name, as written into log lines ("Reward").
const char* AdsTypeName(AdsType type);

// The states an ad's outcome carries.
inline constexpr const char* kAdsStateFinished = "finished";
inline constexpr const char* kAdsStateSkipped = "finished_skipped";
inline constexpr const char* kAdsStateFailed = "failed";

class IAdsListener {
 public:
  virtual ~IAdsListener() = default;
  virtual void OnAdsCompleted(AdsType adsType, const std::string& adsState) = 0;
  virtual void OnAdsFailed(AdsType adsType, const std::string& adsState) = 0;
  virtual void OnAdsStarted(AdsType adsType, const std::string& adsState) = 0;
};

}  // namespace rl
