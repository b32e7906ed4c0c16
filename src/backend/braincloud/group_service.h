#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_records.h"
#include "base/object.h"
#include "base/promise.h"

struct BrainCloudLoginSuccess;

/// What the game knows of one group. There is one object per group id, filled in place by every answer about it.
class GroupData {
 public:
  virtual ~GroupData() = default;

  std::string GroupType;
  std::string GroupId;
  bool IsOpenGroup = false;
  int RequestingPendingMemberCount = 0;
  int InvitedPendingMemberCount = 0;
  std::string OwnerId;
  std::string Name;
  int MemberCount = 0;
  /// Empty when an answer came without one.
  std::optional<Dto::CustomGroupSummary> SummaryData = Dto::CustomGroupSummary();
  int64_t Version = 0;
  std::map<std::string, Dto::Member> Members;
  std::map<std::string, Dto::PendingMember> PendingMembers;
  bool HasSummary = false;
  bool HasInfo = false;

  void FillFromSummary(const Dto::GroupSummary& summary);
  void FillFromInfo(const Dto::GroupInfo& info);

 protected:
  /// The group's free data block, as JSON text; empty when the answer had none.
  virtual void ReadData(const std::string& json) = 0;
};

/// A group with a data block of the game's own record.
template <class TDataContainer>
class GroupDataOf : public GroupData {
 public:
  TDataContainer Data;

 protected:
  void ReadData(const std::string& json) override {
    Data = json.empty() ? TDataContainer() : FromJson<TDataContainer>(json);
  }
};

/// The member roles of a group, as the back end names them.
NAMED_ENUM(GroupRole, OWNER, ADMIN, MEMBER, OTHER);

/// The group calls as promises, with what they learn kept in memory: group data by id, the player's groups for an
/// hour, and each search page under its arguments.
class GroupServiceCore : public Object {
 public:
  static constexpr const char* DefaultGroupType = "Clan";
  static constexpr float PlayerGroupsCacheSeconds = 3600;

  using Factory = std::shared_ptr<GroupData> (*)();
  GroupServiceCore(BrainCloudWrapper& wrapper, Factory factory) : _wrapper(wrapper), _factory(factory) {}

  void Init();
  void Reset();

  Promise<> RequestPlayerGroups(bool invalidateCache);
  void ResetCachedPlayerGroups() { _playerGroups.clear(); }
  Promise<Dto::JoinResult> JoinGroup(const std::string& groupId);
  Promise<> RequestAvailableGroups(const std::optional<std::string>& name,
                                   const std::optional<std::string>& countryCode, int pageNumber, int pageSize,
                                   const std::optional<JsonValue>& additionalSearchCriteria,
                                   const std::optional<JsonValue>& sortCriteria);
  void ResetCachedAvailableGroups() { _groupListCache.clear(); }
  Promise<> UpdateGroupName(const std::string& groupId, const std::string& groupName);
  Promise<> CreateGroup(const std::string& name, int minLevel, const std::string& type, bool isOpen,
                        const std::string& language, const std::string& iconId);
  Promise<> ChangeMemberRole(const std::string& groupId, const std::string& playerId, GroupRole role);
  Promise<> LeaveGroup(const std::string& groupId);
  Promise<std::shared_ptr<GroupData>> RequestFullGroupInfoData(const std::string& groupId);
  Promise<> DeleteGroup(const std::string& groupId, int64_t version);
  Promise<> RespondToGroupJoinRequest(const std::string& groupId, const std::string& profileId, bool accept);
  Promise<> RemoveGroupMember(const std::string& groupId, const std::string& profileId);
  Promise<> SetGroupOpen(const std::string& groupId, bool isOpen);
  Promise<> UpdateGroupSummary(const std::string& groupId, int64_t version, const Dto::CustomGroupSummary& summary);
  void ClearCache() { _cache.clear(); }

  const std::optional<std::string>& CountryCode() const { return _countryCode; }

  /// Regular-expression characters in a name are matched as they stand.
  static std::string EscapeRegex(const std::string& text);

 protected:
  std::vector<std::shared_ptr<GroupData>> CachedPlayerGroups() const { return GetMultiple(_playerGroups); }
  bool TryGetCachedAvailable(const std::optional<std::string>& name, const std::optional<std::string>& countryCode,
                             int pageNumber, int pageSize, const std::optional<JsonValue>& additionalSearchCriteria,
                             const std::optional<JsonValue>& sortCriteria,
                             std::vector<std::shared_ptr<GroupData>>& groups) const;
  std::shared_ptr<GroupData> CachedGroup(const std::string& groupId) const;

 private:
  /// Criteria count as equal when they hold the same entries, in whatever order.
  using ListKey = std::tuple<std::optional<std::string>, std::optional<std::string>, int, int,
                             std::optional<std::string>, std::optional<std::string>>;
  static ListKey KeyOf(const std::optional<std::string>& name, const std::optional<std::string>& countryCode,
                       int pageNumber, int pageSize, const std::optional<JsonValue>& additional,
                       const std::optional<JsonValue>& sort);
  std::shared_ptr<GroupData>& Item(const std::string& groupId);
  std::vector<std::shared_ptr<GroupData>> GetMultiple(const std::vector<std::string>& ids) const;
  void OnLoggedIn(const BrainCloudLoginSuccess& e);

  BrainCloudWrapper& _wrapper;
  Factory _factory;
  ApiCallRunner _api;
  std::map<std::string, std::shared_ptr<GroupData>> _cache;
  std::map<ListKey, std::vector<std::string>> _groupListCache;
  std::vector<std::string> _playerGroups;
  float _lastPlayerGroupsRequestTime = std::numeric_limits<float>::lowest();
  Promise<> _playerGroupsRequest = Promise<>::Resolved();
  std::optional<std::string> _countryCode;
};

/// The group service over the game's own group record.
template <class TGroupData>
class GroupService final : public GroupServiceCore {
 public:
  explicit GroupService(BrainCloudWrapper& wrapper)
      : GroupServiceCore(wrapper, [] { return std::shared_ptr<GroupData>(std::make_shared<TGroupData>()); }) {}

  std::vector<std::shared_ptr<TGroupData>> GetCachedPlayerGroups() const { return Cast(CachedPlayerGroups()); }
  bool TryGetCachedAvailableGroups(const std::optional<std::string>& name,
                                   const std::optional<std::string>& countryCode, int pageNumber, int pageSize,
                                   const std::optional<JsonValue>& additional, const std::optional<JsonValue>& sort,
                                   std::vector<std::shared_ptr<TGroupData>>& groups) const {
    std::vector<std::shared_ptr<GroupData>> found;
    const bool isCached = TryGetCachedAvailable(name, countryCode, pageNumber, pageSize, additional, sort, found);
    groups = Cast(found);
    return isCached;
  }
  std::shared_ptr<TGroupData> TryGetCachedGroup(const std::string& groupId) const {
    return std::static_pointer_cast<TGroupData>(CachedGroup(groupId));
  }
  Promise<std::shared_ptr<TGroupData>> RequestFullGroupInfo(const std::string& groupId) {
    return RequestFullGroupInfoData(groupId).Then(
        [](const std::shared_ptr<GroupData>& data) { return std::static_pointer_cast<TGroupData>(data); });
  }

 private:
  static std::vector<std::shared_ptr<TGroupData>> Cast(const std::vector<std::shared_ptr<GroupData>>& all) {
    std::vector<std::shared_ptr<TGroupData>> typed;
    for (const auto& data : all) typed.push_back(std::static_pointer_cast<TGroupData>(data));
    return typed;
  }
};

/// A group's metadata entity: the custom entity whose data names the group.
class CustomGroupService {
 public:
  explicit CustomGroupService(BrainCloudWrapper& wrapper) : _wrapper(wrapper) {}

  /// None when the group has no such entity.
  Promise<std::optional<Dto::GroupMetadata>> ReadGroupMetadata(const std::string& groupId,
                                                               const std::string& entityType);

 private:
  BrainCloudWrapper& _wrapper;
  ApiCallRunner _api;
};
