/*
 * Reads typed values out of parsed JSON and reports a mismatch as an AssetError that says where it
 * sits. Member() and FindMember() fetch a field, and the Convert specialisations check its type
 * and range before converting it. Failed checks end in JsonContext::Fail(), which throws, so the
 * code after a check can rely on it. A JsonContext is a chain of immutable steps that is walked
 * back to the file when a message is built.
 */
#include "engine/assets/json_read.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace rl {

using nlohmann::ordered_json;

// One link of a context's chain. Only the File step has no `before`, and file() and entry() rely
// on that to know where the walk ends.
struct JsonContext::Step {
  enum class Kind { File, Item, Field, Named };
  std::shared_ptr<const Step> before;  // empty for the file
  Kind kind;
  std::string text;  // the file, the field or the id
  size_t index = 0;  // an item's
};

JsonContext::JsonContext(std::string file)
    : last_(std::make_shared<const Step>(Step{nullptr, Step::Kind::File, std::move(file)})) {}

// Leaves this context as it was and returns a longer one, so a loader can derive a context for
// each element from the same parent.
JsonContext JsonContext::Item(std::string_view field, size_t index) const {
  return JsonContext(std::make_shared<const Step>(Step{last_, Step::Kind::Item, std::string(field), index}));
}

JsonContext JsonContext::Field(std::string_view field) const {
  return JsonContext(std::make_shared<const Step>(Step{last_, Step::Kind::Field, std::string(field)}));
}

JsonContext JsonContext::Named(std::string_view id) const {
  return JsonContext(std::make_shared<const Step>(Step{last_, Step::Kind::Named, std::string(id)}));
}

// The reference points into the File step, so it is valid as long as some context of the chain is
// alive.
const std::string& JsonContext::file() const {
  const Step* s = last_.get();
  while (s->before) s = s->before.get();
  return s->text;
}

// Builds the path from the outermost step inwards: Item("CarsInfos", 2), Named("Jeep"),
// Field("Body") gives CarsInfos[2] "Jeep".Body. A context that is only a file gives an empty
// string.
std::string JsonContext::entry() const {
  std::vector<const Step*> steps;
  // The links run from the last step back to the file, so the steps are collected in that order
  // and read in reverse below. The loop stops at the File step, which keeps the file name out of
  // the entry.
  for (const Step* s = last_.get(); s->before; s = s->before.get()) steps.push_back(s);
  std::string e;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const Step& s = **it;
    switch (s.kind) {
      case Step::Kind::Item:
        if (!e.empty()) e += ".";
        e += s.text + "[" + std::to_string(s.index) + "]";
        break;
      case Step::Kind::Field:
        e = e.empty() ? s.text : e + "." + s.text;
        break;
      case Step::Kind::Named: {
        // The id as a JSON string: printable ASCII without a quote or a backslash as it is,
        // anything else as the library writes it.
        const bool plain = std::all_of(s.text.begin(), s.text.end(), [](char c) {
          return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
        });
        const std::string quoted = plain ? "\"" + s.text + "\"" : ordered_json(s.text).dump();
        e = e.empty() ? quoted : e + " " + quoted;
        break;
      }
      case Step::Kind::File:
        break;
    }
  }
  return e;
}

std::string JsonContext::Describe(std::string_view field, std::string_view problem) const {
  std::string out = file();
  if (const std::string e = entry(); !e.empty()) out += ": " + e;
  if (!field.empty()) out += ": field \"" + std::string(field) + "\"";
  out += ": ";
  out += problem;
  return out;
}

void JsonContext::Fail(std::string_view field, std::string_view problem) const {
  throw AssetError(Describe(field, problem));
}

namespace json_read {

namespace {

const char* KindOf(const ordered_json& v) {
  switch (v.type()) {
    case ordered_json::value_t::null: return "null";
    case ordered_json::value_t::object: return "an object";
    case ordered_json::value_t::array: return "an array";
    case ordered_json::value_t::string: return "a string";
    case ordered_json::value_t::boolean: return "a boolean";
    // The library stores non-negative integers it parses as unsigned and negative ones as signed;
    // a message makes no difference between them. A value written 3.0 is a float to it and is
    // called a number.
    case ordered_json::value_t::number_integer:
    case ordered_json::value_t::number_unsigned: return "an integer";
    case ordered_json::value_t::number_float: return "a number";
    default: return "a value";
  }
}

[[noreturn]] void WrongType(const ordered_json& v, const char* expected, std::string_view field,
                            const JsonContext& where) {
  // Scalars are shown with their kind, as in: expected an integer, got a string "12a". Objects and
  // arrays are named by kind alone, and null would only be said twice.
  std::string got = KindOf(v);
  if (!v.is_object() && !v.is_array() && !v.is_null()) got += " " + Show(v);
  where.Fail(field, std::string("expected ") + expected + ", got " + got);
}

template <class T>
T ConvertInteger(const ordered_json& v, std::string_view field, const JsonContext& where) {
  if (!v.is_number_integer()) WrongType(v, "an integer", field, where);
  bool fits;
  // The two storage types are compared apart: an unsigned value above the int64_t range would turn
  // negative if it were read as signed. For int, 3000000000 is over 2147483647 and is refused
  // here.
  if (v.is_number_unsigned()) {
    fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  } else {
    int64_t i = v.get<int64_t>();
    // The lower bound is tested as signed, so -1 fails for uint32_t, whose minimum is 0. The upper
    // bound is tested only for non-negative values, since a negative one cast to unsigned would
    // look huge.
    fits = i >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
           (i < 0 || static_cast<uint64_t>(i) <= static_cast<uint64_t>(std::numeric_limits<T>::max()));
  }
  if (!fits)
    where.Fail(field, "out of range: " + v.dump() + " does not fit [" +
                          std::to_string(std::numeric_limits<T>::min()) + ", " +
                          std::to_string(std::numeric_limits<T>::max()) + "]");
  return v.get<T>();
}

template <class T>
T ConvertReal(const ordered_json& v, std::string_view field, const JsonContext& where) {
  // Integers pass too, so a whole number may be written without a decimal point.
  if (!v.is_number()) WrongType(v, "a number", field, where);
  double d = v.get<double>();
  // The limit is that of T: 1e39 is a finite double but beyond the largest float, about 3.4e38, so
  // it is refused before the cast. NaN needs the isfinite test because it compares false with any
  // limit.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
    where.Fail(field, "out of range: " + v.dump());
  return static_cast<T>(d);
}

}  // namespace

std::string Show(const ordered_json& value) {
  // Invalid UTF-8 is replaced, as the library's default is to throw from dump() and that would
  // hide the error being reported.
  std::string s = value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  // Sizes are in bytes: 60 stay as they are, while 61 or more become 57 and three dots, again 60.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

// Null means the field is absent; a field holding JSON null gives a pointer to that null, which
// Optional() tests for itself. The pointer leads into `object` and is valid only while that lives
// unchanged.
const ordered_json* FindMember(const ordered_json& object, std::string_view field,
                               const JsonContext& where) {
  if (!object.is_object()) WrongType(object, "an object", "", where);
  auto it = object.find(std::string(field));
  return it == object.end() ? nullptr : &*it;
}

// A field that holds null counts as present here; Convert then refuses it as a wrong type.
const ordered_json& Member(const ordered_json& object, std::string_view field,
                           const JsonContext& where) {
  const ordered_json* v = FindMember(object, field, where);
  if (!v) where.Fail(field, "missing");
  return *v;
}

// Only JSON true and false pass; 0, 1 and "true" are refused.
template <>
bool Convert<bool>(const ordered_json& v, std::string_view field, const JsonContext& where) {
  if (!v.is_boolean()) WrongType(v, "true or false", field, where);
  return v.get<bool>();
}
template <>
int Convert<int>(const ordered_json& v, std::string_view field, const JsonContext& where) {
  return ConvertInteger<int>(v, field, where);
}
template <>
int64_t Convert<int64_t>(const ordered_json& v, std::string_view field, const JsonContext& where) {
  return ConvertInteger<int64_t>(v, field, where);
}
template <>
uint32_t Convert<uint32_t>(const ordered_json& v, std::string_view field, const JsonContext& where) {
  return ConvertInteger<uint32_t>(v, field, where);
}
template <>
float Convert<float>(const ordered_json& v, std::string_view field, const JsonContext& where) {
  return ConvertReal<float>(v, field, where);
}
template <>
double Convert<double>(const ordered_json& v, std::string_view field, const JsonContext& where) {
  return ConvertReal<double>(v, field, where);
}
template <>
std::string Convert<std::string>(const ordered_json& v, std::string_view field,
                                 const JsonContext& where) {
  if (!v.is_string()) WrongType(v, "a string", field, where);
  return v.get<std::string>();
}

}  // namespace json_read

// Returns a reference into `object`, so the document must outlive its use. WrongType sits in an
// unnamed namespace inside json_read, which still lets this file reach it by that name.
const ordered_json& RequireObject(const ordered_json& object, std::string_view field,
                                  const JsonContext& where) {
  const ordered_json& v = json_read::Member(object, field, where);
  if (!v.is_object()) json_read::WrongType(v, "an object", field, where);
  return v;
}

// An empty array passes, so a caller that needs at least one element has to check for it.
const ordered_json& RequireArray(const ordered_json& object, std::string_view field,
                                 const JsonContext& where) {
  const ordered_json& v = json_read::Member(object, field, where);
  if (!v.is_array()) json_read::WrongType(v, "an array", field, where);
  return v;
}

}  // namespace rl
