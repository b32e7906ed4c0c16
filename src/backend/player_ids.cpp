/*
 * Keeps the player's server id and the linked provider id in memory and in the profile store, and
 * runs the provider sign-ins. Constructors load what was stored; setters write and flush it. A new
 * server id is also published and passed by `InitId` to the crash reporter and the listeners. A
 * sign-in links nothing itself: its caller hands the id to a setter.
 */
#include "backend/player_ids.h"

#include "base/message_broker.h"
#include "framework/log/crash_logger.h"
#include "platform/key_value_store.h"

namespace {

constexpr const char* UserIdKey = "UserId";
constexpr const char* GoogleIdKey = "GoogleId";
constexpr const char* FacebookIdKey = "FaceBookId";
constexpr const char* AppleIdKey = "AppleId";

SignInKit::Done Completing(CompletionSource<PlatformLogin> login) {
  // The lambda holds its own copy of the source, so the kit's late answer does not rely on a
  // reference into the login coroutine.
  return [login](PlatformLogin result) mutable { login.TrySetResult(std::move(result)); };
}

}  // namespace

void UidController::UserIdUpdate::Publish() { MessageBroker::Publish(UserIdUpdate{}); }

Observable<> UidController::UserIdUpdate::Receive() {
  return MessageBroker::Receive<UserIdUpdate>().AsUnit().BatchFrame();
}

UidController::UidController() : _id(KeyValueStore::Profile().GetString(UserIdKey)) { InitId(); }

void UidController::SetId(std::string id) {
  _id = std::move(id);
  KeyValueStore::Profile().SetString(UserIdKey, _id);
  KeyValueStore::Profile().Flush();
  // Published after the member and the store are set, so whoever reacts reads the new id.
  UserIdUpdate::Publish();
  InitId();
}

bool UidController::TellIdTo(IdListener listener) {
  // Registering does not call the listener. It hears the id at the next `InitId`, from the
  // constructor or from `SetId`.
  Listeners().push_back(listener);
  return true;
}

std::vector<UidController::IdListener>& UidController::Listeners() {
  // Made on first use, so a static initialiser in another file can register whatever the order of
  // initialisation.
  static std::vector<IdListener> listeners;
  return listeners;
}

void UidController::InitId() const {
  // An emptied id is not passed on, so the crash reporter and the listeners are left with the
  // former one.
  if (EmptyId()) return;
  try {
    CrashlyticsPlugin::Current().SetUserId(_id);
    for (const IdListener listener : Listeners()) listener(_id);
  } catch (const std::exception&) {
    // A reporting kit must not stand between the player and the game.
  }
}

LoginPlatformController::LoginPlatformController()
    : _googleId(KeyValueStore::Profile().GetString(GoogleIdKey)),
      _facebookId(KeyValueStore::Profile().GetString(FacebookIdKey)) {}

void LoginPlatformController::SetGoogleId(std::string id) {
  // `Link` must come first: its `LogoutAll` clears the members, and would wipe an id assigned
  // before it.
  Link(GoogleIdKey, id);
  _googleId = std::move(id);
}

void LoginPlatformController::SetFacebookId(std::string id) {
  Link(FacebookIdKey, id);
  _facebookId = std::move(id);
}

void LoginPlatformController::SetAppleId(std::string id) { Link(AppleIdKey, id); }

void LoginPlatformController::Link(const char* key, const std::string& id) {
  LogoutAll();
  KeyValueStore::Profile().SetString(key, id);
  KeyValueStore::Profile().Flush();
}

void LoginPlatformController::LogoutAll() {
  _googleId.clear();
  _facebookId.clear();
  for (const char* key : {GoogleIdKey, AppleIdKey, FacebookIdKey}) KeyValueStore::Profile().DeleteKey(key);
}

std::string LoginPlatformController::CurrentPlarformType() const {
  return !_facebookId.empty() ? "Facebook" : !_googleId.empty() ? "Google" : "";
}

Task<PlatformLogin> LoginPlatformController::LoginGoogle() {
  co_await Wait::NextFrame();
  co_return PlatformLogin{};
}

Task<PlatformLogin> LoginPlatformController::LoginFacebook() {
  // A user who is already signed in is reused, and the kit is not asked to log in again.
  if (PlatformLogin user = SignInKit::Current().CurrentFacebookUser(); !user.UserId.empty()) co_return user;
  CompletionSource<PlatformLogin> login;
  SignInKit::Current().LoginFacebook("public_profile", Completing(login));
  co_return co_await login;
}

Task<PlatformLogin> LoginPlatformController::LoginApple() {
  CompletionSource<PlatformLogin> login;
  SignInKit::Current().LoginApple(Completing(login));
  co_return co_await login;
}
