/*
 * Downloads a JSON table of promoted apps, picks the entry for the running app and fetches that
 * entry's icon. Both managers feed a parsed table to CheckConfig, which replaces `_config` and
 * starts PreloadImage; `OnIconCached` fires later, when the sprite is in the cache. A failed
 * download or parse is logged and leaves the earlier entry in place.
 */
#include "lobby/features/promotion/velkas_manager.h"

#include "base/format.h"
#include "base/json.h"
#include "framework/context/service_settings.h"
#include "framework/log/debug.h"
#include "platform/fetch.h"
#include "platform/key_value_store.h"
#include "utils/lobby/time_util.h"

namespace {

// Spelt as stored preferences have it.
constexpr const char* PendingUrlKey = "velkas_pendind_url";

}  // namespace

void VelkasConfigData::Describe(Fields& f) {
  f("icon", icon);
  f("url", url);
  f("name", name);
}

void BaseVelkasManager::CheckConfig(const OrderedMap<std::string, VelkasConfigData>& data) {
  const std::string app = ServiceSettings::Current().GetString("app_id");
  // The app's own id wins over the default. With CONFIG_MOCK, "com.tarvik.sample" gets "Sample"
  // and any other id gets "Default"; a table with neither clears the entry.
  const VelkasConfigData* entry = data.Find(app);
  if (!entry) entry = data.Find(DEFAULT_ID);
  _config = entry ? std::optional(*entry) : std::nullopt;
  // Not awaited, so Config() already gives the new entry while its icon is still on the way.
  if (_config) PreloadImage(_config->icon).Forget();
}

// Takes the address by value, because a later CheckConfig may replace `_config` while the download
// is suspended.
Task<> BaseVelkasManager::PreloadImage(std::string url) {
  // Spares a new download at each refresh. A failed address never enters the cache, so the next
  // CheckConfig that names it tries again.
  if (url.empty() || _cacheIcons.Contains(url)) co_return;
  const HttpResponse response = co_await Fetch({.Method = HttpMethod::Get, .Url = url, .TimeoutSeconds = NET_TIMEOUT});
  if (!response.IsSuccess()) {
    Debug::LogError("[Velkas] PreloadImage Faild: " + response.Error());
    co_return;
  }
  try {
    const Sprite icon = Sprite::FromImageBytes(response.Body, url);
    // Two downloads of one address may cross; the first one stays.
    if (_cacheIcons.TryAdd(url, icon)) OnIconCached(url);
  } catch (const Exception& error) {
    Debug::LogError("[Velkas] PreloadImage Faild: " + std::string(error.what()));
  }
}

std::string BaseVelkasManager::PendingUrl() const { return KeyValueStore::Preferences().GetString(PendingUrlKey); }

void BaseVelkasManager::SetPendingUrl(std::string url) {
  KeyValueStore::Preferences().SetString(PendingUrlKey, std::move(url));
  KeyValueStore::Preferences().Flush();
}

void VelkasManager::Init() {
  // The exchange sets the flag and returns its old value, so a second call leaves before it can
  // subscribe again and double the fetches.
  if (std::exchange(_started, true)) return;
  AsyncVelkasConfig().Forget();
  TimeUtil::IntervalHour().Subscribe(this, [this] { AsyncVelkasConfig().Forget(); });
}

Task<> VelkasManager::AsyncVelkasConfig() {
  const std::string url = ServiceSettings::Current().GetString("velkas_url");
  const HttpResponse response = co_await Fetch({.Method = HttpMethod::Get, .Url = url, .TimeoutSeconds = NET_TIMEOUT});
  // Being offline is no fault: the next hour tries again.
  if (!response.IsSuccess()) {
    Debug::LogWarning("[Velkas] Recv Error");
    co_return;
  }
  try {
    // Parsing ends before CheckConfig starts, so a malformed document throws without touching the
    // current entry.
    CheckConfig(FromJson<OrderedMap<std::string, VelkasConfigData>>(response.Body));
  } catch (const Exception& error) {
    Debug::LogError(std::string("[Velkas] Async Config Error : \n ") + error.what());
  }
}

const char* const FakeVelkasManager::CONFIG_MOCK = R"({
  "com.tarvik.sample": {"icon": "https://cdn.example.com/velkas/sample.png", "url": "https://example.com/sample",
                        "name": "Sample"},
  "default": {"icon": "https://cdn.example.com/velkas/default.png", "url": "https://example.com/default",
              "name": "Default"}
})";

void FakeVelkasManager::Init() {
  if (std::exchange(_started, true)) return;
  AsyncVelkasConfigMock();
  // Set after the first read, so the first link carries the ticks of an unset time; OnSecond sets
  // it before reading.
  _readAt = Clock::UtcNow();
  TimeUtil::IntervalRemainTime().Subscribe(this, [this] { OnSecond(); });
}

void FakeVelkasManager::OnSecond() {
  const DateTime now = Clock::UtcNow();
  // After a read at 12:00:00, a call at 12:04:59 returns and one at 12:05:00 reads again.
  if (now - _readAt < TimeSpan::FromMinutes(5)) return;
  _readAt = now;
  AsyncVelkasConfigMock();
}

void FakeVelkasManager::AsyncVelkasConfigMock() {
  // Parsed afresh each time, so the suffix added below goes on the plain link and does not pile
  // up.
  CheckConfig(FromJson<OrderedMap<std::string, VelkasConfigData>>(CONFIG_MOCK));
  // A new link each time, so that following one never uses up the next.
  if (_config) _config->url = Format("{0}/?v{1}", _config->url, _readAt.Ticks());
}
