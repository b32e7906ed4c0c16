/*
 * Sends one request to an address and turns the response into a flag and a readable message.
 */
#include "cooking/delivery/utility_cdn_debug.h"

#include "base/format.h"
#include "cooking/delivery/net_utils.h"
#include "platform/fetch.h"

namespace {

// The address is taken by value, because the coroutine may outlive the string it was called with.
Task<Utility_Cdn_Debug::Result_Check> Request(std::string url) {
  const HttpResponse response = co_await Fetch({.Url = url});
  const std::string error = response.Error();
  // Success means an empty error text; the message then reads like "OK (200)".
  co_return {url, error.empty(), Format("{0} ({1})", error.empty() ? "OK" : error, response.Status)};
}

}  // namespace

std::string Utility_Cdn_Debug::Result_Check::ToString() const {
  return Format("Url: '{0}', Success: {1}, Message: '{2}'", Url, Success, Message);
}

Utility_Cdn_Debug Utility_Cdn_Debug::CheckBundles(std::string_view platform, std::string_view baseUrl,
                                                  std::string_view version) {
  // Takes the platform's name, so "Android" becomes the folder "android".
  const std::string link = NetUtils::GetBundlesLink(NetUtils::GetRuntimePlatformPrefix(platform), version);
  return Utility_Cdn_Debug(Format("{0}/{1}", baseUrl, link));
}

Task<Utility_Cdn_Debug::Result_Check> Utility_Cdn_Debug::Check() const { return Request(_url); }
