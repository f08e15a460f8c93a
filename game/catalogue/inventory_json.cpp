#include "game/catalogue/inventory_json.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace rl {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Bad(const std::string& where, const std::string& problem) {
  throw InventoryFormatError(where + ": " + problem);
}

const Json* Field(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string Text(const Json& object, const char* key, const std::string& where) {
  const Json* v = Field(object, key);
  if (!v) return "";
  if (!v->is_string()) Bad(where + "." + key, "expected a string, got " + v->dump());
  return v->get<std::string>();
}

int64_t Integer(const Json& object, const char* key, int64_t lo, int64_t hi,
                const std::string& where) {
  const Json* v = Field(object, key);
  if (!v) return 0;
  if (v->is_number_unsigned()) {
    if (v->get<uint64_t>() > static_cast<uint64_t>(hi))
      Bad(where + "." + key, "out of range: " + v->dump());
    return static_cast<int64_t>(v->get<uint64_t>());
  }
  if (!v->is_number_integer()) Bad(where + "." + key, "expected an integer, got " + v->dump());
  const int64_t n = v->get<int64_t>();
  if (n < lo || n > hi) Bad(where + "." + key, "out of range: " + v->dump());
  return n;
}

int32_t Integer32(const Json& object, const char* key, const std::string& where) {
  return static_cast<int32_t>(Integer(object, key, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max(), where));
}

// Calls `each(element, path)` for every object of the array under `key` (none when missing).
template <class F>
void Objects(const Json& object, const char* key, const std::string& where, F&& each) {
  const Json* v = Field(object, key);
  if (!v) return;
  const std::string path = where.empty() ? key : where + "." + key;
  if (!v->is_array()) Bad(path, "expected an array, got " + v->dump());
  for (size_t i = 0; i < v->size(); ++i) {
    const std::string item = path + "[" + std::to_string(i) + "]";
    if (!(*v)[i].is_object()) Bad(item, "expected an object, got " + (*v)[i].dump());
    each((*v)[i], item);
  }
}

Json WriteUpgrades(const std::deque<UpgradeConfig>& list) {
  Json out = Json::array();
  for (const auto& u : list) {
    Json e = Json::object();
    e["Id"] = u.Id;
    e["State"] = static_cast<int32_t>(u.State);
    out.push_back(std::move(e));
  }
  return out;
}

std::deque<UpgradeConfig> ReadUpgrades(const Json& car, const char* key, const std::string& where) {
  std::deque<UpgradeConfig> list;
  Objects(car, key, where, [&](const Json& e, const std::string& path) {
    list.emplace_back(Text(e, "Id", path), static_cast<UpgradeState>(Integer32(e, "State", path)));
  });
  return list;
}

}  // namespace

std::string InventoryJson::Write(const Inventory& inventory) {
  Json root = Json::object();
  Json balances = Json::array();
  for (const auto& b : inventory.CurrencyBalances) {
    Json e = Json::object();
    e["Id"] = b.Id;
    e["Balance"] = b.Balance;
    balances.push_back(std::move(e));
  }
  root["CurrencyBalances"] = std::move(balances);

  Json cars = Json::array();
  for (const auto& c : inventory.CarConfigs) {
    Json e = Json::object();
    e["Id"] = c.Id;
    e["State"] = static_cast<int32_t>(c.State);
    e["EngineConfigs"] = WriteUpgrades(c.EngineConfigs);
    e["TransmissionConfigs"] = WriteUpgrades(c.TransmissionConfigs);
    e["SuspensionConfigs"] = WriteUpgrades(c.SuspensionConfigs);
    e["WheelsConfigs"] = WriteUpgrades(c.WheelsConfigs);
    e["BreaksConfigs"] = WriteUpgrades(c.BreaksConfigs);
    e["FuelConfigs"] = WriteUpgrades(c.FuelConfigs);
    cars.push_back(std::move(e));
  }
  root["CarConfigs"] = std::move(cars);

  Json levels = Json::array();
  for (const auto& l : inventory.LevelConfigs) {
    Json e = Json::object();
    e["Id"] = l.Id;
    e["State"] = static_cast<int32_t>(l.State);
    e["ReachedDistance"] = l.ReachedDistance;
    levels.push_back(std::move(e));
  }
  root["LevelConfigs"] = std::move(levels);
  // Ids come from the catalogue or from an earlier save; should one ever hold broken UTF-8,
  // writing a replacement character beats losing the whole save to an exception.
  return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Inventory InventoryJson::Read(const std::string& text) {
  Inventory inventory;
  if (text.empty()) return inventory;
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    Bad("Inventory", std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object()) Bad("Inventory", "expected an object, got " + root.dump().substr(0, 80));

  Objects(root, "CurrencyBalances", "", [&](const Json& e, const std::string& path) {
    auto& b = inventory.CurrencyBalances.emplace_back(Text(e, "Id", path));
    b.Balance = Integer(e, "Balance", std::numeric_limits<int64_t>::min(),
                        std::numeric_limits<int64_t>::max(), path);
  });
  Objects(root, "CarConfigs", "", [&](const Json& e, const std::string& path) {
    CarConfig car;
    car.Id = Text(e, "Id", path);
    car.State = static_cast<CarState>(Integer32(e, "State", path));
    car.EngineConfigs = ReadUpgrades(e, "EngineConfigs", path);
    car.TransmissionConfigs = ReadUpgrades(e, "TransmissionConfigs", path);
    car.SuspensionConfigs = ReadUpgrades(e, "SuspensionConfigs", path);
    car.WheelsConfigs = ReadUpgrades(e, "WheelsConfigs", path);
    car.BreaksConfigs = ReadUpgrades(e, "BreaksConfigs", path);
    car.FuelConfigs = ReadUpgrades(e, "FuelConfigs", path);
    inventory.CarConfigs.push_back(std::move(car));
  });
  Objects(root, "LevelConfigs", "", [&](const Json& e, const std::string& path) {
    LevelProgress level;
    level.Id = Text(e, "Id", path);
    level.State = static_cast<LevelState>(Integer32(e, "State", path));
    level.ReachedDistance = Integer32(e, "ReachedDistance", path);
    inventory.LevelConfigs.push_back(std::move(level));
  });
  return inventory;
}

}  // namespace rl
