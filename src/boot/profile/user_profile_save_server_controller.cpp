/*
 * Uploads the profile's serialized text together with the player's level. The lobby's controller
 * puts itself in a global slot, merges game changes and explicit requests into one thinned stream,
 * and sends on its signals while switched on. The static request goes through that controller if
 * there is one, and otherwise uploads the current user data itself.
 */
#include "boot/profile/user_profile_save_server_controller.h"

#include "backend/nakama/nakama_storage_api.h"
#include "backend/player_ids.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "events/board_events.h"
#include "utils/save_json.h"

namespace {

constexpr double RequestSeconds = 2;

struct CurrentDriver {
  Ref<UserProfileSaveServerController> driver;
};

}  // namespace

UserProfileSaveServerController::UserProfileSaveServerController(Container& container) {
  container.Fill(_userData);
  Global<CurrentDriver>().driver = this;
}

Ref<UserProfileSaveServerController> UserProfileSaveServerController::Instance() {
  return Global<CurrentDriver>().driver;
}

void UserProfileSaveServerController::Initialize() {
  if (UidController::Instance().EmptyId()) return;
  const Observable<> changes = Changes().BatchFrame().Share();
  // The throttle lets a change through at once and then blocks others for 300 seconds, while the
  // debounce waits for 300 quiet seconds. With changes at 0 and 100 seconds, uploads start at 0
  // and 400, and the second carries what the first missed.
  Streams::AnyOf(changes.ThrottleFirst(IntervalSeconds), changes.Debounce(IntervalSeconds),
                 _subjectRequest.Debounce(RequestSeconds))
      .BatchFrame()
      .Subscribe(this, [this] {
        if (_async) SendToServer();
      });
}

void UserProfileSaveServerController::Dispose() {
  // Another controller may have taken the slot by now, and must stay registered.
  if (Instance() == this) Global<CurrentDriver>().driver = nullptr;
}

Observable<> UserProfileSaveServerController::Changes() const {
  using MessageBroker::Receive;
  const auto isNew = [](const ItemSpawn& spawn) { return spawn.spawnedFrom != ItemSpawn::SpawnedFrom::Exist; };
  const UserData& user = *_userData;
  return Streams::AnyOf(user.Energy, user.Exp, user.Gold, user.Jewel, user.Level, user.Inventory.ObserveCountChanged(),
                        Receive<ItemMove>(), Receive<Msg::ItemMerge>(), Receive<ItemRemove>(), Receive<ItemStackPush>(),
                        Receive<ItemStackPop>(), Receive<ItemSpawn>().Where(isNew));
}

void UserProfileSaveServerController::RequestUpload() {
  // This way obeys the driver's switch and its two-second wait; the direct upload below knows
  // neither.
  if (const auto driver = Instance()) return driver->RequestAsync();
  const auto& user = UserData::Instance();
  if (!user || UidController::Instance().EmptyId()) return;
  NakamaStorageApi::Instance().SaveUserData(ObscuredUtils::SerializeObject(*user), user->Level.Value()).Forget();
}

Task<> UserProfileSaveServerController::SaveUserData() {
  co_await NakamaStorageApi::Instance().SaveUserData(ObscuredUtils::SerializeObject(*_userData),
                                                     _userData->Level.Value());
}
