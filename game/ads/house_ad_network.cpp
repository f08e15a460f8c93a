/*
 * Stands in for a video-ad network by queuing the answers it gives. Initialize, Load and Show
 * judge a request when it is made, then hand the listener's callback to Post, and Update delivers
 * it once it is due. The delivered answers also move the state on: a successful start sets
 * _initialized, which Load checks, and a successful load puts the placement in _ready, which an
 * ordinary show needs, so callers wait for one answer before taking the next step. A started show
 * ends through a scripted outcome or through the overlay's _onEnd, and both bring _startedShows
 * back down.
 */
#include "game/ads/house_ad_network.h"

#include <optional>
#include <stdexcept>

#include "engine/app/scene_manager.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/localization.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/house_ad_overlay.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/vehicle/car_template.h"

namespace rl {

namespace {
constexpr const char* kScriptAsset = "Settings/Ads/HouseAdsTest";
}  // namespace

// The first three words set flags, so their place and repetition do not matter; the others append
// to shows, where both do. For example "skipped", "init-fails", "skipped" gives initFails and two
// Skipped shows. An empty list gives a script that changes nothing.
HouseAdScript ParseHouseAdScript(const std::vector<std::string>& words) {
  HouseAdScript script;
  for (const std::string& w : words) {
    if (w == "init-fails") script.initFails = true;
    else if (w == "unsupported") script.unsupported = true;
    else if (w == "load-fails") script.loadFails = true;
    else if (w == "completed") script.shows.push_back(HouseAdOutcome::Completed);
    else if (w == "skipped") script.shows.push_back(HouseAdOutcome::Skipped);
    else if (w == "unknown") script.shows.push_back(HouseAdOutcome::Unknown);
    else if (w == "show-fails") script.shows.push_back(HouseAdOutcome::ShowFails);
    else if (w == "not-initialised") script.shows.push_back(HouseAdOutcome::NotInitialised);
    else if (w == "late") script.shows.push_back(HouseAdOutcome::Late);
    else
      throw std::invalid_argument("unknown ad outcome \"" + w +
                                  "\" (init-fails, unsupported, load-fails, completed, skipped, "
                                  "unknown, show-fails, not-initialised, late)");
  }
  return script;
}

// Checks only the shape of the asset. A misspelt outcome passes through here and is caught when
// ParseHouseAdScript reads the words.
std::vector<std::string> LoadHouseAdScriptWords() {
  if (!Resources::Exists(kScriptAsset)) return {};
  const auto& doc = Resources::LoadJson(kScriptAsset);
  std::vector<std::string> words;
  const auto it = doc.find("Outcomes");
  if (!doc.is_object() || it == doc.end() || !it->is_array())
    throw AssetError(std::string(kScriptAsset) + ": field \"Outcomes\": expected a list of words");
  for (const auto& w : *it) {
    if (!w.is_string())
      throw AssetError(std::string(kScriptAsset) + ": field \"Outcomes\": every entry is a word");
    words.push_back(w.get<std::string>());
  }
  return words;
}

void HouseAdNetwork::RemapRefs(const RefRemapper& r) { r(_overlay); }

void HouseAdNetwork::Awake() {
  VideoAdNetwork::Install(this);
  // The handler captures this, so OnDestroy has to unsubscribe it. The count is compared only with
  // earlier values of itself, to hold back "late" answers.
  _sceneToken = SceneManager::Get().sceneLoaded.Subscribe([this](Scene*, LoadSceneMode) {
    ++_sceneLoads;
  });
}

void HouseAdNetwork::OnDestroy() {
  _sceneToken.Unsubscribe();
  // Another network may have been installed since Awake; only this one's own registration is taken
  // back.
  if (VideoAdNetwork::Current() == this) VideoAdNetwork::Install(nullptr);
}

// True from the moment Show accepts a request until its end is delivered, so it stays true for a
// while after the film has left the screen.
bool HouseAdNetwork::showing() const { return _startedShows > 0; }

void HouseAdNetwork::Post(float delay, std::function<void()> deliver, int afterLoads) {
  // Never inside the caller's call: at the earliest the next frame.
  _answers.push_back({Time::unscaledTime() + delay, afterLoads, std::move(deliver)});
}

void HouseAdNetwork::Update() {
  const double now = Time::unscaledTime();
  // In posting order: whatever was posted first and is due goes first, so an answer never
  // overtakes an earlier one that is due too (initialise before the loads made after it).
  for (size_t i = 0; i < _answers.size();) {
    Answer& a = _answers[i];
    // An answer tied to scene loads ignores its time. Posted with afterLoads 3, it waits until
    // _sceneLoads reaches 4, the next load after the three already counted.
    const bool due = a.afterLoads >= 0 ? _sceneLoads > a.afterLoads : a.due <= now;
    if (!due) {
      ++i;
      continue;
    }
    // The callback may call back into this network and post again, which changes _answers and
    // would leave the reference a dangling. So the entry is moved out and erased first; i then
    // already points at the following answer and is not advanced.
    std::function<void()> deliver = std::move(a.deliver);
    _answers.erase(_answers.begin() + static_cast<long>(i));
    deliver();
  }
}

bool HouseAdNetwork::IsSupported() const { return !_script.unsupported; }

void HouseAdNetwork::Initialize(const std::string& gameId, bool testMode,
                                IAdInitializationListener* listener) {
  // Set before the listener check, so a call without a listener still switches the mode, though it
  // gets no answer and never sets _initialized.
  _testMode = testMode;
  if (!listener) return;
  if (gameId != _gameId) {
    // The queue holds the listener as a plain pointer, here and in the other answers, so a
    // listener must outlive the answers it is waiting for.
    Post(_initLatency, [listener, gameId] {
      listener->OnInitializationFailed(AdInitializationError::InvalidArgument,
                                       "unknown game id \"" + gameId + "\"");
    });
    return;
  }
  if (Scripted() && _script.initFails) {
    Post(_initLatency, [this, listener] {
      _initialized = false;
      listener->OnInitializationFailed(AdInitializationError::InternalError,
                                       "the test script says initialisation fails");
    });
    return;
  }
  // Every call is answered, the ones after a success too.
  Post(_initLatency, [this, listener] {
    _initialized = true;
    listener->OnInitializationComplete();
  });
}

void HouseAdNetwork::Load(const std::string& placementId, IAdLoadListener* listener) {
  if (!listener) return;
  auto fail = [this, listener, placementId](AdLoadError error, std::string message) {
    Post(_loadLatency, [listener, placementId, error, message] {
      listener->OnAdFailedToLoad(placementId, error, message);
    });
  };
  // Judged at the time of the call, not of the answer. With the default latencies, a start
  // requested at 10.0 s takes effect from 10.6 s; a load at 10.3 s is therefore refused, and hears
  // so from 10.7 s.
  if (!_initialized) return fail(AdLoadError::InitializeFailed, "the network has not started");
  if (!_placementIds.count(placementId))
    return fail(AdLoadError::InvalidArgument, "unknown placement");
  if (Scripted() && _script.loadFails) return fail(AdLoadError::NoFill, "no house ad to serve");
  // The placement becomes ready only as the answer is delivered, so a Show made during the latency
  // still fails with NotReady. Loading a ready placement again is answered too, but does not store
  // a second show.
  Post(_loadLatency, [this, listener, placementId] {
    _ready.insert(placementId);
    listener->OnAdLoaded(placementId);
  });
}

void HouseAdNetwork::Show(const std::string& placementId, IAdShowListener* listener) {
  if (!listener) return;
  auto fail = [this, listener, placementId](AdShowError error, std::string message) {
    Post(0, [listener, placementId, error, message] {
      listener->OnShowFailure(placementId, error, message);
    });
  };
  // The outcome is taken off the script before any check, so a show refused for another reason,
  // such as an unknown placement, uses one up as well.
  std::optional<HouseAdOutcome> scripted;
  if (Scripted() && !_script.shows.empty()) {
    scripted = _script.shows.front();
    _script.shows.pop_front();
  }
  if (!_initialized || scripted == HouseAdOutcome::NotInitialised)
    return fail(AdShowError::NotInitialized, "the network has not started");
  if (showing()) return fail(AdShowError::AlreadyShowing, "an ad is already playing");
  if (!_placementIds.count(placementId)) return fail(AdShowError::InvalidArgument, "unknown placement");
  // Comes before the readiness check and leaves _ready alone: the scripted failure needs no loaded
  // ad and does not spend one.
  if (scripted == HouseAdOutcome::ShowFails)
    return fail(AdShowError::VideoPlayerError, "the test script says the show fails");
  if (!_ready.count(placementId)) return fail(AdShowError::NotReady, "the placement is not loaded");
  // One load pays for one show; the placement must be loaded again before the next.
  _ready.erase(placementId);
  ++_startedShows;
  // Posted before any end answer, so the queue's order gives the listener the start first, even
  // when both are due in the same frame.
  Post(0, [listener, placementId] { listener->OnShowStart(placementId); });
  if (!scripted) return PlayFilm(placementId, listener);

  auto end = [this, listener, placementId](AdShowCompletionState state) {
    // The count drops before the listener is called, so showing() is already false if the listener
    // asks for another ad from its callback.
    return [this, listener, placementId, state] {
      --_startedShows;
      listener->OnShowComplete(placementId, state);
    };
  };
  switch (*scripted) {
    case HouseAdOutcome::Completed: Post(0.1f, end(AdShowCompletionState::Completed)); break;
    case HouseAdOutcome::Skipped: Post(0.1f, end(AdShowCompletionState::Skipped)); break;
    case HouseAdOutcome::Unknown: Post(0.1f, end(AdShowCompletionState::Unknown)); break;
    // Passing the current load count makes the end wait for the next scene load, however long that
    // takes.
    case HouseAdOutcome::Late: Post(0, end(AdShowCompletionState::Completed), _sceneLoads); break;
    // ShowFails and NotInitialised have already returned above.
    default: break;
  }
}

void HouseAdNetwork::PlayFilm(const std::string& placementId, IAdShowListener* listener) {
  // The star: the first car in the catalogue the player does not own yet; with every car
  // owned, the last (the best) one.
  const CarInfo* featured = nullptr;
  const auto& cars = CarsSettings::Instance().CarsInfos;
  for (const CarInfo& car : cars)
    if (!InventoryService::Instance()->IsCarPurchased(car.Id)) {
      featured = &car;
      break;
    }
  // An empty catalogue leaves featured null; the film then plays with no car and an empty title.
  if (!featured && !cars.empty()) featured = &cars.back();
  std::optional<CarTemplate> look;
  std::string title;
  if (featured) {
    // A car that cannot be loaded costs only its picture: the film still runs under its title, so
    // the listener still gets an end.
    try {
      look = LoadCarTemplate(featured->Id);
    } catch (const std::exception& e) {
      Log::Error("HouseAds: the car \"{}\" cannot be drawn: {}", featured->Id, e.what());
    }
    title = fmt::format(fmt::runtime(Localization::Get().Text("AdNewCar")),
                        featured->LocalizedName());
  }
  // The pointer refers to the local look and is valid only until this function returns.
  HouseAdOverlay& overlay = BuildHouseAdOverlay(look ? &*look : nullptr, title);
  overlay._videoSeconds = _videoSeconds;
  overlay._skipAfter = _skipAfter;
  // The overlay can outlive this network, so its callback checks a Ref. The inner callback can use
  // a plain pointer because it sits in the network's own queue.
  Ref<HouseAdNetwork> self = this;
  overlay._onEnd = [self, listener, placementId](AdShowCompletionState state) {
    if (!self) return;
    self->Post(0, [network = self.get(), listener, placementId, state] {
      --network->_startedShows;
      listener->OnShowComplete(placementId, state);
    });
  };
  _overlay = &overlay;
}

}  // namespace rl
