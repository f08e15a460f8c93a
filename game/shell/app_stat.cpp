/*
 * Keeps play statistics as plain keys in the main key-value store; the component itself holds no
 * numbers. Start and OnApplicationQuit feed the launch and time counters, other code the rest
 * through the static accessors. A counter is a read, an addition and a write back.
 */
#include "game/shell/app_stat.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"

namespace rl {

namespace {
KeyValueStore& Store() { return KeyValueStore::Main(); }
}  // namespace

void AppStat::Start() {
  DontDestroyOnLoad(gameObject());
  AddIntCounter(kSessionsCountKey, 1, 0);
}

void AppStat::OnApplicationQuit() {
  // The clock gives the whole run's time, so it is added once, at the end: 100 s stored and a 40 s
  // run make 140. Adding it during play too would count the early part twice.
  AddFloatCounter(kPlayedTimeKey, static_cast<float>(Time::steadyTimeSinceStartup()), 0);
}

int AppStat::SessionsCount() { return GetIntValue(kSessionsCountKey, 0); }
int AppStat::CompletedGameplaySessions() { return GetIntValue(kCompletedGameplaySessionsKey, 0); }
float AppStat::PlayedTime() { return GetFloatValue(kPlayedTimeKey, 0); }
void AppStat::CompleteGameplaySession() { AddIntCounter(kCompletedGameplaySessionsKey, 1, 0); }

std::string AppStat::GetStringValue(const std::string& id, const std::string& defaultValue) {
  return Store().GetString(id, defaultValue);
}
void AppStat::SetStringValue(const std::string& id, const std::string& value) {
  Store().SetString(id, value);
}
void AppStat::SetStringValue(const std::string& id, int value) { Store().SetInt(id, value); }
int AppStat::GetIntValue(const std::string& id, int defaultValue) {
  return Store().GetInt(id, defaultValue);
}
float AppStat::GetFloatValue(const std::string& id, float defaultValue) {
  return Store().GetFloat(id, defaultValue);
}
void AppStat::SetFloatValue(const std::string& id, float value) { Store().SetFloat(id, value); }

void AppStat::AddIntCounter(const std::string& counterId, int addValue, int defaultValue) {
  // defaultValue is the starting point of a missing key, not the result: default 0 plus 1 stores
  // 1.
  Store().SetInt(counterId, Store().GetInt(counterId, defaultValue) + addValue);
}
void AppStat::AddFloatCounter(const std::string& counterId, float addValue, float defaultValue) {
  Store().SetFloat(counterId, Store().GetFloat(counterId, defaultValue) + addValue);
}
void AppStat::SetIntCounter(const std::string& counterId, int value) {
  Store().SetInt(counterId, value);
}

}  // namespace rl
