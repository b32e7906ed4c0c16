/*
 * Keeps the player's language for the cooking side and turns ids into translated, formatted texts.
 * The language comes from the saved state or else from the device, and is narrowed to a supported
 * one before use. Texts are read from the localization terms; the two locale configs only help
 * CanTrans decide whether an id is known. A language change reloads the config, updates the fonts,
 * tells listeners and saves, in that order.
 */
#include "cooking/state/core/controller_locale.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "base/strings.h"
#include "cooking/state/config/config_locale.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/utils/font_holder.h"
#include "engine/localization/localization.h"
#include "events/app_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"
#include "framework/time/time_delta.h"
#include "utils/lobby/term_format.h"

REGISTER_STATE_CONTROLLER(Controller_Locale);

namespace {

// A plain function with fixed parameters, since TransFormat is a template.
std::string TranslateDuration(std::string_view id, int first, int second) {
  return Controller_Locale::TransFormat(id, first, second);
}

// The constant exists for its initializer, which registers the translator during static
// initialization.
const bool ServesDurations = (TimeDelta::SetTranslator(TranslateDuration), true);

}  // namespace

// Chinese is itself in the supported list, so it must be mapped to ChineseSimplified before the
// lookup. A language outside the list becomes English.
SystemLanguage Locale::Utils::FixLanguage(SystemLanguage language) {
  if (language == SystemLanguage::Chinese) return SystemLanguage::ChineseSimplified;
  return std::ranges::count(SupportedLanguages, language) > 0 ? language : DefaultLanguage;
}

void Controller_Locale::Load(XmlNode node) {
  _language = Locale::Utils::FixLanguage(node.GetAttrValue("current_locale", _language));
}

void Controller_Locale::Save(XmlNode node) { node.AddAttrValue("current_locale", _language); }

void Controller_Locale::PostLoad() {
  ReloadDefaultLocale();
  TryRefreshConfig();
  ApplyFontSettings();
}

void Controller_Locale::TryRefreshConfig() {
  if (Configs::Current().EnableLocales) ReloadCurrentLocale();
}

void Controller_Locale::SetCurrentLocale(SystemLanguage language) {
  _language = Locale::Utils::FixLanguage(language);
  ReloadCurrentLocale();
  ApplyFontSettings();
  EventManager::Fire(Settings_LanguageChange{_language});
  Owner->Save();
}

void Controller_Locale::ReloadCurrentLocale() {
  _currentLocale = Context_Cooking::Instance().ConfigsLoader->GetLatest<Config_Locale>(CurrentLocaleString());
}

// On failure the default locale loaded earlier, if there is one, stays in use.
void Controller_Locale::ReloadDefaultLocale() {
  const std::string language = ToText(Locale::Utils::DefaultLanguage);
  if (auto locale = Context_Cooking::Instance().ConfigsLoader->GetEmbedded<Config_Locale>(language)) {
    _defaultLocale = std::move(locale);
  } else {
    Log::TraceErrorFormat(Tag_Cooking_Log::Locale,
                          "Controller_Locale.ReloadDefaultLocale(). Loading embedded locale fail! {0}", language);
  }
}

void Controller_Locale::ApplyFontSettings() const {
  if (const Ref<FontHolder> fonts = FontHolder::Instance()) fonts->UpdateSettings_Font(_language);
}

std::string Controller_Locale::TermOf(std::string_view id) { return "Cook/" + Strings::Replace(id, ".", "/"); }

std::string Controller_Locale::Trans(std::string_view id) { return AppUtils::TermFormat(TermOf(id)); }

std::string Controller_Locale::TransFormatList(std::string_view id, std::span<const FormatArgument> arguments) {
  try {
    return FormatList(Trans(id), arguments);
  } catch (const FormatException& error) {
    Log::TraceException(Exception_Translate(std::string(id), error));
    return "---";
  }
}

// Fractions are dropped: 45.9 gives 45 minutes. 125 gives 2 hours and "05" minutes, padded to two
// digits, and 120 gives the hours alone.
std::string Controller_Locale::FormatTimeMinutes(float minutes) {
  const int whole = Math::ToInt(std::floor(minutes));
  if (whole < 60) return Format("{0:D}{1}", whole, Trans("Common.TimeMinutes"));
  const std::string hours = Format("{0}{1}", whole / 60, Trans("Common.TimeHours"));
  return whole % 60 == 0 ? hours : Format("{0} {1:D2}{2}", hours, whole % 60, Trans("Common.TimeMinutes"));
}

bool Controller_Locale::CanTrans(std::string_view id) const {
  // The terms are what players read, so no table has to repeat them.
  if (!Localization::Find(TermOf(id)).value_or("").empty()) return true;
  // A current locale that is missing or has no translations gives way to the default one as a
  // whole; single ids missing from a filled one do not.
  const auto& locale = _currentLocale && !_currentLocale->Translations.empty() ? _currentLocale : _defaultLocale;
  return locale && !locale->Translations.GetOr(id).empty();
}

std::string Controller_Locale::TransWithFallback(std::string_view id, std::string_view fallbackId) const {
  return Trans(CanTrans(id) ? id : fallbackId);
}

std::string Controller_Locale::TransWithFallback(std::span<const std::string> ids) const {
  if (ids.empty()) return Trans({});
  // The search stops before the last id, so the result can always be dereferenced and the last
  // serves unchecked. This needs the empty check above.
  return Trans(*std::find_if(ids.begin(), ids.end() - 1, [this](const std::string& id) { return CanTrans(id); }));
}
