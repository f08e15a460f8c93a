#include "game/catalogue/currency_info.h"

#include <map>

#include "engine/assets/resources.h"

namespace rl {

std::shared_ptr<const CurrencyInfo> CurrencyInfo::Find(const std::string& name) {
  // One object per name for the whole run, so that every price in "Coin" points at the same
  // currency whichever settings file named it.
  static std::map<std::string, std::shared_ptr<const CurrencyInfo>> interned;
  const std::string path = AssetPath(name);
  if (name.empty() || !Resources::Exists(path)) return nullptr;
  Resources::LoadJson(path);  // a malformed currency asset stops the load like any other
  auto& slot = interned[name];
  if (!slot) slot = std::make_shared<const CurrencyInfo>(name);
  return slot;
}

}  // namespace rl
