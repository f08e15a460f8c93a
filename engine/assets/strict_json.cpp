#include "engine/assets/strict_json.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace rl::strict_json {

namespace {

using Json = nlohmann::ordered_json;
using Members = Json::object_t::Container;  // the ordered map's own vector of pairs

// Up to this many members a key is looked for among them; a bigger object also keeps a set
// of its keys, so one with thousands of members is not quadratic.
constexpr size_t kLinearMembers = 32;

// Receives the library's tokens and builds the document (the library's own DOM builder
// does the same, without the check). Only the innermost open array or object grows, so
// the pointers to the open containers stay valid while their children are built.
class Builder {
 public:
  explicit Builder(Json& root) : root_(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(Json::number_integer_t v) { return Put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
  bool string(Json::string_t& v) { return Put(std::move(v)); }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) {
    open_.push_back({Place(Json::value_t::object), nullptr});
    return true;
  }
  bool key(Json::string_t& k) {
    Open& o = open_.back();
    auto& members = static_cast<Members&>(o.value->get_ref<Json::object_t&>());
    if (o.keys) {
      if (!o.keys->insert(k).second) throw DuplicateKey(k);
    } else {
      for (const auto& m : members)
        if (m.first == k) throw DuplicateKey(k);
      if (members.size() + 1 > kLinearMembers) {
        o.keys = std::make_unique<std::unordered_set<std::string>>();
        for (const auto& m : members) o.keys->insert(m.first);
        o.keys->insert(k);
      }
    }
    // The members are pairs with a constant key: a growing vector of them copies each member,
    // its whole subtree with it, since such a pair cannot be moved without the risk of a throw.
    // Growing by hand moves the values over and copies only the keys.
    if (members.size() == members.capacity()) {
      Members grown;
      grown.reserve(std::max<size_t>(4, 2 * members.size()));
      for (auto& m : members) grown.emplace_back(m.first, std::move(m.second));
      members.swap(grown);
    }
    members.emplace_back(std::move(k), nullptr);
    slot_ = &members.back().second;
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open_.push_back({Place(Json::value_t::array), nullptr});
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    throw ex;  // the library's own error, its line and column in the text
  }

 private:
  struct Open {
    Json* value;
    std::unique_ptr<std::unordered_set<std::string>> keys;  // big objects only
  };

  // Where the next value goes: the root, the end of the open array, or the member just named.
  template <class V>
  Json* Place(V&& v) {
    if (open_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Json* parent = open_.back().value;
    if (parent->is_array()) {
      auto& items = parent->get_ref<Json::array_t&>();
      items.emplace_back(std::forward<V>(v));
      return &items.back();
    }
    *slot_ = Json(std::forward<V>(v));
    return slot_;
  }
  template <class V>
  bool Put(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }

  Json& root_;
  std::vector<Open> open_;
  Json* slot_ = nullptr;
};

}  // namespace

Json Parse(const std::string& text) {
  Json root;
  Builder builder(root);
  Json::sax_parse(text, &builder);
  return root;
}

}  // namespace rl::strict_json
