/*
 * Adds a language from bundles in two steps: its terms from one bundle and the font those terms
 * name from another. LoadAsync lets a frame pass and hands over to Load, which does nothing for a
 * known language. Shared state holds the flag of a pending request and the font bundles opened so
 * far. A missing bundle, file or font term skips its step quietly, while a fault ends the guarded
 * block it occurs in.
 */
#include "lobby/delivery/i2_loader.h"

#include <algorithm>
#include <map>

#include "base/console.h"
#include "base/format.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/bundle.h"
#include "engine/content/content_element.h"
#include "engine/content/content_files.h"
#include "engine/localization/localization.h"
#include "engine/render/font.h"

namespace {

/// The one font that every language has built in.
constexpr std::string_view BuiltInFont = "Font/POETSENONE-REGULAR";
constexpr std::string_view FontTerm = "Font_Normal";

struct LoaderState {
  bool NowLoading = false;
  /// The font bundles opened so far, by name. One that was not there is looked for again next time.
  std::map<std::string, std::shared_ptr<Bundle>, std::less<>> Bundles;
};

bool IsLoaded(std::string_view language) {
  // Case is ignored, so "french" counts as loaded once "French" is.
  return std::ranges::any_of(Localization::Languages(),
                             [&](const std::string& known) { return Strings::EqualsIgnoreCase(known, language); });
}

}  // namespace

void I2Loader::Load(const std::string& language, bool relocalize) {
  if (Global<LoaderState>().NowLoading || IsLoaded(language)) return;
  Guarded([&] {
    // "French" gives "i2subset_french", which names both the bundle and the file looked for in it.
    const std::string name = "i2subset_" + Strings::ToLower(language);
    const std::shared_ptr<Bundle> bundle = Bundle::Open(name);
    const std::optional<std::string> file = bundle ? bundle->FindFile(name, ".language.xml") : std::nullopt;
    if (!file) return;
    const ContentElement terms = ContentElement::Parse(ContentFiles::Read(*file), *file);
    // The font comes before the terms and the refresh, so that it can be found by the time the
    // texts are set anew.
    LoadFont(terms);
    Localization::AddSource(terms);
    if (relocalize) Localization::Refresh();
  });
}

void I2Loader::LoadFont(const ContentElement& terms) {
  const auto term = std::ranges::find_if(terms.Children, [](const ContentElement& child) {
    const ContentAttribute* key = child.Find("key");
    return key && key->Value == FontTerm;
  });
  if (term == terms.Children.end()) return;
  // A fault ends the fonts only: the language comes without its own font.
  Guarded([&] {
    const std::string& path = term->Text;
    if (Font::Find(path) || path == BuiltInFont) return;
    // "Font/ABC" splits into "Font" and "ABC": bundle and file are looked up as "abc", but the
    // font is added under the full path, which is what Font::Find is asked for.
    const std::vector<std::string> parts = Strings::Split(path, '/');
    // The next line reads parts[1], so Fail must not return here.
    if (parts.size() < 2 || parts[1].empty()) term->Place.Fail(Format("the font \"{0}\" is not Font/<name>", path));
    const std::string name = Strings::ToLower(parts[1]);
    auto& bundles = Global<LoaderState>().Bundles;
    auto cached = bundles.find(name);
    // An entry can hold null from an earlier try. insert_or_assign replaces it, where a plain
    // insert would keep the null.
    if (cached == bundles.end() || !cached->second) cached = bundles.insert_or_assign(name, Bundle::Open(name)).first;
    if (!cached->second) return;
    // The order is a preference: an .otf file is used only if there is no .ttf file.
    for (const std::string_view suffix : {".ttf", ".otf"}) {
      if (const std::optional<std::string> file = cached->second->FindFile(name, suffix)) {
        Font::Add(path, *file);
        return;
      }
    }
  });
}

Task<> I2Loader::LoadAsync(std::string language, bool relocalize) {
  // The exchange tests and sets the flag in one step: the first request sees false and goes on,
  // one that comes during the waited frame sees true and leaves. A known language returns before
  // the flag is touched.
  if (IsLoaded(language) || std::exchange(Global<LoaderState>().NowLoading, true)) co_return;
  co_await Wait::NextFrame();
  // Must be cleared before Load, which returns at once while the flag is set.
  Global<LoaderState>().NowLoading = false;
  Load(language, relocalize);
}
