/*
 * Describes to the config framework which record types exist and which pack carries each, then
 * builds the loader that fetches and parses them. RegisterConfigs fills the settings,
 * CreateSettings adds the switches, CreateUtils wraps both with the link and platform lookups, and
 * Create hands the result to the loader. PreloadCostlyConfigs comes last, on a finished loader,
 * and uses the defs to learn which city records to ask for.
 */
#include "cooking/state/core/initializer_configs_loader.h"

#include "cooking/delivery/net_utils.h"
#include "cooking/state/config/advent_calendar_config.h"
#include "cooking/state/config/battle_pass_config.h"
#include "cooking/state/config/charity_event_config.h"
#include "cooking/state/config/chef_card_config.h"
#include "cooking/state/config/chests_config.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/config_locale.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/config/extra_content_event_config.h"
#include "cooking/state/config/extra_map_configs.h"
#include "cooking/state/config/happy_chef_config.h"
#include "cooking/state/config/in_game_sale_config.h"
#include "cooking/state/config/login_reward_configs.h"
#include "cooking/state/config/marathon_config.h"
#include "cooking/state/config/offers_config.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/state/config/sale_config.h"
#include "cooking/state/config/segment_configs.h"
#include "cooking/state/config/testing_config.h"
#include "cooking/state/config/tournament_configs.h"
#include "cooking/state/config/version_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/features.h"
#include "framework/cdn/cdn_request.h"
#include "framework/config/config_pack_loader.h"
#include "framework/config/configs_loader.h"
#include "framework/config/configs_utils.h"
#include "framework/config/xml_validator.h"

// Several types may share one pack: the sale and offer records are registered under Purchases
// beside PurchasesConfig. A type that is looked up through the loader needs its line here, under
// the pack that really holds its data, and that includes the types named in PreloadCostlyConfigs.
void Initializer_Configs_Loader::RegisterConfigs(ConfigsSettings& settings) {
  settings.RegisterConfig<VersionConfig>(ConfigsPack::Version);
  settings.RegisterConfig<TestingConfig>(ConfigsPack::Testing);
  settings.RegisterConfig<Config_Locale>(ConfigsPack::Locales);
  settings.RegisterConfig<DefsConfig>(ConfigsPack::Configs);
  settings.RegisterConfig<PurchasesConfig>(ConfigsPack::Purchases);
  settings.RegisterConfig<SaleConfig>(ConfigsPack::Purchases);
  settings.RegisterConfig<InGameSaleConfig>(ConfigsPack::Purchases);
  settings.RegisterConfig<OffersConfig>(ConfigsPack::Purchases);
  settings.RegisterConfig<CityConfig>(ConfigsPack::Balance);
  settings.RegisterConfig<ExtraCityConfig>(ConfigsPack::Balance);
  settings.RegisterConfig<HolidaysConfig>(ConfigsPack::Events);
  settings.RegisterConfig<MarathonConfig>(ConfigsPack::Events);
  settings.RegisterConfig<ExtraContentEventConfig>(ConfigsPack::Events);
  settings.RegisterConfig<FoodCourtConfig>(ConfigsPack::Events);
  settings.RegisterConfig<ExtraMapConfig>(ConfigsPack::Events);
  settings.RegisterConfig<LargeFTConfig>(ConfigsPack::Events);
  settings.RegisterConfig<TournamentsConfig>(ConfigsPack::Events);
  settings.RegisterConfig<ChefCardConfig>(ConfigsPack::Events);
  settings.RegisterConfig<DinerConfig>(ConfigsPack::Events);
  settings.RegisterConfig<CharityEventConfig>(ConfigsPack::Events);
  settings.RegisterConfig<HappyChefConfig>(ConfigsPack::Events);
  settings.RegisterConfig<WelcomeBackConfig>(ConfigsPack::Events);
  settings.RegisterConfig<AdventCalendarConfig>(ConfigsPack::Events);
  settings.RegisterConfig<BattlePassConfig>(ConfigsPack::Events);
  settings.RegisterConfig<ClansTournamentsConfig>(ConfigsPack::Events);
  settings.RegisterConfig<PlayerSegmentsConfig>(ConfigsPack::Configs);
  settings.RegisterConfig<OfferSegmentsConfig>(ConfigsPack::Configs);
  settings.RegisterConfig<ChestsConfig>(ConfigsPack::Configs);
}

// Builds a fresh object on each call from the switches as they stand at that moment. Settings made
// earlier do not follow a later change in Configs or Features.
ConfigsSettings Initializer_Configs_Loader::CreateSettings() {
  ConfigsSettings settings;
  settings.EnableConfigs = Configs::Current().EnableConfigs;
  settings.EnableEncryptConfigs = Configs::Current().EnableEncryptConfigs;
  settings.EnableRuntimeValidate = Features::Configs_RuntimeValidate();
  settings.EnableDetailedSummary = EnableDetailedSummary;
  settings.ConfigsFilename = NetUtils::ConfigsFilename;
  RegisterConfigs(settings);
  return settings;
}

std::shared_ptr<const ConfigsUtils> Initializer_Configs_Loader::CreateUtils() {
  return std::make_shared<ConfigsUtils>(CreateSettings(), NetUtils::GetConfigsPackLink,
                                        NetUtils::RuntimePlatformPrefix());
}

XmlValidator Initializer_Configs_Loader::CreateValidator(std::shared_ptr<const ConfigsUtils> utils) {
  return XmlValidator(std::move(utils));
}

// The loader and its pack loader get the same utilities object, so both work from one set of
// registrations, switches and links. Two separate CreateUtils calls could differ if a switch
// changed in between.
Ref<ConfigsLoader> Initializer_Configs_Loader::Create(const Ref<CdnRequest>& cdnRequest) {
  const auto utils = CreateUtils();
  return MakeRef<ConfigsLoader>(Configs::Version(), utils, MakeRef<CdnConfigPackLoader>(utils, cdnRequest));
}

TimeSpan Initializer_Configs_Loader::PreloadCostlyConfigs(ConfigsLoader& loader) {
  std::vector<ConfigKey> keys;
  // The cities are known only from the defs. Without them no city key is added, and the seven
  // event records below are still preloaded.
  if (const auto defs = loader.GetLatest<DefsConfig>()) {
    // CityConfig is registered once but keyed by city name, so defs with 3 cities give 3 keys here
    // and 10 in all with the events.
    for (const MetaCityInfo& city : defs->Cities) keys.push_back(ConfigKey::Of<CityConfig>(city.Name));
  }
  keys.insert(keys.end(),
              {ConfigKey::Of<ExtraMapConfig>(), ConfigKey::Of<DinerConfig>(), ConfigKey::Of<LargeFTConfig>(),
               ConfigKey::Of<FoodCourtConfig>(), ConfigKey::Of<ChefCardConfig>(), ConfigKey::Of<TournamentsConfig>(),
               ConfigKey::Of<ExtraContentEventConfig>()});
  return loader.Preload(keys);
}
