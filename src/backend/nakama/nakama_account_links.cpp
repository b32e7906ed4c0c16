// Taking a sign-in provider's identity over for this account, and joining the account that holds one. The provider's
// token goes with each request: the server acts only on an identity that the token proves.

#include <nlohmann/json.hpp>

#include "backend/environment.h"
#include "backend/nakama/nakama_session_api.h"
#include "backend/nakama/rpc_response.h"
#include "framework/log/debug.h"

namespace {

// The status with which the procedures behind CallLinking, CallUnlink and UpdateSocialMap report
// success. SetServotarvikId does not use it: its procedure answers 1.
constexpr int Done = 0;

}  // namespace

// Shared path of the hijacks and SetAsSecondaryDevice: authenticate, call the procedure, and turn
// its status or an Exception into a bool. operation is only the name for the log, id is the
// procedure. The strings are taken by value because the coroutine still needs them after it
// suspends.
Task<bool> NakamaSessionApi::CallLinking(std::string operation, std::string id, std::string payload) {
  if (!co_await Authenticate()) {
    if (operation == "HijackGoogleLink") Debug::LogError("[HijackGoogleLink] Authenticate failed.");
    co_return false;
  }
  try {
    co_return (co_await Rpc(id, payload)).StatusCode == Done;
  } catch (const Exception& error) {
    Debug::LogErrorFormat("[{0}] {1}", operation, ToText(error));
    co_return false;
  }
}

// The server frees the identity; the link that follows is the protocol's own, so the account is linked as any other
// link would leave it, and a hijack whose link fails reports false.
Task<bool> NakamaSessionApi::HijackFacebookLink(std::string fbUserId, std::string fbToken) {
  if (fbUserId.empty() || fbToken.empty()) co_return false;
  // The release must come first, since linking an identity that another account still holds ends
  // in LinkInUse.
  if (!co_await CallLinking("HijackFacebookLink", "hijack_facebook_link",
                            DumpJson({{"fb_id", fbUserId}, {"token", fbToken}})))
    co_return false;
  // False from this line means that the server has already released the identity and only the link
  // failed, for instance with NotAuthenticated while _account is not fetched.
  co_return co_await LinkFacebook(fbUserId, fbToken) == LinkResult::Success;
}

Task<bool> NakamaSessionApi::HijackAppleLink(std::string appleId, std::string appleToken) {
  if (appleId.empty() || appleToken.empty()) co_return false;
  if (!co_await CallLinking("HijackAppleLink", "hijack_apple_link",
                            DumpJson({{"apple_id", appleId}, {"token", appleToken}})))
    co_return false;
  co_return co_await LinkApple(appleId, appleToken) == LinkResult::Success;
}

Task<bool> NakamaSessionApi::HijackGoogleLink(std::string googleId, std::string googleToken) {
  if (googleId.empty() || googleToken.empty()) co_return false;
  if (!co_await CallLinking("HijackGoogleLink", "hijack_google_link",
                            DumpJson({{"google_id", googleId}, {"token", googleToken}})))
    co_return false;
  co_return co_await LinkGoogle(googleId, googleToken) == LinkResult::Success;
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
  co_return co_await CallLinking("SetAsSecondaryDevice", "set_as_secondary_device", DumpJson(request));
}

// Works as CallLinking does, without a payload: false covers a failed login, a status other than 0
// and a thrown Exception.
Task<bool> NakamaSessionApi::CallUnlink(std::string id) {
  if (!co_await Authenticate()) co_return false;
  try {
    co_return (co_await Rpc(id)).StatusCode == Done;
  } catch (const Exception& error) {
    Debug::LogError(ToText(error));
    co_return false;
  }
}

// Links one provider in a fixed order: check the id, check that the account is known, drop a
// different link, then post the token. linkedId is the id that _account holds for this provider,
// empty for none. userId is compared with linkedId but not sent; the server reads the identity
// from the token.
Task<NakamaSessionApi::LinkResult> NakamaSessionApi::Link(std::string provider, std::string path, std::string linkedId,
                                                          std::string userId, std::string token) {
  const std::string tag = "[Link" + provider + "] ";
  if (userId.empty()) {
    Debug::Log(tag + provider + " id is null or empty");
    co_return LinkResult::Unknown;
  }
  // Without the account, linkedId is empty because nothing is known, not because nothing is
  // linked. Going on could miss an old link that has to be removed first.
  if (!_account) {
    Debug::Log(tag + "Nakama account is not yet fetched");
    co_return LinkResult::NotAuthenticated;
  }
  if (!linkedId.empty()) {
    // The same id counts as success without a request, so a repeated call changes nothing.
    if (linkedId == userId) {
      Debug::Log(tag + "Nakama account is already linked to this " + provider + " ID");
      co_return LinkResult::Success;
    }
    Debug::Log(tag + "This account is linked with a different " + provider + " ID. Unlinking first...");
    // A provider other than Apple and Facebook is taken for Google, so a new one needs its own
    // branch here. The names must match those that the three wrappers below pass in.
    const bool unlinked = provider == "Apple"      ? co_await UnlinkApple()
                          : provider == "Facebook" ? co_await UnlinkFacebook()
                                                   : co_await UnlinkGoogle();
    if (!unlinked) {
      Debug::Log(tag + "Couldn't unlink " + provider + " from current account");
      co_return LinkResult::Unknown;
    }
  }
  Debug::Log(tag + (provider == "Facebook" ? "Linking facebook account..." : "Linking " + provider + " account..."));
  try {
    // If an old link was removed above, a failure from here on leaves the account without a link
    // to this provider; the old one is not restored.
    co_await _client->Request(_session, HttpMethod::Post, path, DumpJson({{"token", token}}));
    Debug::Log(tag + provider + " Account linked successfully");
    co_return LinkResult::Success;
  } catch (const ApiResponseException& error) {
    // This refusal has its own result because a hijack or joining the other account can resolve
    // it. Its handler must stand before the one for Exception, the base type, which would
    // otherwise take it.
    if (error.GrpcStatusCode == ApiResponseException::AlreadyExists) {
      Debug::Log(tag + provider + " ID is already linked to a different account!");
      co_return LinkResult::LinkInUse;
    }
    Debug::LogError(tag + ToText(error));
  } catch (const Exception& error) {
    Debug::LogError(tag + ToText(error));
  }
  co_return LinkResult::Unknown;
}

Task<NakamaSessionApi::LinkResult> NakamaSessionApi::LinkFacebook(std::string fbUserId, std::string fbToken) {
  const std::string linked = _account ? _account->User.FacebookId : std::string();
  // sync=false keeps Nakama from importing the player's Facebook friends along with the link.
  co_return co_await Link("Facebook", "/account/link/facebook?sync=false", linked, fbUserId, fbToken);
}

Task<NakamaSessionApi::LinkResult> NakamaSessionApi::LinkApple(std::string appleId, std::string appleToken) {
  const std::string linked = _account ? _account->User.AppleId : std::string();
  co_return co_await Link("Apple", "/account/link/apple", linked, appleId, appleToken);
}

Task<NakamaSessionApi::LinkResult> NakamaSessionApi::LinkGoogle(std::string googleId, std::string googleToken) {
  const std::string linked = _account ? _account->User.GoogleId : std::string();
  co_return co_await Link("Google", "/account/link/google", linked, googleId, googleToken);
}

Task<bool> NakamaSessionApi::SetServotarvikId(std::string id) {
  if (!co_await Authenticate() || id.empty()) co_return false;
  Debug::Log("set servotarvik id=" + id);
  try {
    co_return (co_await Rpc("set_servotarvik_id", DumpJson({{"servotarvik_id", id}}))).StatusCode == 1;
  } catch (const Exception& error) {
    Debug::Log("SetServotarvikId error: " + std::string(error.what()));
    co_return false;
  }
}

Task<bool> NakamaSessionApi::UpdateSocialMap() {
  if (!co_await Authenticate()) co_return false;
  try {
    co_return (co_await Rpc("update_social_map")).StatusCode == Done;
  } catch (const Exception&) {
    co_return false;
  }
}

// Has no login step and no guard of its own: it uses _session as it stands, and an exception
// reaches whoever awaits it. A normal return is the only sign of success.
Task<> NakamaSessionApi::UnlinkDeviceAsync() {
  co_await _client->Request(_session, HttpMethod::Post, "/account/unlink/device",
                            DumpJson({{"id", Defines::GetUniqueIdentifier()}}));
}
