/*
 * Builds the table of API setups, one for each environment, by reading addresses and keys from the
 * service settings and adding fixed path prefixes to them. `CreateApiSettings` pairs that table
 * with the mode that the configs name. The getters of `Settings_Cooking_Api` find the entries by
 * the same string keys, so a key renamed here has to be renamed there too.
 */
#include "cooking/state/core/settings_cooking_api.h"

#include "cooking/state/core/configs.h"
#include "framework/context/service_settings.h"

namespace {

/// The arguments name service settings.
ApiSetup CreateSetup(const char* gameServer, const char* apiHost, const char* secret, OrderedSet<std::string> modes) {
  const ServiceSettings& settings = ServiceSettings::Current();
  const std::string api = settings.GetString(apiHost);
  // Promo codes, Quarnet and Tapjoy take production addresses in each setup, test ones included.
  // What follows the arguments is the game server, the score, tournament and message APIs, and the
  // secret.
  const std::string productionApi = settings.GetString("cooking_production_api_url");
  return {{
              {"GameServer", settings.GetString(gameServer)},
              {"ScoreApi", api + "leaderboards/v1/game/vorabell/"},
              {"TournamentsApi", api + "tournament/v1/games/Vorabell/"},
              {"MessagesApi", api + "messagemanager/v1/"},
              {"BasePromoCodeApi", productionApi + "redemption/v1/"},
              {"QuarnetApi", productionApi + "quarnet/v1/"},
              {"TapjoyApi", settings.GetString("cooking_production_url")},
              {"BrainCloudAppId", settings.GetString("braincloud_app_id")},
              {"BrainCloudSecret", settings.GetString(secret)},
          },
          std::move(modes)};
}

}  // namespace

OrderedMap<std::string, ApiSetup> Init_Api_Settings::GetAllSetups() {
  // The three test setups share this set, while production is given an empty one.
  const OrderedSet<std::string> testModes{"QA_J3", "QA2_J3", "ST_J3"};
  return {
      {"QA_J3", CreateSetup("cooking_qa_url", "cooking_staging_api_url", "braincloud_qa_secret", testModes)},
      {"QA2_J3", CreateSetup("cooking_qa2_url", "cooking_staging_api_url", "braincloud_qa_secret", testModes)},
      {"ST_J3", CreateSetup("cooking_staging_url", "cooking_staging_api_url", "braincloud_staging_secret", testModes)},
      {"PR_J3",
       CreateSetup("cooking_production_url", "cooking_production_api_url", "braincloud_production_secret", {})},
  };
}

Settings_Cooking_Api Init_Api_Settings::CreateApiSettings() { return {Configs::Current().ApiMode, GetAllSetups()}; }
