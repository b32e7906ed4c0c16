#include "lobby/delivery/i2_loader.h"

#include <algorithm>

#include "base/console.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/bundle.h"
#include "engine/content/content_element.h"
#include "engine/content/content_files.h"
#include "engine/localization/localization.h"

namespace {

struct LoaderState {
  bool NowLoading = false;
};

bool IsLoaded(std::string_view language) {
  return std::ranges::any_of(Localization::Languages(),
                             [&](const std::string& known) { return Strings::EqualsIgnoreCase(known, language); });
}

}  // namespace

void I2Loader::Load(const std::string& language, bool relocalize) {
  if (Global<LoaderState>().NowLoading || IsLoaded(language)) return;
  Guarded([&] {
    const std::string name = "i2subset_" + Strings::ToLower(language);
    const std::shared_ptr<Bundle> bundle = Bundle::Open(name);
    const std::optional<std::string> file = bundle ? bundle->FindFile(name, ".language.xml") : std::nullopt;
    if (!file) return;
    Localization::AddSource(ContentElement::Parse(ContentFiles::Read(*file), *file));
    if (relocalize) Localization::Refresh();
  });
}

Task<> I2Loader::LoadAsync(std::string language, bool relocalize) {
  if (IsLoaded(language) || std::exchange(Global<LoaderState>().NowLoading, true)) co_return;
  co_await Wait::NextFrame();
  Global<LoaderState>().NowLoading = false;
  Load(language, relocalize);
}
