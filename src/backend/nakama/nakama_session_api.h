#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/nakama/nakama_client.h"
#include "base/enum.h"
#include "base/signal.h"

struct NakamaResponse;

/// What the server keeps beside each account and its cloud save.
struct UserMetadata {
  void Describe(Fields& f);

  int Level = 0;
  int Vip_Level = 0;
  int Vip_Point = 0;
  int Play_Time = 0;
  int64_t Save_Timestamp = 0;
  bool Disabled = false;
  std::string Servotarvik_Id;
  int Profile_Image = 0;
  int Assist_Count = 0;
  int Helped_Count = 0;
  std::string Request_Message_Key;
};

/// The one owner of the connection to the game server. Nothing keeps a session alive: a caller that needs one
/// awaits `Authenticate` first, which costs nothing while the session holds.
class NakamaSessionApi final : public Object {
 public:
  static NakamaSessionApi& Instance();
  /// Logs a text that cannot be read, and gives the defaults.
  static UserMetadata GetUserMetadata(std::string_view json);

  NakamaSessionApi();

  /// Logs the device in and fetches its account, as far as that is not done yet. Never fails; gives `IsAuthenticated`.
  Task<bool> Authenticate() { return Authenticate(true); }
  bool IsAuthenticated() const { return HasLiveSession() && _account; }
  void Invalidate();
  /// Drops the session and logs in again in the background.
  void Reauthenticate();

  /// Calls a procedure with the session as it is, and reads its envelope. Throws what the client throws.
  Task<NakamaResponse> Rpc(std::string id, std::string payload = {});

  /// Frees a provider's identity from whichever account holds it and links it to this one; the token proves it.
  Task<bool> HijackFacebookLink(std::string fbUserId, std::string fbToken);
  Task<bool> HijackAppleLink(std::string appleId, std::string appleToken);
  Task<bool> HijackGoogleLink(std::string googleId, std::string googleToken);
  /// Moves this device to the account that holds the proven identity; its local data is then to be dropped.
  Task<bool> SetAsSecondaryDevice(std::string fbUserId, std::string googleUserId, std::string appleUserId,
                                  std::string nakamaId, std::string provider, std::string token);

  NAMED_MEMBER_ENUM(LinkResult, NotAuthenticated, NotConnected, LinkInUse, Success, Unknown);
  /// Ties a provider's identity to this account, after unlinking a different one that it holds.
  Task<LinkResult> LinkFacebook(std::string fbUserId, std::string fbToken);
  Task<LinkResult> LinkApple(std::string appleId, std::string appleToken);
  Task<LinkResult> LinkGoogle(std::string googleId, std::string googleToken);
  Task<bool> UnlinkFacebook() { return CallUnlink("unlink_facebook"); }
  Task<bool> UnlinkApple() { return CallUnlink("unlink_apple"); }
  Task<bool> UnlinkGoogle() { return CallUnlink("unlink_google"); }
  Task<bool> SetServotarvikId(std::string id);
  Task<bool> UpdateSocialMap();
  /// Fails the task on any error.
  Task<> UnlinkDeviceAsync();

  /// The server refused the last login that it answered, in this run or an earlier one.
  bool IsBanned() const;
  void SetBanned(bool isBanned);
  /// The account has not changed since it was made.
  bool IsFirst() const { return _account && _account->User.CreateTime == _account->User.UpdateTime; }

  NakamaClient& Client() { return *_client; }
  const NakamaClient::SessionPtr& Session() const { return _session; }
  const std::optional<ApiAccount>& Account() const { return _account; }
  void SetAccount(ApiAccount account) { _account = std::move(account); }

  /// After every fetch of the account.
  Signal<NakamaSessionApi&> OnAuthenticate;

 private:
  bool HasLiveSession() const { return _session && !_session->IsExpired() && !_session->IsRefreshExpired(); }
  Task<bool> Authenticate(bool mayStartOver);
  Task<bool> LogDeviceIn();
  Task<> FetchAccount(bool mayStartOver);
  /// A linking procedure under a session; false on any refusal or failure, which `operation` names in the log.
  Task<bool> CallLinking(std::string operation, std::string id, std::string payload);
  Task<bool> CallUnlink(std::string id);
  /// `provider` is "Apple", "Facebook" or "Google", as the messages name it.
  Task<LinkResult> Link(std::string provider, std::string path, std::string linkedId, std::string userId,
                        std::string token);

  Ref<NakamaClient> _client;
  NakamaClient::SessionPtr _session;
  std::optional<ApiAccount> _account;
  bool _isBanned = false;
};
