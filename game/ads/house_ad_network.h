#pragma once
// Our own video-ad network, in process: it serves house ads that show off a car the player
// does not own yet. It answers the game's key and placement ids like a real network would:
// starting and loading take a while, a shown ad plays as a full-screen film (see
// house_ad_overlay.h) and each answer comes on the main thread, in a later frame.
//
// Started in test mode it follows a script of outcomes instead (from the settings asset or
// the command line), so that every answer a real network can give is reachable on purpose:
//   init-fails, unsupported, load-fails           what starting and loading do
//   completed, skipped, unknown                   how the next shows end (no film played)
//   show-fails, not-initialised                   the next show fails with another code / code 0
//   late                                          the next show ends only after a scene change
// Show outcomes are used one per show, in order; once they run out, shows play the film.
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/services/video_ad_network.h"

namespace rl {

class HouseAdOverlay;

enum class HouseAdOutcome { Completed, Skipped, Unknown, ShowFails, NotInitialised, Late };

struct HouseAdScript {
  bool initFails = false;
  bool unsupported = false;
  bool loadFails = false;
  std::deque<HouseAdOutcome> shows;
};

// Reads outcome words (above). Throws std::invalid_argument naming an unknown word.
HouseAdScript ParseHouseAdScript(const std::vector<std::string>& words);
// The words of "Settings/Ads/HouseAdsTest" ({"Outcomes": [...]}), or none when the asset is
// missing. Throws AssetError for a malformed one.
std::vector<std::string> LoadHouseAdScriptWords();

class HouseAdNetwork : public ComponentT<HouseAdNetwork>, public VideoAdNetwork {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  bool IsSupported() const override;
  void Initialize(const std::string& gameId, bool testMode,
                  IAdInitializationListener* listener) override;
  void Load(const std::string& placementId, IAdLoadListener* listener) override;
  void Show(const std::string& placementId, IAdShowListener* listener) override;

  bool initialized() const { return _initialized; }
  bool showing() const;
  HouseAdOverlay* overlay() const { return _overlay; }

  // Set in the scene.
  std::string _gameId;                   // the one key this network knows
  std::set<std::string> _placementIds;   // and its placements
  float _initLatency = 0.6f;             // seconds (real time) before initialise is answered
  float _loadLatency = 0.4f;             // and a load
  float _videoSeconds = 15;
  float _skipAfter = 5;
  HouseAdScript _script;                 // followed when started in test mode

 private:
  struct Answer {
    double due = 0;       // real time
    int afterLoads = -1;  // >= 0: held until that many scene loads have happened
    std::function<void()> deliver;
  };
  void Post(float delay, std::function<void()> deliver, int afterLoads = -1);
  bool Scripted() const { return _testMode; }
  void PlayFilm(const std::string& placementId, IAdShowListener* listener);

  bool _initialized = false;
  bool _testMode = false;
  std::set<std::string> _ready;
  Ref<HouseAdOverlay> _overlay;
  std::deque<Answer> _answers;
  int _sceneLoads = 0;
  EventToken _sceneToken;
  int _startedShows = 0;  // shows started whose outcome has not been given
};

}  // namespace rl
