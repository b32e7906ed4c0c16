#pragma once

#include <string>

#include "base/enum.h"

NAMED_ENUM(GuildType, Type_Public, Type_Private);
NAMED_ENUM(GuildJoinStatus, NONE, REQUEST, ACCEPT, REJECT, BAN, LEAVE, KICK);
NAMED_ENUM(GuildMemberType, Leader = 1, SubLeader = 2, Member = 3);

/// A guild, as the player sees it.
struct DataGuild {
  /// Every guild holds as many.
  static constexpr int MaxMember = 30;
  static int GetMaxMember() { return MaxMember; }

  std::string UniqueID;
  std::string Name;
  int Logo = 0;
  std::string Comment;
  GuildType Type = GuildType::Type_Public;
  int MinimumLevel = 0;
  int MemberCnt = 0;
  GuildJoinStatus JoinStatus = GuildJoinStatus::NONE;
};
