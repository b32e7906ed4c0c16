/*
 * Fetches one promotion and publishes it with its pictures and a tracking link. `Init` stores the
 * key and the place, then starts `Request`, which posts a form and passes the reply to
 * `OnSuccess`; that downloads both pictures and sets `_data` last. `OnSuccess` reads `_appkey` and
 * `_creative`, so they must be set before it runs.
 */
#include "backend/cross_promotion/game_ads_teleport.h"

#include "base/format.h"
#include "base/json.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/encoding.h"
#include "platform/fetch.h"

namespace {

constexpr float TimeoutSeconds = 15;

}  // namespace

void GameAdsTeleportResponse::Data::Describe(Fields& f) {
  f("app_id", app_id);
  f("app_nick", app_nick);
  f("target_app_id", target_app_id);
  f("show_lobby_icon_on", show_lobby_icon_on);
  f("show_life_zero_on", show_life_zero_on);
  f("show_fail_lobby_on", show_fail_lobby_on);
  f("url", url);
  f("banner_image", banner_image);
  f("icon_image", icon_image);
}

void GameAdsTeleportResponse::Describe(Fields& f) {
  f("success", success);
  f("data", data);
}

GameAdsTeleport& GameAdsTeleport::Instance() { return Global<GameAdsTeleport>(); }

void GameAdsTeleport::Init(std::string appKey, std::string cmd, std::string platform,
                           CROSS_PROMOTION_DISPLAY_PLACE creative) {
  _appkey = std::move(appKey);
  _creative = creative;
  // Uses `_appkey` because `appKey` has been moved from. `Init` does not wait for the outcome;
  // watch `Data` for it.
  Request({{"device", std::move(platform)}, {"app_key", _appkey}, {"cmd", std::move(cmd)}}).Forget();
}

Task<> GameAdsTeleport::Request(OrderedMap<std::string, std::string> param) {
  std::string form;
  for (const auto& [name, value] : param) {
    // Gives text such as "device=android&app_key=abc". Escaping keeps a "&" or "=" inside a value
    // from splitting the form.
    form += (form.empty() ? "" : "&") + UrlText::Escape(name) + "=" + UrlText::Escape(value);
  }
  HttpRequest request{.Method = HttpMethod::Post,
                      .Url = ServiceSettings::Current().GetString("cross_promotion_url"),
                      .Body = std::move(form),
                      .TimeoutSeconds = TimeoutSeconds};
  request.Headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  request.Headers.emplace_back("Cache-Control", "no-cache");
  const HttpResponse response = co_await Fetch(std::move(request));
  if (!response.IsSuccess()) throw FormatException("The promotion service answered " + response.Error());
  co_await OnSuccess(response.Body);
}

Task<> GameAdsTeleport::OnSuccess(std::string json) {
  const auto reply = FromJson<GameAdsTeleportResponse>(json);
  // A request can succeed over HTTP and still bring no promotion.
  if (!reply.success) co_return;
  Task<Sprite> icon = DownloadImage(reply.data.icon_image);
  Task<Sprite> banner = DownloadImage(reply.data.banner_image);
  const Sprite iconSprite = co_await icon;
  const Sprite bannerSprite = co_await banner;
  // Publishes both pictures or nothing, so whoever reads `_data` never has to handle a half-loaded
  // promotion.
  if (!iconSprite || !bannerSprite) co_return;
  const std::string key = Strings::ToUpper(_appkey);
  const std::string place = ToText(_creative);
  // The added text starts with "&", so the service's `url` must already have a query. Key "abc"
  // and place text "p" add "&adgroup=ABC&creative=p&c=ABC" and so on.
  _data = std::make_shared<const GameAdsTeleportData>(
      GameAdsTeleportData{reply.data, iconSprite, bannerSprite,
                          Format("{0}&adgroup={1}&creative={2}&c={1}&psid={1}&psn={1}&pssid={2}&pssn={2}&kw={2}",
                                 reply.data.url, key, place)});
}

Task<Sprite> GameAdsTeleport::DownloadImage(std::string url) {
  const HttpResponse response =
      co_await Fetch({.Method = HttpMethod::Get, .Url = std::move(url), .TimeoutSeconds = TimeoutSeconds});
  if (!response.IsSuccess()) co_return Sprite();
  try {
    co_return Sprite::FromImageBytes(response.Body);
  } catch (const Exception&) {
    // Bytes that are no image end like a failed download, so the caller has one empty sprite to
    // test for.
    co_return Sprite();
  }
}
