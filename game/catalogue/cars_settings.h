#pragma once
// The catalogue's cars, in garage order (the first is shown before any car was chosen).
// Loaded from "Settings/Cars/CarsSettings" on first use and kept; a malformed file stops the
// load with an AssetError naming the file, the car and the field.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/catalogue/car_info.h"

namespace rl {

class CarsSettings {
 public:
  static constexpr const char* kResourcePath = "Settings/Cars/CarsSettings";

  // The loaded asset; loads it on first use (throws AssetError when it cannot).
  static const CarsSettings& Instance();
  // Forgets the loaded asset so that the next Instance() reads the file again (after the
  // asset folder changed). Earlier references to its cars dangle afterwards.
  static void ResetInstance();
  // Parses and checks a document; `path` names it in errors.
  static CarsSettings FromJson(const nlohmann::ordered_json& doc, const std::string& path);

  // First car with that id, or null.
  const CarInfo* GetCarInfoById(const std::string& carId) const;

  std::vector<CarInfo> CarsInfos;
};

}  // namespace rl
