#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/json.h"
#include "base/task.h"
#include "social/data_guild.h"

namespace Tarvik {

/// What the game keeps about a guild beside the group's own fields.
struct GuildMetadata {
  void Describe(Fields& f);

  int logo = 0;
  int min_level = 0;
  int guild_score = 0;
  std::vector<std::string> blk_v2;
  std::vector<std::string> ban_users;
  /// User id to Unix seconds.
  std::map<std::string, int> leave_users;
  std::map<std::string, int> kick_users;
  std::map<std::string, int> member_logs;
};

struct GuildData {
  void Describe(Fields& f);

  std::string guild_id;
  std::string name;
  GuildType type = GuildType::Type_Public;
  int user_count = 0;
  std::string desc;
  GuildJoinStatus join_status = GuildJoinStatus::NONE;
  GuildMetadata meta;
};

struct GuildInfoMemberListData {
  void Describe(Fields& f);

  std::string nickname;
  int level = 0;
  int assist_count = 0;
  int helped_count = 0;
  std::string request_message_key;
  std::string uid;
  GuildMemberType type = GuildMemberType::Member;
  int user_pic = 0;
};

/// One pending join request addressed to the guild.
struct GuildNotificationData {
  void Describe(Fields& f);
  /// `Send_Time` in Unix milliseconds.
  int64_t Key() const;

  std::string Id;
  int Code = 0;
  std::string Sender_Id;
  std::string Sender_Name;
  std::string Send_Time;
  std::string Content;
  int Sender_Profile_Image = 0;
};

struct CreateGuildRequest {
  void Describe(Fields& f);
  std::string name;
  std::string desc;
  bool open = true;
  GuildMetadata meta;
};

struct ModifyGuildRequest {
  void Describe(Fields& f);
  std::string id;
  std::string desc;
  bool open = true;
  int logo = 0;
  int min_level = 0;
};

struct GuildInfoRequest {
  void Describe(Fields& f);
  std::string guild_id;
};

struct RejectJoinUserRequest {
  void Describe(Fields& f);
  std::string guild_id;
  /// The acting player; the server goes by the session, whatever this says.
  std::string uid;
  std::string target_uid;
};

/// A group user's state at the server: 0 superadmin, 1 admin, 2 member, 3 join request.
constexpr int GroupStateJoinRequest = 3;

/// The guilds of the game server. Keeps nothing between calls; failures are logged and become the failure result.
class NakamaGuildApi final {
 public:
  NAMED_MEMBER_ENUM(EnumErrorCode, NONE = 0, UNKNOWN = 1, SUCCESS = 200, NOT_EXIST_USER = 9001, NOT_EXIST_GUILD = 9002,
                    NOT_GUILD_USER = 9003, UNAUTHORIZED_GUILD_ACTION = 9004, MAX_GUILD_USER_COUNT = 9005,
                    MAX_FREE_LIFE_COUNT = 9006, REQUEST_LIFE_COOL_TIME = 9007, NOT_EXIST_MESSAGE = 9008,
                    MAX_RECEIVE_COUNT = 9009, ALREADY_SEND_HELP = 9010, NOT_EXIST_MESSAGE_TYPE = 9011,
                    ALREADY_REQUEST_MESSAGE = 9012, BAN_GUILD_USER = 9013, ALREADY_JOINED_GUILD_USER = 9014,
                    GUILD_NAME_IN_USE = 9015);

  static constexpr int LEAVE_DAYS = 7;
  static constexpr int KICK_DAYS = 14;

  struct AbstractResponse {
    EnumErrorCode error_code = EnumErrorCode::SUCCESS;
    std::string msg;
  };
  struct CreateGuildResponse : AbstractResponse {
    void Describe(Fields& f);
    std::string guild_id;
  };
  struct ModifyGuildResponse : AbstractResponse {
    void Describe(Fields& f);
    GuildData data;
  };
  struct ListGuildResponse : AbstractResponse {
    std::vector<GuildData> data;
  };
  struct GuildInfoResponse : AbstractResponse {
    void Describe(Fields& f);
    GuildData data;
    std::vector<GuildInfoMemberListData> member_list;
  };
  struct GuildNotificationsResponse : AbstractResponse {
    void Describe(Fields& f);
    std::vector<GuildNotificationData> Data;
  };

  /// A group as the protocol lists it.
  struct ApiGroup {
    void Describe(Fields& f);
    std::string Id;
    std::string Name;
    std::string Description;
    bool Open = false;
    int EdgeCount = 0;
    /// JSON text.
    std::string Metadata;
  };

  static NakamaGuildApi& Instance();

  Task<std::shared_ptr<CreateGuildResponse>> CreateGuildAsync(CreateGuildRequest req);
  Task<std::shared_ptr<ModifyGuildResponse>> ModifyGuildAsync(std::string guildId, std::string guildDesc,
                                                              GuildType guildType, int guildLevel, int logoIndex);
  Task<std::shared_ptr<ListGuildResponse>> ListGuildAsync(int limit);
  /// At most one guild: a player belongs to one.
  Task<std::shared_ptr<ListGuildResponse>> ListUserGroupsAsync(std::string uid);
  /// An empty name lists guilds with room left.
  Task<std::shared_ptr<ListGuildResponse>> SearchGuildAsync(std::string name, int limit);
  Task<std::shared_ptr<GuildInfoResponse>> GuildInfoAsync(GuildInfoRequest req);
  /// The last member's leaving deletes the guild.
  Task<EnumErrorCode> LeaveGuildAsync(std::string guildId, bool lastUser);
  /// A private guild records a request; that is a success too.
  Task<EnumErrorCode> JoinGuildAsync(std::string guildId);
  Task<bool> GuildAcceptJoinUserAsync(std::string guildId, std::string targetUid);
  Task<bool> GuildRejectJoinUserAsync(RejectJoinUserRequest req);
  Task<bool> GuildSetUserCoLeaderAsync(std::string guildId, std::string targetUid);
  Task<bool> GuildSetUserNormalAsync(std::string guildId, std::string targetUid);
  Task<bool> GuildBanUserAsync(std::string guildId, std::string targetUid);
  Task<bool> GuildKickUserAsync(std::string guildId, std::string targetUid);
  Task<std::shared_ptr<GuildNotificationsResponse>> GetGuildNotifications();

  static GuildData ParseGuildData(const ApiGroup& group);
  static GuildJoinStatus CheckJoinStatus(const GuildData& guildData);
  static GuildMemberType GetGuildMemberType(int guildState);

 private:
  /// The payload of a procedure's reply; throws unless it succeeded (and carries a payload, when one is needed).
  Task<std::string> Call(std::string id, std::string payload, bool needsPayload = true);
  Task<bool> Act(std::string path, std::string what);
  Task<std::shared_ptr<ListGuildResponse>> ListUserGroups(std::string uid, int limit);
};

}  // namespace Tarvik
