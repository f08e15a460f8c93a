#pragma once
// Checked reads from authored JSON. A loader never trusts a field: each read names the file,
// the entry and the field, and a wrong value stops the load with a message such as
//   Settings/Cars/CarsSettings: CarsInfos[2] "Jeep": field "Price": expected an integer, got "12a"
//
//   JsonContext file("Settings/Cars/CarsSettings");
//   const auto& cars = RequireArray(doc, "CarsInfos", file);
//   for (size_t i = 0; i < cars.size(); ++i) {
//     JsonContext car = file.Item("CarsInfos", i);
//     auto id = Require<std::string>(cars[i], "Id", car);
//     car = car.Named(id);                                   // later errors also name the car
//     auto price = RequireInRange<int64_t>(cars[i], "Price", 0, 1'000'000'000, car);
//     auto fuel = Optional<float>(cars[i], "Fuel", 1.0f, car);
//   }
//
// Supported T: bool, int, int64_t, uint32_t, float, double, std::string. Integers must be JSON
// integers that fit T; floats accept any finite number.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/asset_error.h"

namespace rl {

// Where in the data a value sits, for error messages. A loader makes one for every entry it
// reads and nearly always throws it away unused, so the words of the entry ("CarsInfos[2]
// \"Jeep\"") are put together only when a message asks for them: each context holds its last
// step and shares the steps before it.
class JsonContext {
 public:
  explicit JsonContext(std::string file);

  // The element `index` of array field `field` inside this entry: "CarsInfos[2]".
  JsonContext Item(std::string_view field, size_t index) const;
  // The object under `field` inside this entry: "Body.Wheels".
  JsonContext Field(std::string_view field) const;
  // The same entry, also called by its id so that errors are easy to find: CarsInfos[2] "Jeep".
  JsonContext Named(std::string_view id) const;

  const std::string& file() const;
  std::string entry() const;

  // "file: entry: field "x": problem" (parts left out when empty).
  std::string Describe(std::string_view field, std::string_view problem) const;
  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

 private:
  struct Step;
  explicit JsonContext(std::shared_ptr<const Step> last) : last_(std::move(last)) {}
  std::shared_ptr<const Step> last_;
};

namespace json_read {
// A short, quoted rendition of a value for messages (long values are cut).
std::string Show(const nlohmann::ordered_json& value);
const nlohmann::ordered_json& Member(const nlohmann::ordered_json& object, std::string_view field,
                                     const JsonContext& where);
const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object,
                                         std::string_view field, const JsonContext& where);
template <class T>
T Convert(const nlohmann::ordered_json& value, std::string_view field, const JsonContext& where);
#define RL_JSON_READ_CONVERT(T) \
  template <>                   \
  T Convert<T>(const nlohmann::ordered_json&, std::string_view, const JsonContext&);
RL_JSON_READ_CONVERT(bool)
RL_JSON_READ_CONVERT(int)
RL_JSON_READ_CONVERT(int64_t)
RL_JSON_READ_CONVERT(uint32_t)
RL_JSON_READ_CONVERT(float)
RL_JSON_READ_CONVERT(double)
RL_JSON_READ_CONVERT(std::string)
#undef RL_JSON_READ_CONVERT
}  // namespace json_read

// `value` itself (an array element, a whole document) as T.
template <class T>
T As(const nlohmann::ordered_json& value, const JsonContext& where, std::string_view what = "") {
  return json_read::Convert<T>(value, what, where);
}

// object[field] as T; a missing field or a wrong type throws.
template <class T>
T Require(const nlohmann::ordered_json& object, std::string_view field, const JsonContext& where) {
  return json_read::Convert<T>(json_read::Member(object, field, where), field, where);
}

// object[field] as T, or `fallback` when the field is absent (or null). A present field of the
// wrong type still throws: a typo in a value must not silently become the default.
template <class T>
T Optional(const nlohmann::ordered_json& object, std::string_view field, const T& fallback,
           const JsonContext& where) {
  const nlohmann::ordered_json* v = json_read::FindMember(object, field, where);
  if (!v || v->is_null()) return fallback;
  return json_read::Convert<T>(*v, field, where);
}

// Require, and lo <= value <= hi.
template <class T>
T RequireInRange(const nlohmann::ordered_json& object, std::string_view field, T lo, T hi,
                 const JsonContext& where) {
  T v = Require<T>(object, field, where);
  if (v < lo || v > hi)
    where.Fail(field, "out of range: " + nlohmann::ordered_json(v).dump() + " is not within [" +
                          nlohmann::ordered_json(lo).dump() + ", " +
                          nlohmann::ordered_json(hi).dump() + "]");
  return v;
}

// Optional, and lo <= value <= hi when present.
template <class T>
T OptionalInRange(const nlohmann::ordered_json& object, std::string_view field, const T& fallback,
                  T lo, T hi, const JsonContext& where) {
  if (!json_read::FindMember(object, field, where)) return fallback;
  return RequireInRange<T>(object, field, lo, hi, where);
}

// object[field], which must be an object / an array.
const nlohmann::ordered_json& RequireObject(const nlohmann::ordered_json& object,
                                            std::string_view field, const JsonContext& where);
const nlohmann::ordered_json& RequireArray(const nlohmann::ordered_json& object,
                                           std::string_view field, const JsonContext& where);

}  // namespace rl
