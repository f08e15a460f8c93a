/*
 * Reads the credits document into records and turns a record into the line shown for it.
 * CreditsFromJson throws at the first bad entry, and LoadCredits catches that, so one bad library
 * leaves the whole list empty instead of a partial one.
 */
#include "game/levels/credits.h"

#include <exception>

#include "engine/assets/json_read.h"
#include "engine/assets/localization.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace rl {


Credits CreditsFromJson(const nlohmann::ordered_json& doc, const std::string& path) {
  Credits credits;
  JsonContext file(path);
  if (!doc.is_object()) file.Fail("", "expected an object, got " + json_read::Show(doc));
  const auto& libraries = RequireArray(doc, "Libraries", file);
  for (size_t i = 0; i < libraries.size(); ++i) {
    JsonContext where = file.Item("Libraries", i);
    if (!libraries[i].is_object()) where.Fail("", "expected an object, got " + json_read::Show(libraries[i]));
    CreditsLibrary library;
    library.name = Require<std::string>(libraries[i], "Name", where);
    // Checked before the context takes the name, so this error can only point at the entry by its
    // index.
    if (library.name.empty()) where.Fail("Name", "must not be empty");
    where = where.Named(library.name);
    library.license = Optional<std::string>(libraries[i], "License", "", where);
    library.licenseKey = Optional<std::string>(libraries[i], "LicenseKey", "", where);
    // Equal means both are empty or both are filled. "zlib" with no key compares false with true
    // and passes; a field given as "" counts as left out.
    if (library.license.empty() == library.licenseKey.empty())
      where.Fail("License", "give exactly one of \"License\" and \"LicenseKey\"");
    credits.libraries.push_back(std::move(library));
  }
  return credits;
}

Credits LoadCredits() {
  try {
    return CreditsFromJson(*Resources::Load(kCreditsAsset), kCreditsAsset);
  } catch (const std::exception& e) {
    Log::Error("credits: {}; the credits list no libraries", e.what());
    return {};
  }
}

std::string CreditsLine(const CreditsLibrary& library) {
  // A name and a licence's name: nothing in the line is a word to translate but the
  // licences given by key.
  const std::string license =
      library.licenseKey.empty() ? library.license : Localization::Get().Text(library.licenseKey);
  return library.name + " — " + license;
}

}  // namespace rl
