#pragma once
// Local play statistics, kept only in the key-value store: every call reads or writes it, so
// the numbers are right even if the game is killed between two calls. The rate-popup logic
// also goes through these typed accessors for its own keys.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace rl {

class AppStat : public ComponentT<AppStat> {
 public:
  static constexpr const char* kSessionsCountKey = "AppStatSessionsCount";
  static constexpr const char* kPlayedTimeKey = "AppStatPlayedTime";
  static constexpr const char* kCompletedGameplaySessionsKey = "AppStatCompletedGameplaySessions";

  // Counts this launch; the component lives on an object that survives scene loads.
  void Start() override;
  // Adds the real time since launch to the played time; a killed game adds nothing.
  void OnApplicationQuit() override;

  static int SessionsCount();
  static int CompletedGameplaySessions();
  static float PlayedTime();
  static void CompleteGameplaySession();

  static std::string GetStringValue(const std::string& id, const std::string& defaultValue);
  static void SetStringValue(const std::string& id, const std::string& value);
  static void SetStringValue(const std::string& id, int value);
  static int GetIntValue(const std::string& id, int defaultValue);
  static float GetFloatValue(const std::string& id, float defaultValue);
  static void SetFloatValue(const std::string& id, float value);
  static void AddIntCounter(const std::string& counterId, int addValue, int defaultValue = 0);
  static void AddFloatCounter(const std::string& counterId, float addValue,
                              float defaultValue = 0);
  static void SetIntCounter(const std::string& counterId, int value);
};

}  // namespace rl
