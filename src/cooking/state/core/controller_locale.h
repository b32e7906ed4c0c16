#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/format.h"
#include "cooking/state/core/controller_state.h"
#include "platform/device.h"

struct Config_Locale;

/// The languages of the cooking side.
namespace Locale::Utils {

inline constexpr SystemLanguage DefaultLanguage = SystemLanguage::English;
inline constexpr std::array SupportedLanguages{SystemLanguage::Dutch,
                                               SystemLanguage::English,
                                               SystemLanguage::French,
                                               SystemLanguage::German,
                                               SystemLanguage::Italian,
                                               SystemLanguage::Japanese,
                                               SystemLanguage::Korean,
                                               SystemLanguage::Portuguese,
                                               SystemLanguage::Russian,
                                               SystemLanguage::Spanish,
                                               SystemLanguage::Chinese,
                                               SystemLanguage::ChineseSimplified,
                                               SystemLanguage::ChineseTraditional};

/// The supported language that serves this one.
SystemLanguage FixLanguage(SystemLanguage language);
inline SystemLanguage FixedSystemLanguage() { return FixLanguage(Device::Current().Language()); }

}  // namespace Locale::Utils

/// The language and texts of the cooking side. The id "Common.Yes" is the term "Cook/Common/Yes".
class Controller_Locale final : public Controller_State<Controller_Locale> {
 public:
  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void PostLoad() override;
  void Save(XmlNode node) override;
  void TryRefreshConfig() override;

  SystemLanguage CurrentLocale() const { return _language; }
  void SetCurrentLocale(SystemLanguage language);
  std::string CurrentLocaleString() const { return ToText(_language); }

  static std::string TermOf(std::string_view id);
  static std::string Trans(std::string_view id);
  /// "---" when the text and the arguments do not fit.
  template <class... Args>
  static std::string TransFormat(std::string_view id, const Args&... args) {
    return TransFormatList(id, {FormatArgument(args)...});
  }
  /// The same, with arguments known only at run time.
  static std::string TransFormatList(std::string_view id, std::span<const FormatArgument> arguments);
  /// "2h 15m"
  static std::string FormatTimeMinutes(float minutes);

  /// Whether the id has a term, or the locale config lists it. The text always comes from the term.
  bool CanTrans(std::string_view id) const;
  std::string TransWithFallback(std::string_view id, std::string_view fallbackId) const;
  /// The first that has a text, or else the last.
  std::string TransWithFallback(std::span<const std::string> ids) const;

 private:
  static std::string TransFormatList(std::string_view id, std::initializer_list<FormatArgument> arguments) {
    return TransFormatList(id, std::span<const FormatArgument>(arguments.begin(), arguments.size()));
  }
  void ReloadCurrentLocale();
  void ReloadDefaultLocale();
  void ApplyFontSettings() const;

  SystemLanguage _language = Locale::Utils::FixedSystemLanguage();
  std::shared_ptr<const Config_Locale> _defaultLocale;
  std::shared_ptr<const Config_Locale> _currentLocale;
};
