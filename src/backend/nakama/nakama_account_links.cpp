// Taking a sign-in provider's identity over for this account, and joining the account that holds one. The provider's
// token goes with each request: the server acts only on an identity that the token proves.

#include <nlohmann/json.hpp>

#include "backend/environment.h"
#include "backend/nakama/nakama_session_api.h"
#include "backend/nakama/rpc_response.h"
#include "framework/log/debug.h"

namespace {

constexpr int Done = 0;

}  // namespace

Task<bool> NakamaSessionApi::CallLinking(std::string id, std::string payload) {
  if (!co_await Authenticate()) co_return false;
  try {
    co_return (co_await Rpc(id, payload)).StatusCode == Done;
  } catch (const Exception& error) {
    Debug::LogFormat("[{0}] {1}", id, ToText(error));
    co_return false;
  }
}

Task<bool> NakamaSessionApi::HijackFacebookLink(std::string fbUserId, std::string fbToken) {
  if (fbUserId.empty() || fbToken.empty()) co_return false;
  co_return co_await CallLinking("hijack_facebook_link", DumpJson({{"fb_id", fbUserId}, {"token", fbToken}}));
}

Task<bool> NakamaSessionApi::HijackAppleLink(std::string appleId, std::string appleToken) {
  if (appleId.empty() || appleToken.empty()) co_return false;
  co_return co_await CallLinking("hijack_apple_link", DumpJson({{"apple_id", appleId}, {"token", appleToken}}));
}

Task<bool> NakamaSessionApi::HijackGoogleLink(std::string googleId, std::string googleToken) {
  if (googleId.empty() || googleToken.empty()) co_return false;
  co_return co_await CallLinking("hijack_google_link", DumpJson({{"google_id", googleId}, {"token", googleToken}}));
}

Task<bool> NakamaSessionApi::SetAsSecondaryDevice(std::string fbUserId, std::string googleUserId,
                                                  std::string appleUserId, std::string nakamaId, std::string provider,
                                                  std::string token) {
  const JsonValue request{{"device_id", Defines::GetUniqueIdentifier()},
                          {"nakama_id", nakamaId},
                          {"fb_user_id", fbUserId},
                          {"google_user_id", googleUserId},
                          {"apple_user_id", appleUserId},
                          {"provider", provider},
                          {"token", token}};
  co_return co_await CallLinking("set_as_secondary_device", DumpJson(request));
}
