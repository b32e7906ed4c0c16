/*
 * Decides which profile pictures the player has earned and adds them to the profile. `Initialize`
 * sweeps the whole table once and then subscribes to level, quests, lobby objects and the local
 * event; each change rechecks only the rows that list the matching condition. Both paths gather
 * the newly won rows and pass them to `AddProfile` in one batch, which stores them and asks for
 * the popup. The remaining methods serve the picture list: its order, its ownership marks and the
 * text telling how a picture is won.
 */
#include "lobby/settings/profile_image_controller.h"

#include <algorithm>

#include "base/format.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_tables.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/first_view_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "utils/lobby/term_format.h"

namespace {

const LobbyController<ProfileImageController> Bound{LobbySlot::ProfileImageController};

using Row = GameData::ProfileImageData;

/// An item only seen as a quest's target is not yet discovered.
constexpr int SeenAsQuestTarget = 2;

// The table keeps conditions as plain integers, so the enum's order is part of the data format:
// reordering its names would change what the rows mean.
bool Lists(const Row& row, ProfileCondition condition) {
  return std::ranges::find(row.ConditionList, static_cast<int>(condition)) != row.ConditionList.end();
}

}  // namespace

// `_user` has to be filled before `Initialize`, which reads it without a check. Publishing the
// reference here makes the controller reachable through `Instance`.
ProfileImageController::ProfileImageController(Container& container) {
  container.Fill(_user);
  Global<Ref<ProfileImageController>>() = Ref(this);
}

Ref<ProfileImageController> ProfileImageController::Instance() { return Global<Ref<ProfileImageController>>(); }

// The sweep tests every row not yet owned, whatever it lists. That matters for `NeedItems` and
// `NeedCompleteArea`, which have no subscription below: a picture waiting only for them is picked
// up by the next sweep, unless `TryAddProfile` is called for them.
void ProfileImageController::Initialize() {
  std::vector<const Row*> won;
  for (const Row* row : GetList()) {
    if (!HasImage(row->Index) && CheckCondition(*row)) won.push_back(row);
  }
  if (!won.empty()) AddProfile(won);
  _user->Level.Subscribe(this, [this] { TryAddProfile(ProfileCondition::NeedLevel); });
  // Batching by frame turns several quests completed in the same frame into one check.
  _user->Quest->Completed.ObserveCountChanged(false).BatchFrame().Subscribe(
      this, [this] { TryAddProfile(ProfileCondition::NeedCompleteQuests); });
  MessageBroker::Receive<AddLobbyObject>().Subscribe(this,
                                                     [this] { TryAddProfile(ProfileCondition::NeedLobbyObjects); });
  Observable<std::string>(_user->EventDataLocal->EventKey).Subscribe(this, [this] {
    TryAddProfile(ProfileCondition::NeedLocalEvents);
  });
}

// Takes all the rows together so that several pictures won at once lead to one request for the
// popup. The pictures are stored first, and the popup is not waited for.
void ProfileImageController::AddProfile(const std::vector<const Row*>& rows) {
  std::vector<int> indexes;
  for (const Row* row : rows) indexes.push_back(row->Index);
  _user->ProfileData->AddProfileImage(indexes);
  FirstViewController::TryShowNewProfilePopup().Forget();
}

void ProfileImageController::TryAddProfile(ProfileCondition condition) { TryAddProfile(std::vector{condition}); }

// The given conditions only select the candidates; a candidate must still meet its entire list. A
// row listing `NeedLevel` with level 10 and `NeedCompleteQuests` is looked at when level 10 is
// reached, but is not won while a quest is open.
void ProfileImageController::TryAddProfile(const std::vector<ProfileCondition>& conditions) {
  std::vector<const Row*> won;
  for (const Row* row : GetList()) {
    if (HasImage(row->Index)) continue;
    if (!std::ranges::any_of(conditions, [row](ProfileCondition c) { return Lists(*row, c); })) continue;
    if (CheckCondition(*row)) won.push_back(row);
  }
  if (!won.empty()) AddProfile(won);
}

// A row with an empty list passes, so its picture is granted at the first sweep.
bool ProfileImageController::CheckCondition(const Row& row) const {
  return std::ranges::all_of(row.ConditionList,
                             [&](int c) { return CheckCondition(row, static_cast<ProfileCondition>(c)); });
}

// Tests one condition against the player's data. The list-valued ones need every entry, and an
// empty list counts as met.
bool ProfileImageController::CheckCondition(const Row& row, ProfileCondition condition) const {
  using enum ProfileCondition;
  switch (condition) {
    case None: return true;
    case NeedLevel: return _user->Level.Value() >= row.NeedLevel;
    case NeedCompleteQuests:
      return std::ranges::all_of(row.NeedCompleteQuests, [&](int id) { return _user->Quest->Completed.Contains(id); });
    case NeedItems:
      return std::ranges::all_of(row.NeedItems, [&](const std::string& name) {
        // A name that is no `ItemType`, or an item without an entry in the collection, fails the
        // condition. So does an entry of 2, as the item was merely seen as a target; any other
        // state passes.
        const auto type = ParseEnum<ItemType>(name);
        const int* state = type ? _user->CollectionItems.Find(*type) : nullptr;
        return state && *state != SeenAsQuestTarget;
      });
    case NeedLobbyObjects:
      return std::ranges::all_of(row.NeedLobbyObjects,
                                 [&](const std::string& key) { return _user->LobbyObjectData->HaveObject(key); });
    case NeedLocalEvents:
      return std::ranges::all_of(row.NeedLocalEvents, [&](const std::string& name) {
        const EventDataLocal& events = *_user->EventDataLocal;
        // The measure depends on the event: "Lemon" needs one past completion, "CityMan" and
        // "Fortress" their highest level. Other names count as met.
        if (name == "Lemon") return events.GetPastCompleteCount(name) > 0;
        if (name == "CityMan" || name == "Fortress")
          return events.GetReachMaxLevel(name) >= EventLevelData::GetMaxLevel(name);
        return true;
      });
    case NeedCompleteArea: {
      const auto quests = QuestController::Instance();
      // With 12 quests in an area, 12 cleared passes and 11 does not. An area with a total of 0
      // fails, although 0 equals 0, and so does everything while no quest controller exists.
      return quests && std::ranges::all_of(row.NeedCompleteArea, [&](const std::string& area) {
               const auto [total, cleared] = quests->GetAreaCompleteProgress(area);
               return total > 0 && cleared == total;
             });
    }
  }
  // Reached for a number outside the enum, which keeps such a row locked.
  return false;
}

// The pointers refer to the table's own rows, so nothing is copied and they depend on the table
// staying loaded.
std::vector<const Row*> ProfileImageController::GetList() const {
  std::vector<const Row*> rows;
  for (const auto& row : GameData::All<Row>()) rows.push_back(&row);
  return rows;
}

std::vector<const Row*> ProfileImageController::GetOrderedList() const {
  auto rows = GetList();
  // Ownership outranks the order number: an owned picture with order 5 comes before a locked one
  // with order 1. Being stable, the sort keeps rows of equal order as the table has them.
  std::ranges::stable_sort(rows, [this](const Row* a, const Row* b) {
    const bool ownsA = HasImage(a->Index);
    const bool ownsB = HasImage(b->Index);
    if (ownsA != ownsB) return ownsA;
    return a->Order < b->Order;
  });
  return rows;
}

std::string ProfileImageController::GetDescription(int index) const {
  const auto rows = GetList();
  const auto found = std::ranges::find(rows, index, &Row::Index);
  // An index without a row gives an empty text.
  if (found == rows.end()) return {};
  const Row& row = **found;
  // A description written for the row replaces the generated lines, but only if the localization
  // has its key; otherwise the conditions are spelled out below.
  if (!row.NeedDescKey.empty() && Localization::Find(row.NeedDescKey)) return AppUtils::TermFormat(row.NeedDescKey);
  std::vector<std::string> lines;
  const auto names = [](const std::vector<std::string>& keys, auto nameOf) {
    std::vector<std::string> parts;
    for (const auto& key : keys) parts.push_back(nameOf(key));
    return Strings::Join(", ", parts);
  };
  for (const int c : row.ConditionList) {
    switch (static_cast<ProfileCondition>(c)) {
      case ProfileCondition::NeedLevel:
        lines.push_back(AppUtils::TermFormat("Toast_Profile_Level", row.NeedLevel));
        break;
      case ProfileCondition::NeedCompleteQuests: {
        // Only the first required quest is named, even if the row asks for more. A missing quest
        // leaves the name blank but keeps the line.
        const auto* quest =
            row.NeedCompleteQuests.empty() ? nullptr : GameData::Find<GameData::QuestData>(row.NeedCompleteQuests[0]);
        lines.push_back(AppUtils::TermFormat("Toast_Profile_Quest", quest ? AppUtils::TermFormat(quest->Title) : ""));
        break;
      }
      case ProfileCondition::NeedItems:
        lines.push_back(AppUtils::TermFormat("Toast_Profile_Item", names(row.NeedItems, [](const std::string& n) {
                                               return AppUtils::TermFormat("ItemName_" + n);
                                             })));
        break;
      case ProfileCondition::NeedLobbyObjects:
        lines.push_back(
            AppUtils::TermFormat("Toast_Profile_LobbyObject", names(row.NeedLobbyObjects, [](const std::string& key) {
                                   const auto* object = GameData::Find<GameData::LobbyObjectData>(key);
                                   // A key without a row is shown as it stands, so the list keeps
                                   // an entry for each requirement.
                                   return object ? AppUtils::TermFormat(object->NameKey) : key;
                                 })));
        break;
      case ProfileCondition::NeedLocalEvents:
        lines.push_back(
            AppUtils::TermFormat("Toast_Profile_LocalEvent", names(row.NeedLocalEvents, [](const std::string& n) {
                                   const auto* event = GameData::Find<GameData::LocalEventData>(n);
                                   return event ? AppUtils::TermFormat(event->NameKey) : n;
                                 })));
        break;
      case ProfileCondition::NeedCompleteArea:
        // Areas share the quest wording, with the first area's name in place of a quest title.
        lines.push_back(AppUtils::TermFormat(
            "Toast_Profile_Quest",
            row.NeedCompleteArea.empty() ? "" : AppUtils::TermFormat("CompleteArea_Name_" + row.NeedCompleteArea[0])));
        break;
      // `None` or an unknown number still adds an empty line.
      default: lines.emplace_back(); break;
    }
  }
  return Strings::Join("\n", lines);
}

bool ProfileImageController::HasImage(int index) const { return _user->ProfileData->ContainsProfileImage(index); }

// Doubles as a test and a lookup: null means that the key belongs to no profile picture.
const Row* ProfileImageController::IsProfileImage(const std::string& key) { return GameData::Find<Row>(key); }
