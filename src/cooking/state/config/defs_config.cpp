/*
 * Describes the root record of the cooking definitions and the small records that have no file of
 * their own. Loading may first let test overrides change the XML, then parses it. A step after
 * reading numbers the cities and tutorials by position and may add one bundle that the data
 * doesn't list. Both results are worked out from the lists as they stand at that moment.
 */
#include "cooking/state/config/defs_config.h"

#include <algorithm>

#include "base/main_thread.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_testing.h"
#include "engine/scene/application.h"

namespace {

// Every shipped bundle is packaged, so a tester would never meet the download button or its errors. Behind the
// gate, Prague's third cafe wants a bundle that only a content server holds. The local services hold none, so
// there the cafe would only ever fail and hold up the autotest's downloads: it asks only offline or of real servers.
constexpr const char* ServedOnlyBundle = "cafe_prague_2";
constexpr const char* ServedOnlyTag = "pr_cafe2";

// Both conditions must hold: with the "local" services the answer is false even when the debug GUI
// is on. It is worked out anew at each call, so it reflects the settings at the time a config is
// read.
bool WantsServedOnlyBundle() {
  return Configs::Current().EnableDebugGUI && Application::Settings().Services != "local";
}

}  // namespace

void BundleInfo::Describe(Fields& f) {
  f.Record("bundle");
  f("name", Name);
  f("tag", Tag);
  f("scene", Scenes);
}

void PromoInfo::Describe(Fields& f) {
  f.Record("promo");
  f("request_contains", RequestContains);
  f("url", Url);
}

void DeeplinkingInfo::Describe(Fields& f) {
  f.Record("deeplinking");
  f("enabled", Enabled);
}

void QuarnetInfo::Describe(Fields& f) {
  f.Record("quarnet");
  // A plain integer with no unit format, unlike the `TimeDelta` intervals of the records below.
  f("refresh_interval", RefreshInterval);
}

void MessagesInfo::Describe(Fields& f) {
  f.Record("messages");
  f("enabled", Enabled);
  // The three intervals are `TimeDelta` values that the data gives in seconds, so a refresh of 90
  // is a minute and a half.
  f("refresh", RefreshInterval).Format("sec");
  f("expires", ExpireInterval).Format("sec");
  f("ask_lives", AskLivesInterval).Format("sec");
  f("max_friends", MaxFriends);
  f("context", Context);
  f("max_destination_count", MaxDestinationCount);
}

void NotificationsInfo::Describe(Fields& f) {
  f.Record("notifications");
  // Both are hours of the day and the last one counts in full: the defaults, 0 and 23, cover the
  // whole day, while 9 and 20 run from 9:00 until 21:00.
  f("time_min", TimeMin);
  f("time_max", TimeMax);
  f("request_level_step", RequestLevelStep);
  f("registration_level", RegistrationLevel);
}

void GameRequestInfo::Describe(Fields& f) {
  f.Record("game_requests");
  f("invite_game_url", InviteGameUrl);
  f("invite_image_url", InviteImageUrl);
  f("share_url", ShareUrl);
  f("share_image_url", ShareImageUrl);
  f("event_share_image_url", EventShareImageUrl);
  f("fb_like_url_ios", FbLikeUrlIOS);
  f("fb_like_url_android", FbLikeUrlAndroid);
}

// The units differ within this record: the refresh is a `TimeDelta` given in seconds, the activity
// limit counts hours, and the last two are plain integers of seconds, by default 7200 (two hours)
// and 86400 (a day).
void State_FriendInfo::Describe(Fields& f) {
  f.Record("friends");
  f("refresh", RefreshInterval).Format("sec");
  f("max_states", MaxStates);
  f("activity_hours", ActivityHours);
  f("active_refresh_interval", ActiveRefreshInterval);
  f("inactive_refresh_interval", InactiveRefreshInterval);
}

void SocialBoosterInfo::Describe(Fields& f) {
  f.Record("social_booster");
  f("enabled", Enabled);
  f("bonus_time", BonusTime);
}

// The header states some defaults in minutes or hours, but the data gives every interval here in
// seconds: the default four hours of `OutdatedPlayerUpdateInterval` would be written as 14400.
void SharedStateInfo::Describe(Fields& f) {
  f.Record("shared_state");
  f("update_interval", UpdateInterval).Format("sec");
  f("further_update_delay", FurtherUpdateDelay).Format("sec");
  f("min_state_publish_interval", MinStatePublishInterval).Format("sec");
  f("max_state_batch_count", MaxStateBatchCount);
  f("active_player_update_interval", ActivePlayerUpdateInterval).Format("sec");
  f("outdated_player_update_interval", OutdatedPlayerUpdateInterval).Format("sec");
  f("std_name_count", StdNameCount);
  f("std_last_name_count", StdLastNameCount);
}

bool DefsConfig::Load(XmlNode root) {
  // A worker only loads a download to validate it, and must not touch the controllers.
  if (IsMainThread()) Controller_Testing::TryOverrideConfig<DefsConfig>(root);
  // Has to come after the override, which works on the same root: parsed earlier, this object
  // would miss the overridden values. A config loaded on a worker can therefore differ from one
  // loaded on the main thread from the same XML.
  CustomXmlParser::ParseConfig(*this, root);
  return true;
}

void DefsConfig::Describe(Fields& f) {
  f.Record("root", 4);
  // This member and the others held in `std::optional` may have no value, so code that uses them
  // must check first or be sure that the section was read.
  f("common", Common);
  f("features", Features);
  f("adaptive_balance", AdaptiveBalance);
  f("auto", Auto);
  f("replay", Replay);
  f("grind", Grind);
  f("combo", Combo);
  f("factory", Factory);
  f("promo", Promo).Access(AccessRules::Developer);
  f("messages", Messages).Access(AccessRules::Developer);
  f("notifications", Notifications);
  f("friends", Friends);
  f("social_booster", SocialBooster);
  f("game_requests", GameRequests).Access(AccessRules::Developer);
  f("shared_state", SharedState).IntroducedIn(3);
  f("clans", Clans);
  f("daily_rewards", DailyRewards);
  f("task", Task);
  f("achievements", Achievements);
  f("advertisement", Advertisement);
  f("city", Cities).In("cities").Access(AccessRules::Developer);
  f("bundle", Bundles).In("bundles").Access(AccessRules::Developer);
  f("booster", Boosters).In("boosters");
  f("tutorial", Tutorials).In("tutorials").Access(AccessRules::Developer);
  f("autoserve", Autoserve);
  f("deeplinking", Deeplinking);
  f("custom_ui_packs", CustomUIPacks);
  f("quarnet", QuarnetInfo);
  f("build_info", MapBuildData);
  f("recommendation_upgrade_info", RecommendationUpgradeInfo);
  f("city_ui_icons", CityUIIcons).IntroducedIn(4);
  f("visitors", VisitorsLibrary).IntroducedIn(1);
  f("reward", CitySubLevelRewards).In("city_sublevel_rewards").IntroducedIn(2).CustomValue("OnlyRealPriceInfo");
  // Both steps need complete lists. Run before the bundles were read, the count would be 0 and a
  // bundle that the data does list would get a second entry.
  f.AfterRead([this] {
    NumberEntries();
    // A bundle of this name in the data wins and keeps its own tag and scenes. The one added here
    // has no scenes, and from then on it is an ordinary last entry of `Bundles`.
    if (WantsServedOnlyBundle() && std::ranges::count(Bundles, ServedOnlyBundle, &BundleInfo::Name) == 0)
      Bundles.push_back({.Name = ServedOnlyBundle, .Tag = ServedOnlyTag});
  });
}

// Cities and tutorials are counted separately, each from 0: three cities get 0, 1 and 2, and the
// first tutorial gets 0 again. The indexes come from position alone, so reordering the data
// changes them, and a list changed after reading keeps its old numbers until this runs again.
void DefsConfig::NumberEntries() {
  int index = 0;
  for (MetaCityInfo& city : Cities) city.Index = index++;
  index = 0;
  for (auto& [name, tutorial] : Tutorials) tutorial.InitTutorialInfo(name, index++);
}
