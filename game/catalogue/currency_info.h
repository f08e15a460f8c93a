#pragma once
// A currency. It has no data of its own: it is known by its asset name, and an asset file
// "Settings/Currencies/<name>" makes the name a currency the catalogue may price in.
#include <memory>
#include <string>

namespace rl {

class CurrencyInfo {
 public:
  explicit CurrencyInfo(std::string name) : name_(std::move(name)) {}

  // The asset's name: "Coin".
  const std::string& Id() const { return name_; }

  // The currency asset of that name, shared by every entry priced in it; null when there is
  // no such asset. Currencies live as long as anything refers to them.
  static std::shared_ptr<const CurrencyInfo> Find(const std::string& name);
  // Where the asset of a currency lies.
  static std::string AssetPath(const std::string& name) { return "Settings/Currencies/" + name; }

 private:
  std::string name_;
};

}  // namespace rl
