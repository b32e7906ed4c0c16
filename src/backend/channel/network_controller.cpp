#include "backend/channel/network_controller.h"

#include "backend/environment.h"
#include "backend/player_ids.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/json.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "framework/log/debug.h"
#include "platform/device.h"
#include "platform/fetch.h"
#include "platform/network_interfaces.h"
#include "utils/crypto_util.h"

namespace {

std::optional<std::string> IfSet(const std::string& id) { return id.empty() ? std::nullopt : std::optional(id); }

LoginPlatformId LinkedIds() {
  const LoginPlatformController& login = LoginPlatformController::Instance();
  return {.Google = login.GoogleId(), .Apple = login.AppleId(), .Facebook = login.FacebookId()};
}

std::string ErrorOf(const HttpResponse& response) {
  return response.IsNetworkError() ? response.FailureText : Format("HTTP {0}", response.Status);
}

void LogFailure(std::string_view subject, std::string_view reason) {
  Debug::LogErrorFormat("[Network|Recv|{0}] Error \n {1}", subject, reason);
}

// A bare path would reach whatever host the client happens to prefer; the services are only ever named in full.
void RequireAbsolute(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos || scheme == 0 || scheme + 3 == url.size()) {
    throw ArgumentException("The address '" + url + "' names no scheme and host.");
  }
}

void Read(const std::string& json, FieldRef reply) { ReadJsonText(json.empty() ? "{}" : json, reply); }

Task<bool> ResultOf(Task<Recv> reply) { co_return (co_await reply).Result(); }

}  // namespace

IRequest::IRequest(std::string url) : IRequest(std::move(url), LinkedIds()) {}

IRequest::IRequest(std::string url, const LoginPlatformId& platformIds)
    : RequestTimestamp(Clock::UtcNow().ToUnixSeconds()),
      AppID(ServiceSettings::Current().GetString("app_id")),
      AppVersion(GlobalVars::Version()),
      UserID(UidController::Instance().Id()),
      Platform(Defines::platform),
      DeviceId(DeviceIdController::Instance().DeviceId()),
      Version(GlobalVars::VersionNumber()),
      FacebookUid(IfSet(platformIds.Facebook)),
      GoogleUid(IfSet(platformIds.Google)),
      AppleUid(platformIds.Apple),
      _url(std::move(url)) {}

void IRequest::Describe(Fields& f) {
  f("requestTimestamp", RequestTimestamp);
  f("header", Header);
  f("appId", AppID);
  f("appVersion", AppVersion);
  f("userId", UserID);
  f("platform", Platform);
  f("segments", Segments);
  f("sdkVersion", SDKVersion);
  f("device_id", DeviceId);
  f("version", Version);
  f("fb_uid", FacebookUid);
  f("gg_uid", GoogleUid);
  f("apple_uid", AppleUid);
}

std::string IRequest::ToJson() const { return ::ToJson(*this); }

void Recv::Describe(Fields& f) {
  f("responseTimestamp", ResponseTimestamp);
  f("header", Header);
  f("status", Status);
  f("responseCode", ResponseCode);
}

void ErrorData::Describe(Fields& f) {
  f("code", Code);
  f("message", Message);
}

Task<bool> NetWorkController::PostInto(std::string url, std::string json, FieldRef reply) {
  try {
    RequireAbsolute(url);
    const std::string key = CryptoUtil::NetworkKey();
    const HttpRequest request{
        .Method = HttpMethod::Post,
        .Url = url,
        .Headers = {{"Content-Type", "application/json; charset=UTF-8"}, {"Cache-Control", "no-cache"}},
        .Body = CryptoUtil::EncryptAes128ToBase64(json, key).value_or(""),
        .TimeoutSeconds = Defines::NET_TIMEOUT,
    };
    const HttpResponse response = co_await Fetch(request);
    if (!response.IsSuccess()) throw IOException(ErrorOf(response));
    Read(CryptoUtil::DecryptAes128FromBase64(response.Body, key), reply);
    co_return true;
  } catch (const Exception& error) {
    LogFailure(url, error.what());
    co_return false;
  }
}

Task<bool> NetWorkController::GetInto(std::string url, FieldRef reply) {
  try {
    RequireAbsolute(url);
  } catch (const Exception& error) {
    LogFailure(url, error.what());
    co_return false;
  }
  const TimeSpan start = Clock::Monotonic();
  const HttpResponse response = co_await Fetch({.Url = url, .TimeoutSeconds = Defines::NET_TIMEOUT});
  if (!response.IsSuccess()) {
    const int64_t milliseconds = (Clock::Monotonic() - start).Ticks() / TimeSpan::TicksPerMillisecond;
    LogFailure(Format("{0}|{1}ms", url, milliseconds), ErrorOf(response));
    co_return false;
  }
  try {
    Read(response.Body, reply);
    co_return true;
  } catch (const Exception& error) {
    LogFailure(url, error.what());
    co_return false;
  }
}

Task<bool> NetWorkController::AsyncPostSuccess(const IRequest& request) { return ResultOf(AsyncPost(request)); }

bool NetWorkController::IsNetworkAvailable(int64_t minimumSpeed) {
  if (!Device::Current().IsNetworkReachable()) return false;
  const auto mentions = [](const std::string& text, std::string_view word) {
    return Strings::ToLower(text).find(word) != std::string::npos;
  };
  return std::ranges::any_of(NetworkInterfaces::Current().List(), [&](const NetworkInterface& device) {
    return device.IsUp && !device.IsLoopback && !device.IsTunnel && device.Speed >= minimumSpeed &&
           !mentions(device.Name, "virtual") && !mentions(device.Description, "virtual") &&
           Strings::ToLower(device.Description) != "microsoft loopback adapter";
  });
}
