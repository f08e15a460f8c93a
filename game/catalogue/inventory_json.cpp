/*
 * Turns the inventory record into JSON text and back. Write builds an ordered tree from the lists
 * of balances, cars and levels and dumps it. Read passes the text through a depth scan, the parser
 * and a check of the root's kind, then walks the same three lists. A path such as
 * "CarConfigs[2].EngineConfigs[0]" travels down with the elements, so the first wrong value ends
 * the read with an error naming its place. No state is kept between calls.
 */
#include "game/catalogue/inventory_json.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace rl {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Bad(const std::string& where, const std::string& problem) {
  throw InventoryFormatError(where + ": " + problem);
}

// A stored value in a message: its kind and a short excerpt, never the whole of it (a damaged
// save may hold megabytes under one key).
std::string Describe(const Json& v) {
  constexpr size_t kExcerpt = 40;
  // Containers are told by their size alone, since dumping them would put their whole content into
  // the message.
  if (v.is_array()) return "an array of " + std::to_string(v.size()) + " elements";
  if (v.is_object()) return "an object of " + std::to_string(v.size()) + " keys";
  if (v.is_string()) {
    const auto& text = v.get_ref<const std::string&>();
    if (text.size() <= kExcerpt) return v.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The cut counts bytes and may split a UTF-8 character, for example a two-byte letter starting
    // at byte 39. The default strict dump would throw on the half left over; replacing it lets the
    // intended message through.
    return Json(text.substr(0, kExcerpt)).dump(-1, ' ', false, Json::error_handler_t::replace) +
           "... (" + std::to_string(text.size()) + " bytes)";
  }
  return v.dump();
}

// How deep arrays and objects nest, counted without parsing, so that a text nested deep enough
// to exhaust the stack is refused before the recursive parts of the library see it. Stops
// counting once past `limit`.
size_t NestingDepth(const std::string& text, size_t limit) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // The peak is taken at each opening: "[[1],[2]]" goes 1, 2, 1, 2, 1, 0 and yields 2.
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) break;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The guard above keeps the unsigned counter from wrapping at a stray closing bracket; the
      // parser rejects such a text later.
      --depth;
    }
  }
  return deepest;
}

// The pointer leads into the parsed tree and is good only while that tree lives unchanged. A key
// holding an explicit null still gives a pointer, so it fails the callers' kind checks instead of
// counting as missing.
const Json* Field(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string Text(const Json& object, const char* key, const std::string& where) {
  const Json* v = Field(object, key);
  if (!v) return "";
  if (!v->is_string()) Bad(where + "." + key, "expected a string, got " + Describe(*v));
  return v->get<std::string>();
}

// A missing key gives 0 without a range check. The unsigned branch tests only `hi`, so `lo` must
// not be above 0 and `hi` must not be negative; both callers pass the full range of a signed type.
int64_t Integer(const Json& object, const char* key, int64_t lo, int64_t hi,
                const std::string& where) {
  const Json* v = Field(object, key);
  if (!v) return 0;
  if (v->is_number_unsigned()) {
    // Compared as unsigned before the cast: 9223372036854775808 would otherwise turn into a
    // negative number.
    if (v->get<uint64_t>() > static_cast<uint64_t>(hi))
      Bad(where + "." + key, "out of range: " + Describe(*v));
    return static_cast<int64_t>(v->get<uint64_t>());
  }
  // The parser keeps 5.0 and 1e3 as floating point, so they are refused here even though their
  // values are whole.
  if (!v->is_number_integer()) Bad(where + "." + key, "expected an integer, got " + Describe(*v));
  const int64_t n = v->get<int64_t>();
  if (n < lo || n > hi) Bad(where + "." + key, "out of range: " + Describe(*v));
  return n;
}

int32_t Integer32(const Json& object, const char* key, const std::string& where) {
  // The limits make the narrowing lossless: 2147483647 passes, 2147483648 is refused.
  return static_cast<int32_t>(Integer(object, key, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max(), where));
}

// Calls `each(element, path)` for every object of the array under `key` (none when missing).
template <class F>
void Objects(const Json& object, const char* key, const std::string& where, F&& each) {
  const Json* v = Field(object, key);
  if (!v) return;
  const std::string path = where.empty() ? key : where + "." + key;
  if (!v->is_array()) Bad(path, "expected an array, got " + Describe(*v));
  for (size_t i = 0; i < v->size(); ++i) {
    const std::string item = path + "[" + std::to_string(i) + "]";
    if (!(*v)[i].is_object()) Bad(item, "expected an object, got " + Describe((*v)[i]));
    each((*v)[i], item);
  }
}

Json WriteUpgrades(const std::deque<UpgradeConfig>& list) {
  // An explicit array, because a default Json is null: an empty list would be written as null,
  // which Objects refuses on reading.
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

// Key order follows the order of the assignments, and InventoryStorage::Load compares this output
// with a stored text that has no checksum. Moving or adding a key makes such an old save look
// foreign and sends it to a backup.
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
  // Must come before the parse. The scan stops at kMaxDepth + 1, so 1000 levels pass and 1001 are
  // refused.
  if (NestingDepth(text, kMaxDepth) > kMaxDepth)
    Bad("Inventory", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  Json root;
  try {
    root = Json::parse(text);
  } catch (const std::exception& e) {
    // Every failure of the parser, not only syntax: a number beyond double range throws
    // out_of_range, and a stored text must never take the game down.
    std::string what = e.what();
    if (what.size() > 200) what = what.substr(0, 200) + "...";
    Bad("Inventory", "not valid JSON: " + what);
  }
  if (!root.is_object()) Bad("Inventory", "expected an object, got " + Describe(root));

  Objects(root, "CurrencyBalances", "", [&](const Json& e, const std::string& path) {
    // The entry is appended first and filled through the reference. Should its balance be refused,
    // the exception discards the whole local record, so no caller gets half of one.
    auto& b = inventory.CurrencyBalances.emplace_back(Text(e, "Id", path));
    b.Balance = Integer(e, "Balance", std::numeric_limits<int64_t>::min(),
                        std::numeric_limits<int64_t>::max(), path);
  });
  Objects(root, "CarConfigs", "", [&](const Json& e, const std::string& path) {
    CarConfig car;
    car.Id = Text(e, "Id", path);
    // The number is not matched against the enumerators: a 7 stays 7 and Write puts it out again
    // as 7.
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
