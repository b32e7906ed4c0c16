/*
 * Ties the clan settings to their names in XML.
 */
#include "cooking/state/config/clans_info.h"

void ClansInfo::Describe(Fields& f) {
  f.Record("clans");
  f("regionId", RegionId);
  // The stored name bears no likeness to the member's. It belongs to the file format, so renaming
  // the member must leave it as it is.
  f("shenghuo_baochou_count", LivesRewardCount);
  f("max_lives_help", MaxLivesHelpCount);
  // Stored in hours, while the member is a TimeDelta.
  f("hours_to_next_live_help", HoursToNextLiveHelp).Format("hr");
  f("max_messages_count", MaxMessagesCount);
  f("max_members_count", MaxMembersCount);
  f("first_clan_name_length", FirstClanNameLength);
  f("second_clan_name_length", SecondClanNameLength);
  f("startup_stickers", StartupStickers).SkipDefault();
  f("players_state_refresh_timeout", PlayersStateRefreshTimeOut);
  f("max_message_char_size", MaxMessageCharSize);
  f("max_clan_name_char_size", MaxClanNameCharSize);
  f("clans_chat_notice_reward", ClansChatNoticeReward).SkipDefault();
}
