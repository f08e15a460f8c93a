#include "game/levels/credits.h"

#include <exception>

#include "engine/assets/json_read.h"
#include "engine/assets/localization.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace rl {

namespace {

// Puts `value` where `placeholder` stands in `text` (once).
std::string Fill(std::string text, const std::string& placeholder, const std::string& value) {
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace

Credits LoadCredits() {
  Credits credits;
  try {
    auto doc = Resources::Load(kCreditsAsset);
    JsonContext file(kCreditsAsset);
    const auto& libraries = RequireArray(*doc, "Libraries", file);
    for (size_t i = 0; i < libraries.size(); ++i) {
      JsonContext where = file.Item("Libraries", i);
      CreditsLibrary library;
      library.name = Require<std::string>(libraries[i], "Name", where);
      where = where.Named(library.name);
      library.license = Optional<std::string>(libraries[i], "License", "", where);
      library.licenseKey = Optional<std::string>(libraries[i], "LicenseKey", "", where);
      if (library.name.empty()) where.Fail("Name", "must not be empty");
      if (library.license.empty() == library.licenseKey.empty())
        where.Fail("License", "give exactly one of \"License\" and \"LicenseKey\"");
      credits.libraries.push_back(std::move(library));
    }
  } catch (const std::exception& e) {
    Log::Error("credits: {}; the credits list no libraries", e.what());
    credits.libraries.clear();
  }
  return credits;
}

std::string CreditsLine(const CreditsLibrary& library) {
  Localization& texts = Localization::Get();
  const std::string license = library.licenseKey.empty() ? library.license : texts.Text(library.licenseKey);
  return Fill(Fill(texts.Text("CreditsLibraryLine"), "{0}", library.name), "{1}", license);
}

}  // namespace rl
