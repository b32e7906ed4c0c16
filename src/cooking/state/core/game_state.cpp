#include "cooking/state/core/game_state.h"

#include <algorithm>
#include <utility>

#include "base/fields.h"
#include "base/frame_time.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/cook_save_recovery.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/initializer_configs_loader.h"
#include "cooking/state/core/initializer_game_state.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/window_events/helper_window.h"
#include "events/app_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"
#include "framework/storage/file_utils.h"
#include "framework/xml/xml_utils.h"

namespace {

struct Registry {
  ~Registry() {
    if (Instance) Instance->Destroy();
  }

  Ref<GameState> Instance;
  double LongestConfigPreload = 0;
  double LastConfigAssetLoad = 0;
  int64_t Loads = 0;
};

bool Logged(FunctionRef<void()> step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    Log::TraceException(error);
    return false;
  }
}

void PreloadConfigs() {
  const TimeSpan start = Clock::Monotonic();
  // The testers read the time spent reading files apart from the whole, which includes the parsing.
  const TimeSpan reading = Initializer_Configs_Loader::PreloadCostlyConfigs(*Context_Cooking::Instance().ConfigsLoader);
  Global<Registry>().LastConfigAssetLoad = reading.TotalMilliseconds();
  double& longest = Global<Registry>().LongestConfigPreload;
  longest = std::max(longest, (Clock::Monotonic() - start).TotalMilliseconds());
}

std::string_view ProfileText() {
  return UserData::Instance() ? std::string_view(UserData::Instance()->CookSaveData) : std::string_view();
}

}  // namespace

Group_Unsave::Group_Unsave(GameState& owner) : _owner(&owner) { ++owner._unsaveCount; }

Group_Unsave& Group_Unsave::operator=(Group_Unsave&& other) noexcept {
  Dispose();
  _owner = std::move(other._owner);
  return *this;
}

void Group_Unsave::Dispose() {
  const Ref<GameState> owner = std::exchange(_owner, nullptr);
  if (!owner || --owner->_unsaveCount > 0) return;
  // This runs in destructors, which must not throw.
  Logged([&] {
    if (!owner->_heldClaim) return void(owner->Save());
    // A claim waited for this group: it is written now, whatever the save interval says. A state that cannot be
    // written at all must not hold the profile's saves for good.
    owner->DoSave();
    owner->_heldClaim.reset();
  });
}

struct Group_Claim::Writes {
  UserProfileSaveController::OneWrite Held;
};

Group_Claim::Group_Claim(Ref<IGameState> owner) : _writes(std::make_unique<Writes>()), _owner(std::move(owner)) {}

Group_Claim::~Group_Claim() { Close(); }

bool Group_Claim::Close() {
  const Ref<IGameState> owner = std::exchange(_owner, nullptr);
  std::unique_ptr<Writes> writes = std::move(_writes);
  if (!writes) return false;
  // Inside an outer unsave group the state waits for that group, and the profile waits with it: a lobby save in
  // between would write the claim's lobby half beside the state as it stood before the claim.
  if (auto* state = dynamic_cast<GameState*>(owner.Get()); state && state->IsUnsaveMode()) {
    if (!state->_heldClaim) {
      writes->Held.Wait();
      state->_heldClaim = std::move(writes);
    }
    return false;
  }
  // The state's own text in the profile has to be current before the profile is written; when it cannot be (an
  // outer group holds it, or a newer build's save), the grant waits in memory with its mark for the next save.
  bool isStateSaved = !owner;
  if (owner) Logged([&] { isStateSaved = owner->ForceSave(); });
  UserData* profile = UserData::Instance().get();
  return isStateSaved && profile && writes->Held.Commit(*profile);
}

CheatGroup::CheatGroup(GameState& owner) : _owner(&owner) { ++owner._cheatCount; }

void CheatGroup::Dispose() {
  if (const Ref<GameState> owner = std::exchange(_owner, nullptr)) --owner->_cheatCount;
}

const Ref<GameState>& GameState::Instance() { return Global<Registry>().Instance; }

double GameState::ConfigReloadTime() { return Global<Registry>().LongestConfigPreload; }
double GameState::ConfigAssetLoadTime() { return Global<Registry>().LastConfigAssetLoad; }

std::function<bool(FunctionRef<bool()>)>& GameState::AroundProfileWrite() {
  static std::function<bool(FunctionRef<bool()>)> around;
  return around;
}

int64_t GameState::Loads() { return Global<Registry>().Loads; }

void GameState::TryCreate() {
  if (Instance()) {
    Instance()->TryFollowProfile();
  } else {
    TryCreateWithDocumentPath({});
  }
}

void GameState::TryCreateWithDocumentPath(std::string documentPath) {
  Ref<GameState>& instance = Global<Registry>().Instance;
  if (instance) {
    instance->ForEachGuarded(&Controller_Base_State::Reset);
    instance->Destroy();
  }
  instance = MakeRef<GameState>(std::move(documentPath));
  instance->Reload();
}

void GameState::Describe(Fields& f) {
  for (const auto& [name, controller] : _controllers) {
    if (controller) f.Add(name, FieldRefOf<Controller_Base_State>(*controller));
  }
}

void GameState::AddController(std::string name, Ref<Controller_Base_State> controller) {
  _controllers.Add(std::move(name), std::move(controller));
}

void GameState::Destroy() {
  DropControllers();
  MarkDestroyed();
}

void GameState::DropControllers() {
  for (const auto& [name, controller] : std::exchange(_controllers, {})) controller->Destroy();
}

void GameState::ForEach(FunctionRef<void(Controller_Base_State&)> visit) {
  // By index, since a controller may cause a reload.
  for (size_t i = 0; i < _controllers.size(); ++i) visit(*_controllers.begin()[i].second);
}

void GameState::ForEachGuarded(void (Controller_Base_State::*step)()) {
  ForEach([step](Controller_Base_State& controller) { Logged([&] { (controller.*step)(); }); });
}

void GameState::Preload() {
  ForEachGuarded(&Controller_Base_State::Reset);

  IsClientFromFuture = IsStateFromFuture = false;
  _isCompatible = true;
  DropControllers();
  Initializer_Game_State::AddControllers(*this);
  Helper_Window::ResetHelper();
  Helper_Window::Setup();

  ForEachGuarded(&Controller_Base_State::Init);
  ForEachGuarded(&Controller_Base_State::PostInit);
}

void GameState::Reload() {
  Logged([] { PreloadConfigs(); });
  _knownProfileText = ProfileText();
  _queuedSave = false;
  // Controllers ask for saves as they load, which would write a half-loaded state over the one being read.
  _isReloading = true;
  try {
    LoadState();
  } catch (...) {
    _isReloading = false;
    throw;
  }
  _isReloading = false;
  // A damaged text may have given way to a whole copy.
  _knownProfileText = ProfileText();
}

void GameState::LoadState() {
  ++Global<Registry>().Loads;
  Preload();
  if (Serializer_Game_State::TryLoadSavedState(*this)) return;
  Preload();
  if (Serializer_Game_State::TryLoadLatestCorrectState(*this)) return;
  Serializer_Game_State::TryReportFailToLoadException();
  Preload();
  Serializer_Game_State::LoadEmptyState(*this);
}

bool GameState::TryFollowProfile() {
  if (_isReloading || Serializer_Game_State::UsesFiles() || _knownProfileText == ProfileText()) return false;
  Reload();
  return true;
}

void GameState::LoadControllers(bool localSave, XmlNode root) {
  for (const auto& [name, controller] : _controllers) {
    const XmlNode node = root.SelectFirstNode(name);
    if (node) localSave ? controller->LocalLoad(node) : controller->Load(node);
  }
}

void GameState::PostLoadControllers(bool localSave) {
  for (const auto& [name, controller] : _controllers) localSave ? controller->PostLocalLoad() : controller->PostLoad();
}

void GameState::SaveControllers(bool localSave, XmlNode root) {
  for (const auto& [name, controller] : _controllers) {
    const XmlNode node = root.AddChild(name);
    localSave ? controller->LocalSave(node) : controller->Save(node);
  }
}

bool GameState::IsStateDirty() const { return Controller_Progress::Instance()->MaxLevelId().GlobalIndex() >= 1; }

void GameState::Update() {
  ForEach([](Controller_Base_State& controller) { controller.Update(); });
  if (_queuedSave) Save();
}

void GameState::OnAppFocus(bool inFocus) {
  ForEach([&](Controller_Base_State& controller) { controller.OnAppFocus(inFocus); });
  if (!inFocus && Features::SparseSaving()) DoSave();
  EventManager::Fire(State_AppFocus{inFocus});
}

void GameState::OnAppPause(bool isPaused) {
  ForEach([&](Controller_Base_State& controller) { controller.OnAppPause(isPaused); });
  EventManager::Fire(State_AppPause{isPaused});
}

void GameState::TryRefreshConfigs() {
  ForEach([](Controller_Base_State& controller) { controller.TryRefreshConfig(); });
}

void GameState::ResetProfile() {
  Serializer_Game_State::DeleteSaveFiles(true);
  Serializer_Game_State::DeleteSaveFiles(false);
}

bool GameState::ReplaceSave(const std::string& newState) {
  const bool isWritten = Logged([&] {
    FileUtils::WriteAllText(Serializer_Game_State::GetStatePath(false), newState, false);
    Serializer_Game_State::DeleteSaveFiles(true);
  });
  if (isWritten) {
    Reload();
  } else {
    DoSave();
  }
  return isWritten;
}

bool GameState::Save() {
  if (Features::SparseSaving()) {
    _queuedSave = true;
    if (FrameTime::RealTime() < _lastSaveTime + Controller_Defs::Instance()->Common().SaveInterval) return false;
    if (Controller_Level::Instance() && Controller_Level::Instance()->IsLevelActive()) return false;
  } else {
    _queuedSave = false;
  }
  return DoSave();
}

bool GameState::SaveDocument(bool localSave) {
  if (_isReloading) _queuedSave = true;
  if (_isReloading || IsFromFuture() || IsUnsaveMode() || TryFollowProfile()) return false;
  // A damaged save that nothing could recover stays as it is until the player chooses to start anew.
  if (!localSave && Cook_Save_Recovery::Current() == Cook_Save_Recovery::Outcome::Unrecovered) return false;
  const bool isSaved = Serializer_Game_State::SaveState(*this, localSave);
  if (!localSave) _knownProfileText = ProfileText();
  return isSaved;
}

bool GameState::DoSave() { return SaveHalves(); }

bool GameState::SaveHalves(bool* isGlobalWritten) {
  const bool isGlobalSaved = SaveGlobalOnly();
  const bool isLocalSaved = SaveLocalOnly();
  if (isGlobalWritten) *isGlobalWritten = isGlobalSaved;
  // A claim held for an outer group is in the state just written, so the profile can take it whole.
  if (isGlobalSaved) _heldClaim.reset();
  // A group holds the state's text as it stood before it; the profile waits for the group too, since the spoons or
  // stars it holds may be half of the group's change.
  if (!IsUnsaveMode()) {
    UserProfileSaveController* profile = UserProfileSaveController::Instance();
    const auto write = [profile] { return profile && profile->Save(true); };
    if (const auto& around = AroundProfileWrite(); isGlobalSaved && around) {
      around(write);
    } else {
      write();
    }
  }
  if (!isGlobalSaved || !isLocalSaved) return false;
  _lastSaveTime = FrameTime::RealTime();
  _queuedSave = false;
  return true;
}

bool GameState::SaveGrant() {
  const int groups = std::exchange(_unsaveCount, 0);
  // Every grant is in the global document, which goes out in the profile's write: the device's own half failing
  // loses none of it, and holding the grant for that would leave it in the profile's text unmarked.
  bool isSaved = false;
  Logged([&] { SaveHalves(&isSaved); });
  _unsaveCount = groups;
  return isSaved;
}

void GameState::SaveAndUpload(UploadCallback onUploaded) {
  Logged([&] {
    if (DoSave()) Controller_Download::Instance()->SaveUpload(onUploaded);
  });
}

void GameState::SaveAndEnqueueUpload() {
  Logged([&] {
    if (DoSave()) Controller_Download::Instance()->EnqueueUpload();
  });
}

void GameState::SaveAndUploadIfAllowedByTime(UploadCallback onUploaded) {
  Logged([&] {
    const float lastUpload = Controller_Download::Instance()->LastSaveUploadTime();
    const float interval = Controller_Defs::Instance()->Common().SaveUploadInterval;
    if (lastUpload == 0 || FrameTime::Time() - lastUpload > interval) SaveAndUpload(onUploaded);
    Save();
  });
}

std::string GameState::GetStateString() { return Serializer_Game_State::CreateStateString(*this); }

XmlLoadResult GameState::GetRawLoadResult(bool localSave, bool isEncoded) {
  return Serializer_Game_State::LoadStateXmlFromProperPath(*this, Serializer_Game_State::GetStateName(localSave),
                                                           isEncoded);
}
