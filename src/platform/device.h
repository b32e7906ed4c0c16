#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/signal.h"
#include "platform/replaceable.h"

NAMED_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
           English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
           Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
           SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
           ChineseTraditional, Unknown);

/// `Success` is the short double tap that a finished scene or reward asks for.
enum class HapticStrength { Light, Medium, Heavy, Success };

/// The machine that the game runs on. Without a window it keeps to itself: it opens no browser, and has a clipboard
/// of its own. The time zone's offset is `Clock::UtcOffset`; free space is `FileSystem::AvailableSpace`.
class Device : public Replaceable<Device> {
 public:
  static std::unique_ptr<Device> CreateDefault();
  /// From a locale name such as "pt_BR.UTF-8".
  static SystemLanguage LanguageOfLocale(std::string_view locale);
  virtual ~Device() = default;

  virtual bool IsNetworkReachable() const;

  /// Random, made once and kept in the data folder. Servers take it as the login, so it is never logged.
  virtual std::string UniqueId() const;
  virtual std::string PlatformName() const;
  virtual std::string OperatingSystem() const;
  virtual std::string Model() const;
  virtual int MemoryMegabytes() const;
  virtual SystemLanguage Language() const;
  /// Such as "CET".
  virtual std::string TimeZoneName() const;
  /// From UTC, without daylight saving.
  virtual int StandardOffsetMinutes() const;
  /// Such as "BR"; empty if the locale names none.
  virtual std::string Region() const;

  virtual std::string Clipboard() const;
  virtual void SetClipboard(const std::string& text);
  /// Web and mail addresses only, since some come from servers.
  virtual void OpenUrl(const std::string& url);
  /// A desktop has no toasts of its own, so whoever listens to `ToastRequested` draws it.
  virtual void ShowToast(const std::string& text) { ToastRequested(text); }
  /// Nothing on a desktop can shake.
  virtual void Vibrate(HapticStrength) {}
  /// Hands memory that the game has freed back to the system.
  virtual void ReturnFreeMemory();

  /// The latest link that opened the game or reached it since; empty if none has.
  const std::string& DeepLink() const { return _deepLink; }
  void ReceiveDeepLink(std::string url);

  Signal<const std::string&> DeepLinkReceived;
  Signal<const std::string&> ToastRequested;
  Signal<> LowMemory;

 private:
  std::string _deepLink;
  std::string _clipboard;
};
