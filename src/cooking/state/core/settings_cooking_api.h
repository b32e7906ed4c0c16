/*
 * Composes request addresses by appending a fixed path to the base that `GetBaseUrl` gives for a
 * service key, and declares the functions that fill those bases. The path is joined without a
 * slash of its own, so a base that takes one has to end in a slash. Numbered placeholders stay in
 * the returned text for the caller to fill.
 */
#pragma once

#include <string>

#include "framework/web/api_settings.h"

/// The addresses of the cooking side's services. Those that end in "Fmt" are patterns for `Format`.
class Settings_Cooking_Api : public ApiSettings {
 public:
  using ApiSettings::ApiSettings;

  // With client version 1.2 and user 7 filled in, the address ends in
  // `states?client_ver=1.2&user_id=7`.
  std::string ServerPostSaveFmt() const { return GetBaseUrl("GameServer") + "states?client_ver={0}&user_id={1}"; }
  std::string ServerGetTime() const { return GetBaseUrl("GameServer") + "serverData/timestamp"; }
  std::string ServerPostSocialProfileFmt() const {
    return GetBaseUrl("GameServer") + "social_profile?client_ver={0}&user_id={1}";
  }
  // Ends in an open `users=`: the only placeholder is the version, and the list of users is to be
  // appended after it.
  std::string ServerGetSocialProfileFmt() const {
    return GetBaseUrl("GameServer") + "social_profile?client_ver={0}&users=";
  }
  std::string ServerGetVersion() const { return GetBaseUrl("GameServer") + "version/timestamp"; }
  std::string ServerPostTournamentFmt() const { return GetBaseUrl("GameServer") + "tournaments?client_ver={0}"; }
  std::string ScoreApiGetFmt() const { return GetBaseUrl("ScoreApi") + "leaderboard/{0}/filtration"; }
  std::string ScoreApiPostFmt() const { return GetBaseUrl("ScoreApi") + "leaderboard/{0}/score"; }
  std::string TournamentApiGetFmt() const { return GetBaseUrl("TournamentsApi") + "tournaments/{0}/scores?offset={1}"; }
  std::string TournamentApiPostFmt() const { return GetBaseUrl("TournamentsApi") + "tournaments/{0}/scores"; }
  std::string MessageApiGetInboxFmt() const {
    return GetBaseUrl("MessagesApi") + "inboxes/user/{0}/context/{1}/messageType/{2}?status={3}";
  }
  std::string MessageApiPutInbox() const { return GetBaseUrl("MessagesApi") + "inboxes"; }
  std::string MessageApiPostMessage() const { return GetBaseUrl("MessagesApi") + "messages"; }
  std::string PromoCodeApiGetFmt() const {
    return GetBaseUrl("BasePromoCodeApi") + "gameTokens/{0}/promotions/{1}/users/{2}";
  }
  std::string QuarnetApiGetMessagesFmt() const {
    return GetBaseUrl("QuarnetApi") + "messages?gametoken={0}&user={1}&timezone={2}";
  }
  std::string QuarnetApiGetDirectMessagesFmt() const {
    return GetBaseUrl("QuarnetApi") + "direct_messages?gametoken={0}&user={1}&timezone={2}";
  }
  std::string QuarnetApiReportMessageFmt() const {
    return GetBaseUrl("QuarnetApi") + "messageactions/{0}?gametoken={1}&user={2}&timezone={3}";
  }
  // This and the next two hold placeholders as well, though their names lack the "Fmt" ending, so
  // they need formatting before use.
  std::string TapjoyAvailableTransaction() const { return GetBaseUrl("TapjoyApi") + "tapjoy/client?raveid={0}"; }
  std::string TapjoyConfirmTransaction() const {
    return GetBaseUrl("TapjoyApi") + "tapjoy/client?raveid={0}&currency={1}&value={2}";
  }
  std::string TapjoyAddBalanceCallback() const {
    return GetBaseUrl("TapjoyApi") + "tapjoy/{0}?snuid={1}&currency={2}&mac_address={3}&id={4}&verifier={5}";
  }
  // Not an address: the table of bases also carries this id and the secret, which are returned
  // with nothing appended.
  std::string BrainCloudAppId() const { return GetBaseUrl("BrainCloudAppId"); }
  std::string BrainCloudSecret() const { return GetBaseUrl("BrainCloudSecret"); }
};

namespace Init_Api_Settings {

/// One setup for each environment, from the service settings.
OrderedMap<std::string, ApiSetup> GetAllSetups();
Settings_Cooking_Api CreateApiSettings();

}  // namespace Init_Api_Settings
