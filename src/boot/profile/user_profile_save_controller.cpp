#include "boot/profile/user_profile_save_controller.h"

#include <utility>
#include <vector>

#include "base/format.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"
#include "utils/lobby/app_utils.h"
#include "utils/save_json.h"

namespace {

constexpr const char* ProfileKey = "UserData";
constexpr const char* LegacyStoreFile = "SaveFile.db";
constexpr double AutoSaveSeconds = 10 * 60;

struct SaveState {
  UserProfileSaveController* latest = nullptr;
  Pin keepsLatest;
  /// Goes up whenever the stored profile is replaced from outside, which retires the controllers made before.
  int generation = 0;
  /// Open `OneWrite`s, and those of them that wait for an outer group.
  int held = 0;
  int waiting = 0;
  /// What runs once the waiting writes are on the disk.
  std::vector<std::function<void()>> afterWait;
  int64_t writes = 0;
  Signal<const std::string&> written;
};

struct DataFormatVersion {
  void Describe(Fields& f) { f("DataVersion", DataVersion); }
  int DataVersion = 0;
};

struct DataSavedDateTime {
  void Describe(Fields& f) { f("DateTimeSave", DateTimeSave); }
  DateTime DateTimeSave;
};

/// Reads one member of a profile's text without building the profile.
template <class View>
View ReadView(std::string_view name, std::string_view json) {
  try {
    return JsonUtil::DeserializeObject<View>(json);
  } catch (const std::exception& error) {
    AppUtils::LogException(error);
    AppUtils::Error(Format("UserData({0}) Json Load Error : {1}", name, json));
    return {};
  }
}

bool Store(std::string json, bool forced) {
  KeyValueStore::Profile().SetString(ProfileKey, json);
  const bool isWritten = !forced || KeyValueStore::Profile().Flush();
  if (forced && isWritten) UserProfileSaveController::Written()(json);
  return isWritten;
}

/// None without a readable profile. An unreadable one moves to a key of its own, where no save can reach it.
std::shared_ptr<UserData> ReadStored() {
  KeyValueStore& store = KeyValueStore::Profile();
  if (!store.HasKey(ProfileKey)) return nullptr;
  std::string json = store.GetString(ProfileKey);
  if (auto data = UserProfileSaveController::Load(json)) return data;
  int copy = 1;
  while (store.HasKey(Format("UserData.damaged{0}", copy))) ++copy;
  store.SetString(Format("UserData.damaged{0}", copy), std::move(json));
  store.DeleteKey(ProfileKey);
  store.Flush();
  return nullptr;
}

}  // namespace

UserProfileSaveController::UserProfileSaveController(Container& container) {
  container.Fill(_userData);
  SaveState& state = Global<SaveState>();
  _generation = ++state.generation;
  state.latest = this;
  state.keepsLatest = Pin(this);
}

UserProfileSaveController* UserProfileSaveController::Instance() { return Global<SaveState>().latest; }

Signal<const std::string&>& UserProfileSaveController::Written() { return Global<SaveState>().written; }

void UserProfileSaveController::Initialize() {
  const auto paused = Streams::FromEvent<bool>(*this, Application::PauseChanged()).Where([](bool is) { return is; });
  const auto unfocused =
      Streams::FromEvent<bool>(*this, Application::FocusChanged()).Where([](bool is) { return !is; });
  Streams::AnyOf(paused, unfocused).ThrottleFirstFrames(1).Subscribe(this, [this] { Save(true); });
  // Not thinned with the others: what changed since a save earlier in the last frame would be lost.
  Application::Quitting().Add(this, [this] { Save(true); });
  Streams::Interval(AutoSaveSeconds).Subscribe(this, [this] {
    if (EnableAutoSave) Save(true);
  });
}

bool UserProfileSaveController::Save(bool forced) {
  SaveState& state = Global<SaveState>();
  if (_generation != state.generation) return false;
  // Inside a change the change's own commit writes; a write that waits for an outer group is not written yet.
  if (state.held > 0) return state.held > state.waiting;
  OnSave();
  const bool isWritten = Store(ObscuredUtils::SerializeObject(*_userData), forced);
  if (isWritten && forced) {
    ++state.writes;
    for (auto& then : std::exchange(state.afterWait, {})) then();
  }
  return isWritten;
}

void UserProfileSaveController::OnSave() {
  // Once the lobby has closed, the main camera is a kitchen's.
  const Ref<Camera> camera = IsDestroyed() || !_isCameraPlaceTaken ? nullptr : Camera::Main();
  if (!camera) return;
  const Vector3 at = camera->GetTransform().Position();
  _userData->CameraPosition = Format("({0:F1}, {1:F1}, {2:F1})", at.x, at.y, at.z);
}

bool UserProfileSaveController::Save(UserData& data, bool forced) {
  const UserProfileSaveController* latest = Instance();
  if (latest && latest->_userData.get() == &data) return Instance()->Save(forced);
  return Save(ObscuredUtils::SerializeObject(data), forced);
}

bool UserProfileSaveController::Save(std::string json, bool forced) {
  ++Global<SaveState>().generation;
  // What waited was in the profile just replaced.
  Global<SaveState>().afterWait.clear();
  return Store(std::move(json), forced);
}

UserProfileSaveController::OneWrite::OneWrite() { ++Global<SaveState>().held; }

UserProfileSaveController::OneWrite::~OneWrite() {
  // Left without a commit, as when the change threw halfway: nothing of it is saved here.
  if (_isOpen) --Global<SaveState>().held;
  if (_isWaiting) --Global<SaveState>().waiting;
}

bool UserProfileSaveController::OneWrite::Commit(UserData& data) {
  if (!std::exchange(_isOpen, false)) return false;
  --Global<SaveState>().held;
  return Save(data, true);
}

void UserProfileSaveController::OneWrite::Wait() {
  if (!_isOpen || std::exchange(_isWaiting, true)) return;
  ++Global<SaveState>().waiting;
}

bool UserProfileSaveController::IsWaiting() { return Global<SaveState>().waiting > 0; }

void UserProfileSaveController::AfterWait(std::function<void()> then) {
  if (!IsWaiting()) return then();
  Global<SaveState>().afterWait.push_back(std::move(then));
}

int64_t UserProfileSaveController::WriteCount() { return Global<SaveState>().writes; }

std::shared_ptr<UserData> UserProfileSaveController::Load(bool init) {
  std::shared_ptr<UserData> data = ReadStored();
  if (!data) data = InitUserData();
  if (init) data->Init();
  return data;
}

std::shared_ptr<UserData> UserProfileSaveController::Load(const std::string& json) {
  try {
    auto data = ObscuredUtils::DeserializeObject<std::shared_ptr<UserData>>(json);
    if (!data) throw JsonException("The profile is null");
    return data;
  } catch (const std::exception& error) {
    AppUtils::LogException(error);
    AppUtils::Error(Format("UserData Json Load Error : {0}", error.what()));
    return nullptr;
  }
}

std::shared_ptr<UserData> UserProfileSaveController::InitUserData() {
  return FromJson<std::shared_ptr<UserData>>("{}");
}

bool UserProfileSaveController::ExistSaveData() { return ReadStored() != nullptr; }

DateTime UserProfileSaveController::GetSaveDateTime(std::string_view json) {
  return ReadView<DataSavedDateTime>("DataSavedDateTime", json).DateTimeSave;
}

int UserProfileSaveController::GetSaveUserDataVersion() {
  const std::string path = DataFolder::PathOf(LegacyStoreFile);
  if (!FileSystem::Current().FileExists(path)) return 0;
  const std::string json = KeyValueStore(path).GetString(ProfileKey);
  return json.empty() ? 0 : ReadView<DataFormatVersion>("DataFormatVersion", json).DataVersion;
}

void UserProfileSaveController::DeleteAll() {
  ++Global<SaveState>().generation;
  Global<SaveState>().afterWait.clear();
  for (KeyValueStore* store : {&KeyValueStore::Preferences(), &KeyValueStore::Profile()}) {
    store->DeleteAll();
    store->Flush();
  }
}
