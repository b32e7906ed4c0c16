/*
 * Asks the back end about groups and caches the answers. One map holds a shared GroupData for each
 * group id, while the player's list and the cached search pages hold ids, so a group's refreshed
 * data shows wherever its id is listed. Callers make a request, wait for its promise and then read
 * the cache. Of the calls that change something on the server, only CreateGroup touches the cache;
 * after the others a new request is needed to see the effect. The country code sent with a new
 * group comes from the login event.
 */
#include "backend/braincloud/group_service.h"

#include <nlohmann/json.hpp>

#include "base/frame_time.h"
#include "events/backend_events.h"
#include "framework/events/event_manager.h"

namespace {

const std::string Service = "BrainCloudGroup";

float Now() { return FrameTime::RealTime(); }

/// The same entries in any order give the same text.
std::optional<std::string> Canonical(const std::optional<JsonValue>& criteria) {
  // No criteria stays apart from an empty object, which gives "{}".
  if (!criteria) return std::nullopt;
  // nlohmann::json keeps object keys sorted, so parsing the dump again puts {"b":1,"a":2} into the
  // form {"a":2,"b":1}. The order inside arrays still counts.
  return nlohmann::json::parse(DumpJson(*criteria)).dump();
}

}  // namespace

// Leaves Version, Members, PendingMembers and HasInfo alone, so a group once read in full keeps
// its member list, which can then be older than MemberCount.
void GroupData::FillFromSummary(const Dto::GroupSummary& summary) {
  HasSummary = true;
  GroupType = summary.groupType;
  GroupId = summary.groupId;
  IsOpenGroup = summary.isOpenGroup;
  RequestingPendingMemberCount = summary.requestingPendingMemberCount;
  InvitedPendingMemberCount = summary.invitedPendingMemberCount;
  OwnerId = summary.ownerId;
  Name = summary.name;
  MemberCount = summary.memberCount;
  SummaryData = summary.summaryData;
}

void GroupData::FillFromInfo(const Dto::GroupInfo& info) {
  HasInfo = true;
  GroupType = info.groupType;
  GroupId = info.groupId;
  Version = info.version;
  IsOpenGroup = info.isOpenGroup;
  RequestingPendingMemberCount = info.requestingPendingMemberCount;
  InvitedPendingMemberCount = info.invitedPendingMemberCount;
  Members = info.members;
  PendingMembers = info.pendingMembers;
  OwnerId = info.ownerId;
  Name = info.name;
  MemberCount = info.memberCount;
  SummaryData = info.summaryData;
  // A full answer covers the summary's fields too, so both flags hold after it.
  HasSummary = true;
  // Runs last, so the group's other fields are already filled when its own data is read.
  ReadData(info.data.text);
}

// Until Reset, each login event refreshes the country code.
void GroupServiceCore::Init() { EventManager::Subscribe(this, &GroupServiceCore::OnLoggedIn); }
void GroupServiceCore::Reset() { EventManager::Unsubscribe(this, &GroupServiceCore::OnLoggedIn); }

void GroupServiceCore::OnLoggedIn(const BrainCloudLoginSuccess& e) {
  // A login without a country clears the earlier code, so it does not carry over to the next
  // player.
  _countryCode = e.UserInfo && !e.UserInfo->countryCode.empty() ? std::optional(e.UserInfo->countryCode) : std::nullopt;
}

// Gives the group's one shared object, made by the factory on first use. Later answers refill that
// object instead of replacing it, so pointers already handed out see the new values.
std::shared_ptr<GroupData>& GroupServiceCore::Item(const std::string& groupId) {
  std::shared_ptr<GroupData>& item = _cache[groupId];
  if (!item) item = _factory();
  return item;
}

// Unlike Item, this adds no entry for an unknown id; it gives null.
std::shared_ptr<GroupData> GroupServiceCore::CachedGroup(const std::string& groupId) const {
  const auto found = _cache.find(groupId);
  return found == _cache.end() ? nullptr : found->second;
}

// Keeps the order of the ids and leaves out those not cached, so the result can be shorter than
// the input.
std::vector<std::shared_ptr<GroupData>> GroupServiceCore::GetMultiple(const std::vector<std::string>& ids) const {
  std::vector<std::shared_ptr<GroupData>> groups;
  for (const std::string& id : ids) {
    if (auto group = CachedGroup(id)) groups.push_back(std::move(group));
  }
  return groups;
}

Promise<> GroupServiceCore::RequestPlayerGroups(bool invalidateCache) {
  // The comparison is strict: with a window of 60 seconds and a request sent at 100, a call at 160
  // still uses the cache and one just after it asks again.
  if (!invalidateCache && !(_lastPlayerGroupsRequestTime + PlayerGroupsCacheSeconds < Now())) {
    // One still on its way has not filled the list yet: answering now would report no groups.
    if (_playerGroupsRequest.IsPending()) return _playerGroupsRequest;
    return Promise<>::Resolved();
  }
  // Stamped on sending, not on the answer, so that a call made meanwhile takes the branch above
  // and shares the pending promise.
  _lastPlayerGroupsRequestTime = Now();
  _playerGroupsRequest = _api.Call<Dto::DataResponse<Dto::GroupsSummary>>(_wrapper, Service, "ListGroupsWithMember",
                                                                          {{"profileId", _wrapper.StoredProfileId()}})
                             .Then(this, [this](const Dto::DataResponse<Dto::GroupsSummary>& response) {
                               // Checked before the list is cleared, so an answer without groups
                               // rejects the promise and keeps the earlier list.
                               if (!response.data.groups)
                                 throw BrainCloudException(Service, "ListGroupsWithMember", response.status, -1,
                                                           "No groups in the answer");
                               // The answer replaces the list as a whole. Groups that drop out of
                               // it stay in `_cache`, where search pages may still refer to them.
                               _playerGroups.clear();
                               for (const Dto::GroupSummary& summary : *response.data.groups)
                                 _playerGroups.push_back(summary.groupId);
                               for (const Dto::GroupSummary& summary : *response.data.groups)
                                 Item(summary.groupId)->FillFromSummary(summary);
                             });
  return _playerGroupsRequest;
}

Promise<Dto::JoinResult> GroupServiceCore::JoinGroup(const std::string& groupId) {
  return _api.Call<Dto::DataResponse<Dto::JoinResult>>(_wrapper, Service, "JoinGroup", {{"groupId", groupId}})
      .Then([](const Dto::DataResponse<Dto::JoinResult>& response) { return response.data; });
}

// Makes a typed name match literally inside a pattern: "C++ (EU)" becomes "C\+\+ \(EU\)". The
// backslash is in the set as well, so one typed by the player cannot change the meaning of what
// follows it.
std::string GroupServiceCore::EscapeRegex(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Storing and looking up both build their key here, so they agree on what counts as the same
// search. A missing name and an empty one send the same criteria but make different keys, so look
// up with the arguments used for the request.
GroupServiceCore::ListKey GroupServiceCore::KeyOf(const std::optional<std::string>& name,
                                                  const std::optional<std::string>& countryCode, int pageNumber,
                                                  int pageSize, const std::optional<JsonValue>& additional,
                                                  const std::optional<JsonValue>& sort) {
  return {name, countryCode, pageNumber, pageSize, Canonical(additional), Canonical(sort)};
}

Promise<> GroupServiceCore::RequestAvailableGroups(const std::optional<std::string>& name,
                                                   const std::optional<std::string>& countryCode, int pageNumber,
                                                   int pageSize, const std::optional<JsonValue>& additional,
                                                   const std::optional<JsonValue>& sort) {
  JsonValue criteria = JsonValue::object();
  // The pattern is not anchored and ignores case, so "cat" also finds "Wildcats".
  if (name && !name->empty()) criteria["name"] = {{"$regex", EscapeRegex(*name)}, {"$options", "i"}};
  // The dotted key reaches into the summary data, where CreateGroup puts the country code.
  if (countryCode && !countryCode->empty()) criteria["summaryData.countryCode"] = *countryCode;
  if (additional) {
    for (const auto& [key, value] : additional->items()) {
      // Refused before anything is sent, as overwriting would silently drop one of the two
      // conditions. An extra "name" clashes only when a non-empty name was passed too.
      if (criteria.contains(key)) return Promise<>::Rejected(ArgumentException("Search criterion given twice: " + key));
      criteria[key] = value;
    }
  }
  // Points into the caller's argument, so it is used for building the context here and not
  // captured by the callback.
  const JsonValue* sortCriteria = sort ? &*sort : nullptr;
  const JsonValue context = Dto::RequestContext::Create(pageSize, pageNumber, criteria, sortCriteria).ToJsonValue();
  // Built now and copied into the callback, because the arguments are references that may be gone
  // when the reply comes.
  const ListKey key = KeyOf(name, countryCode, pageNumber, pageSize, additional, sort);
  return _api
      .Call<Dto::DataResponse<Dto::PageData<Dto::GroupSummary>>>(_wrapper, Service, "ListGroupsPage",
                                                                 {{"context", context}})
      .Then(this, [this, key](const Dto::DataResponse<Dto::PageData<Dto::GroupSummary>>& response) {
        // Thrown before the cache entry is touched, so an earlier page for the same key survives a
        // bad answer.
        if (!response.data.results)
          throw BrainCloudException(Service, "ListGroupsPage", response.status, -1, "No page in the answer");
        // A page with no groups still leaves an entry, which lets TryGetCachedAvailable tell
        // "asked, none found" from "not asked yet".
        std::vector<std::string>& ids = _groupListCache[key];
        ids.clear();
        for (const Dto::GroupSummary& summary : response.data.results->items) ids.push_back(summary.groupId);
        // Every listed id needs its object in `_cache`, or GetMultiple would skip it.
        for (const Dto::GroupSummary& summary : response.data.results->items)
          Item(summary.groupId)->FillFromSummary(summary);
      });
}

bool GroupServiceCore::TryGetCachedAvailable(const std::optional<std::string>& name,
                                             const std::optional<std::string>& countryCode, int pageNumber,
                                             int pageSize, const std::optional<JsonValue>& additional,
                                             const std::optional<JsonValue>& sort,
                                             std::vector<std::shared_ptr<GroupData>>& groups) const {
  const auto found = _groupListCache.find(KeyOf(name, countryCode, pageNumber, pageSize, additional, sort));
  // `groups` is overwritten on a miss too. True can come with an empty list, so the return value,
  // not the size, tells whether the page was cached.
  groups = found == _groupListCache.end() ? std::vector<std::shared_ptr<GroupData>>() : GetMultiple(found->second);
  return found != _groupListCache.end();
}

Promise<> GroupServiceCore::UpdateGroupName(const std::string& groupId, const std::string& groupName) {
  return _api.Call(_wrapper, Service, "UpdateGroupName", {{"groupId", groupId}, {"name", groupName}});
}

Promise<> GroupServiceCore::CreateGroup(const std::string& name, int minLevel, const std::string& type, bool isOpen,
                                        const std::string& language, const std::string& iconId) {
  Dto::CustomGroupSummary summary;
  // Taken from the latest login event; it stays unset if that login gave no country.
  summary.countryCode = _countryCode;
  summary.minLevel = minLevel;
  summary.language = language;
  summary.iconId = iconId;
  const JsonValue data = {{"name", name},
                          {"groupType", type},
                          {"isOpenGroup", isOpen},
                          {"acl", nullptr},
                          {"data", nullptr},
                          {"ownerAttributes", nullptr},
                          {"defaultMemberAttributes", nullptr},
                          {"summaryData", summary.ToJsonValue()}};
  return _api.Call<Dto::DataResponse<Dto::GroupSummary>>(_wrapper, Service, "CreateGroup", data)
      .Then(this, [this](const Dto::DataResponse<Dto::GroupSummary>& response) {
        // The id is first known from the reply. The new group enters `_cache` here, but the
        // player's own list gains it only with a later RequestPlayerGroups that really asks the
        // server.
        Item(response.data.groupId)->FillFromSummary(response.data);
      });
}

Promise<> GroupServiceCore::ChangeMemberRole(const std::string& groupId, const std::string& playerId, GroupRole role) {
  return _api.Call(_wrapper, Service, "UpdateGroupMember",
                   {{"groupId", groupId}, {"profileId", playerId}, {"role", EnumName(role)}, {"attributes", ""}});
}

Promise<> GroupServiceCore::LeaveGroup(const std::string& groupId) {
  return _api.Call(_wrapper, Service, "LeaveGroup", {{"groupId", groupId}});
}

// Gives the cached object itself, not a snapshot, so later answers about the group change what the
// caller holds.
Promise<std::shared_ptr<GroupData>> GroupServiceCore::RequestFullGroupInfoData(const std::string& groupId) {
  return _api.Call<Dto::DataResponse<Dto::GroupInfo>>(_wrapper, Service, "ReadGroup", {{"groupId", groupId}})
      .Then(this, [this](const Dto::DataResponse<Dto::GroupInfo>& response) {
        std::shared_ptr<GroupData>& item = Item(response.data.groupId);
        item->FillFromInfo(response.data);
        return item;
      });
}

// A summary brings no version into GroupData; FillFromInfo does. A group known only from a list
// therefore needs RequestFullGroupInfoData first.
Promise<> GroupServiceCore::DeleteGroup(const std::string& groupId, int64_t version) {
  return _api.Call(_wrapper, Service, "DeleteGroup", {{"groupId", groupId}, {"version", version}});
}

Promise<> GroupServiceCore::RespondToGroupJoinRequest(const std::string& groupId, const std::string& profileId,
                                                      bool accept) {
  // An accepted player joins as a plain member; another role takes a separate ChangeMemberRole
  // call.
  if (accept) {
    return _api.Call(_wrapper, Service, "ApproveGroupJoinRequest",
                     {{"groupId", groupId}, {"profileId", profileId}, {"role", "MEMBER"}, {"attributes", nullptr}});
  }
  return _api.Call(_wrapper, Service, "RejectGroupJoinRequest", {{"groupId", groupId}, {"profileId", profileId}});
}

Promise<> GroupServiceCore::RemoveGroupMember(const std::string& groupId, const std::string& profileId) {
  return _api.Call(_wrapper, Service, "RemoveGroupMember", {{"groupId", groupId}, {"profileId", profileId}});
}

Promise<> GroupServiceCore::SetGroupOpen(const std::string& groupId, bool isOpen) {
  return _api.Call(_wrapper, Service, "SetGroupOpen", {{"groupId", groupId}, {"isOpenGroup", isOpen}});
}

Promise<> GroupServiceCore::UpdateGroupSummary(const std::string& groupId, int64_t version,
                                               const Dto::CustomGroupSummary& summary) {
  // The version goes out as 32 bits, so it must not exceed 2,147,483,647.
  return _api.Call(
      _wrapper, Service, "UpdateGroupSummaryData",
      {{"groupId", groupId}, {"version", static_cast<int32_t>(version)}, {"summaryData", summary.ToJsonValue()}});
}

// Searches the custom entities of the given type by the group id stored in their data, since the
// entity's own id is not known here.
Promise<std::optional<Dto::GroupMetadata>> CustomGroupService::ReadGroupMetadata(const std::string& groupId,
                                                                                 const std::string& entityType) {
  using Page = Dto::DataResponse<Dto::PageData<Dto::CustomEntity<Dto::GroupMetadata>>>;
  const JsonValue criteria = {{"data.group_id", groupId}};
  // Page size 1 and page number 1: a single match is enough, and any further ones are ignored.
  const JsonValue context = Dto::RequestContext::Create(1, 1, criteria, nullptr).ToJsonValue();
  return _api
      .Call<Page>(_wrapper, "BrainCloudCustomEntity", "GetEntityPage",
                  {{"entityType", entityType}, {"context", context}})
      .Then([](const Page& response) -> std::optional<Dto::GroupMetadata> {
        // No page and an empty page both mean "no metadata" here, while RequestAvailableGroups
        // rejects an answer without a page.
        if (!response.data.results || response.data.results->items.empty()) return std::nullopt;
        return response.data.results->items.front().data;
      });
}
