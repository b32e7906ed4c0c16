#include "platform/device.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "base/console.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "platform/http.h"

namespace {

/// In the order of `SystemLanguage`.
constexpr std::string_view LanguageCodes =
    "af ar eu be bg ca zh cs da nl en et fo fi fr de el he hu is id it ja ko lv lt nb pl pt ro ru sr sk sl es sv th tr "
    "uk vi";

bool HasWindow() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

utsname SystemName() {
  utsname name{};
  uname(&name);
  return name;
}

std::string_view CurrentLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* locale = std::getenv(variable); locale && *locale) return locale;
  }
  return {};
}

}  // namespace

std::unique_ptr<Device> Device::CreateDefault() { return std::make_unique<Device>(); }

SystemLanguage Device::LanguageOfLocale(std::string_view locale) {
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  if (code.empty() || code == "C" || code == "POSIX") return SystemLanguage::English;
  if (locale.starts_with("zh_TW") || locale.starts_with("zh_HK")) return SystemLanguage::ChineseTraditional;
  if (code == "zh") return SystemLanguage::ChineseSimplified;
  const auto codes = Strings::Words(LanguageCodes);
  const auto found = std::ranges::find(codes, code);
  return found == codes.end() ? SystemLanguage::Unknown : static_cast<SystemLanguage>(found - codes.begin());
}

bool Device::IsNetworkReachable() const { return HttpClient::Current().IsReachable(); }

std::string Device::UniqueId() const {
  FileSystem& files = FileSystem::Current();
  const std::string path = DataFolder::PathOf("device_id");
  std::string id = Strings::Trim(files.TryRead(path).value_or(""));
  if (id.empty()) {
    id = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(16)));
    Guarded([&] { files.WriteAtomically(path, id); });
  }
  return id;
}

std::string Device::PlatformName() const { return SDL_GetPlatform(); }

std::string Device::OperatingSystem() const {
  const utsname name = SystemName();
  return std::string(name.sysname) + " " + name.release;
}

std::string Device::Model() const { return std::string("Desktop ") + SystemName().machine; }

int Device::MemoryMegabytes() const { return SDL_GetSystemRAM(); }

SystemLanguage Device::Language() const { return LanguageOfLocale(CurrentLocale()); }

std::string Device::Region() const {
  const std::string_view locale = CurrentLocale();
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  const size_t separator = name.find('_');
  return separator == name.npos ? "" : std::string(name.substr(separator + 1));
}

int Device::StandardOffsetMinutes() const {
  tzset();
  return static_cast<int>(-timezone / 60);
}

std::string Device::TimeZoneName() const {
  const time_t now = std::time(nullptr);
  tm local{};
  return localtime_r(&now, &local) && local.tm_zone ? local.tm_zone : "UTC";
}

std::string Device::Clipboard() const {
  if (!HasWindow()) return _clipboard;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Device::SetClipboard(const std::string& text) {
  _clipboard = text;
  if (HasWindow()) SDL_SetClipboardText(text.c_str());
}

void Device::OpenUrl(const std::string& url) {
  const bool isAllowed = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
  if (!isAllowed || !HasWindow() || SDL_OpenURL(url.c_str()) != 0) Console::Info("Not opened: '" + url + "'");
}

void Device::ReturnFreeMemory() { malloc_trim(0); }

void Device::ReceiveDeepLink(std::string url) {
  _deepLink = url;
  DeepLinkReceived(url);
}
