/*
 * Gathers the key-value pairs that go with a crash record and installs the logger that attaches
 * them. Two constant tables pair a key's name with the function that reads its value, and
 * `UpdateInfo` decides by thread when those functions run. On the game thread the independent keys
 * are read at once and the rest become producers to run later; on another thread both tables
 * become producers. A reader must cope with a missing controller, since a record can be made
 * before one exists.
 */
#include "cooking/utils/crash_context.h"

#include <optional>

#include "base/format.h"
#include "base/frame_time.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/controller_version.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/social/controller_social.h"
#include "engine/scene/scenes.h"
#include "framework/context/project_context.h"
#include "framework/delivery/bundles_loader.h"

namespace {

using Text = std::optional<std::string>;

/// One key of the report. No value leaves an independent key out, and a main-thread key empty.
struct Key {
  const char* name;
  // A plain function pointer, so a lambda in the tables must capture nothing; this also lets the
  // tables be constexpr.
  Text (*read)();
};

/// What `ask` says of the controller, if there is one.
template <class Controller, class Ask>
Text Of(Ask ask) {
  const Ref<Controller>& controller = Controller::Instance();
  return controller ? Text(ToText(std::invoke(ask, *controller))) : std::nullopt;
}

Text CurrentSubLevel() {
  const auto& level = Controller_Level::Instance();
  // A controller that exists but has no active level gives no value either.
  return level && level->IsLevelActive() ? Text(ToText(level->CurSubLevelId())) : std::nullopt;
}

Text FriendCount() {
  const auto& social = Controller_Social::Instance();
  // Being logged out stays distinct from having no friends: the first ends as an empty string, the
  // second as "0".
  if (!social || !(social->IsFacebookClassicLogged() || social->IsLoggedInAsBrenkUser())) return std::nullopt;
  return ToText(social->UserFriends().size());
}

Text BundlesInUse() {
  // The registry has made the context; asking for it earlier would make one in the middle of a log call.
  if (!GameState::Instance()) return std::nullopt;
  return ToText(Context_Cooking::Instance().BundleLoader().GetBundlesType());
}

// Reads the switch that departs from the default: the LD one where HD bundles are the default,
// otherwise the HD one. `AddCommonMainThreadBlockInfo` picks the key's name by the same feature,
// so the two conditions must change together.
Text BundlesChoice() {
  const auto& settings = Controller_Settings::Instance();
  if (!settings || !Controller_Settings::ChangeBundlesAvailable()) return std::nullopt;
  return ToText(Features::DefaultHdBundles() ? settings->LdBundlesOn() : settings->HdBundlesOn());
}

constexpr Key IndependentKeys[] = {
    {"build_type", [] { return Text(Configs::Current().BuildType); }},
    {"full_version", [] { return Text(Configs::Version().ClientVerString()); }},
    {"game_state", [] { return Text(GameState::Instance() ? "exists" : "no instance"); }},
    {"user_code", [] { return Of<Controller_Download>(&Controller_Download::UserCode); }},
    {"max_level_id", [] { return Of<Controller_Progress>(&Controller_Progress::MaxLevelId); }},
    {"content_version", [] { return Of<Controller_Version>(&Controller_Version::ContentVersion); }},
    {"current_sublevel_id", CurrentSubLevel},
};

// These tell the state at the moment their producer runs, which may be later than the event being
// recorded.
constexpr Key MainThreadKeys[] = {
    {"realtime_since_startup", [] { return Text(ToText(FrameTime::RealTime())); }},
    {"active_scene", [] { return Text(Scenes::Active().Name()); }},
    {"is_connected", [] { return Of<Controller_Download>(&Controller_Download::IsConnectedRightNow); }},
    {Info_Cooking_Crash::UserIdKey,
     [] { return Of<Controller_Social>([](auto& social) { return social.CurrentUser().RaveId; }); }},
    {"is_fb_logged", [] { return Of<Controller_Social>(&Controller_Social::IsFacebookLogged); }},
    {"is_fb_classic_mode", [] { return Of<Controller_Social>(&Controller_Social::IsFacebookClassicLogged); }},
    {"is_brenk_logged", [] { return Of<Controller_Social>(&Controller_Social::IsLoggedInAsBrenkUser); }},
    {"user_friends_count", FriendCount},
    {"bundles_type", BundlesInUse},
};

// Copies the function pointer instead of referring to the key, because the key may be a temporary,
// as in `AddCommonMainThreadBlockInfo`, and gone when the producer runs. A producer has to return
// a string, so a missing value becomes an empty one here.
void Defer(const Key& key, Info_Cooking_Crash::Producers& producers) {
  producers.Add(key.name, [read = key.read] { return read().value_or(""); });
}

// The variable exists for its initialiser, which registers the setup during static initialisation.
// The logger is built inside the callback, so the thread that runs the callback is the one
// remembered as `_gameThread`.
const bool IsRegistered = ProjectContextResolver::Register([](ProjectContext& context) {
  context.Logger = std::make_shared<CrashLogger>(
      std::vector<std::shared_ptr<IExtendedLogger>>{std::make_shared<Logger_Cooking_Crashlytics>()});
  context.LogRoot = "_AUTOBUILD_LOGS";
});

}  // namespace

namespace Info_Cooking_Crash {

void AddCommonBlockInfo(Values& keyValues) {
  for (const Key& key : IndependentKeys) {
    if (Text value = key.read()) keyValues.Add(key.name, std::move(*value));
  }
}

void AddCommonMainThreadBlockInfo(Producers& keyValues) {
  for (const Key& key : MainThreadKeys) Defer(key, keyValues);
  Defer({Features::DefaultHdBundles() ? "selected_ld_bundles" : "selected_hd_bundles", BundlesChoice}, keyValues);
}

// Replaces the list's content instead of appending; without the controller the list stays as it
// was passed. `AddPurchases` works alike.
void AddAds(std::vector<std::string>& list) {
  if (const auto& adverts = Controller_Advertisement::Instance()) list = adverts->AdShowAttemptsInCurrentSession();
}

void AddPurchases(std::vector<std::string>& list) {
  if (const auto& purchases = Controller_Purchases::Instance()) list = purchases->PurchasesInCurrentSession();
}

void GetExpectedSpendingTier(Values& keyValues) {
  if (Text spent = Of<Controller_Purchases>(&Controller_Purchases::ExpectedMoneySpentInCurrentSession)) {
    keyValues.Add("expected_spending_tier", std::move(*spent));
  }
}

void GetActualSpendingTier(Values& keyValues) {
  if (Text spent = Of<Controller_Purchases>(&Controller_Purchases::ActualMoneySpentInCurrentSession)) {
    keyValues.Add("actual_spending_tier", std::move(*spent));
  }
}

}  // namespace Info_Cooking_Crash

Logger_Cooking_Crashlytics::Logger_Cooking_Crashlytics()
    : CrashlyticsLogger(std::nullopt, /*recordOnlyImportantExceptions=*/true, /*maxCallsPerFrame=*/5,
                        Info_Cooking_Crash::UserIdKey, Configs::Current().EnableDebugGUI) {}

ExtendedInfo Logger_Cooking_Crashlytics::UpdateInfo() {
  ExtendedInfo info;
  if (std::this_thread::get_id() == _gameThread) {
    Info_Cooking_Crash::AddCommonBlockInfo(info.IndependentKeyValues);
    Info_Cooking_Crash::AddCommonMainThreadBlockInfo(info.MainThreadKeyValues);
    return info;
  }
  // No other thread may look at a controller, so its keys are all read when the queue is drained.
  for (const Key& key : IndependentKeys) Defer(key, info.MainThreadKeyValues);
  // Both tables now share one map, independent keys first. A deferred key can't be left out: with
  // no download controller `user_code` appears with an empty value, while on the game thread it
  // would be absent.
  Info_Cooking_Crash::AddCommonMainThreadBlockInfo(info.MainThreadKeyValues);
  return info;
}
