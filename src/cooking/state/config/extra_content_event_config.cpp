/*
 * Maps the extra-content event config to XML, with each nested record naming its own tag and
 * fields. `Load` hands the root to the shared schedule loader, which parses the whole config first
 * and then checks the start times of `Events`. Two steps wait until a record has been read: an
 * event puts its region's city into its step rewards' prices, and the root gives the level
 * definitions their ids.
 */
#include "cooking/state/config/extra_content_event_config.h"

#include "base/strings.h"
#include "cooking/state/config/event_validation.h"

std::string WriteField(const ExtraContentEventMode& value, FieldContext&) { return Strings::ToLower(EnumName(value)); }

void ExtraContentEventConfig::NotificationInfo::Describe(Fields& f) {
  f.Record("notifications", 1);
  f("pre_middle", PreMiddle);
  f("middle", Middle);
  f("post_middle", PostMiddle);
  f("end", End);
  f("disable_first_notification", DisableFirstNotification).IntroducedIn(1);
}

void ExtraContentEventConfig::CustomPlacementInfo::Describe(Fields& f) {
  f.Record("placement");
  f("type", Type);
  f("param", Param);
  f("name", PlacementName);
}

void ExtraContentEventConfig::MapUpgradeItemInfo::Describe(Fields& f) {
  MapBuildItemInfo::Describe(f);
  f.Record("item", 1);
  f("premiumCost", PremiumCost).IntroducedIn(1).SkipDefault("0");
}

void ExtraContentEventConfig::BlockingCategory::Describe(Fields& f) {
  f.Record("category");
  f("name", Name);
  f("level", Level);
}

void ExtraContentEventConfig::MapUpgradeCategoryInfo::Describe(Fields& f) {
  f.Record("category");
  f("name", Name);
  f("item", Items).In("items");
  f("category", BlockingCategories).In("blocking_categories");
}

void ExtraContentEventConfig::MapUpgradeInfo::Describe(Fields& f) {
  f.Record("upgrade_info");
  f("category", Categories).In("categories");
}

void ExtraContentEventConfig::EventInfo::Describe(Fields& f) {
  f.Record("event");
  DescribeSchedule(f);
  f("mode", Mode);
  f("region", Region);
  f("map_scene", MapSceneName);
  f("bundle_custom_content", BundleCustomContent);
  f("upgrades_content_bundle", UpgradesContentBundle);
  f("step", Steps).In("steps");
  f("notifications", NotificationTime);
  f("placement", Placements).In("placements");
  f("upgrade_info", MapUpgradeInfo);
  f("require_lives", RequireLives);
  f.AfterRead([this] {
    // `ReplaceCity` hands back the price, so the result has to be stored again. It runs after the
    // read because it needs both `Region` and the finished list of steps.
    for (StepInfo& step : Steps) step.Reward.Price = step.Reward.Price.ReplaceCity(Region.CityName());
  });
}

// False means that the schedule check failed; the config has been filled by then all the same.
bool ExtraContentEventConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Events); }

void ExtraContentEventConfig::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
  f("event", Events).In("events");
  f("city", LevelsDefs).In("levels_defs");
  f("city_balance", CityBalanceInfo);
  f.AfterRead([this] { EventCityInfo::AssignIds(LevelsDefs, LevelType::ExtraContent); });
}
