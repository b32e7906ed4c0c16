// The content check of the story: every quest can be reached, changes real objects of a real area, and the stars of
// the campaign pay for them all.

#include <algorithm>
#include <map>
#include <set>

#include "base/format.h"
#include "engine/content/content_check.h"
#include "engine/content/resources.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/placeable_obj_facade.h"

namespace {

constexpr const char* File = "tables/Quest.json";
/// One star for the first win of each level of the campaign.
constexpr int CampaignStars = 10 + 21 + 40 + 15 + 30;

Ref<MapAreaFacade> AreaOf(const std::string& key) {
  return Resources::Load<MapAreaFacade>(Format("lobby/areas/{0}/{0}", key));
}

/// Plays the story's quests in the order they open, and names each one whose objects already stand as it would leave
/// them: opening such a quest completes it at once, with neither its price nor its reward.
void CheckChanges(ContentReport& report, const std::vector<int>& order) {
  std::map<std::pair<std::string, int>, bool> shown;
  const auto stateOf = [&](const std::string& area, int index) {
    const auto key = std::pair(area, index);
    if (const auto found = shown.find(key); found != shown.end()) return found->second;
    const auto facade = AreaOf(area);
    const auto placeable = facade && index >= 0 && index < facade->PlaceableCount() ? facade->GetPlaceableItem(index)
                                                                                    : Ref<PlaceableObjFacade>{};
    return shown[key] = placeable && placeable->InitOnOff();
  };
  for (const int id : order) {
    const auto* row = QuestData::GetData(id);
    if (!row || row->RepeatType != 0 || row->CompleteObjIndexes.empty()) continue;
    report.Check(File, [&] {
      bool unchanged = true;
      for (size_t i = 0; i < row->CompleteObjIndexes.size() && unchanged; ++i) {
        const int index = row->CompleteObjIndexes[i];
        unchanged = index != -1 && stateOf(row->CompleteAreaKey, index) == row->CompleteStateOf(i);
      }
      if (unchanged) report.Fault(File, 0, Format("quest {0} finds its objects done already, and pays nothing", id));
      for (size_t i = 0; i < row->CompleteObjIndexes.size(); ++i) {
        shown[{row->CompleteAreaKey, row->CompleteObjIndexes[i]}] = row->CompleteStateOf(i);
      }
    });
  }
}

/// A season's opening task may wait for a level alone: the season completes it, after the tasks it names.
bool OpensASeasonByLevel(const GameData::QuestData& row) {
  if (!row.NeedItem.empty() || row.NeedLevel <= 1 || row.NeedCompleteQuestToOpen.empty()) return false;
  return std::ranges::any_of(GameData::All<GameData::PeriodicalEventData>(),
                             [&row](const auto& season) { return season.OpenQuest == row.Id; });
}

void CheckQuests(ContentReport& report) {
  const auto rows = GameData::All<GameData::QuestData>();
  if (rows.empty()) return;
  // Breadth first, so that the walk meets the quests in the order the player opens them.
  std::set<int> reached;
  std::vector<int> order;
  std::vector<int> next{QuestController::DefaultQuest};
  for (size_t at = 0; at < next.size(); ++at) {
    const int id = next[at];
    if (const auto* row = QuestData::GetData(id); row && reached.insert(id).second) {
      order.push_back(id);
      for (const int follow : row->CompleteOpenQuest) next.push_back(follow);
      for (const int choice : row->CompleteSelectableQuest) next.push_back(choice);
      // A local event's end opens the quests of its next run.
      for (const int again : row->EventEndOpenQuest) next.push_back(again);
      for (const int again : row->EventEndMaxLevelOpenQuest) next.push_back(again);
    }
    if (at + 1 < next.size()) continue;
    // A season completes its opening quest, which then opens what follows it, once the story has reached it.
    for (const auto& season : rows) {
      if (!OpensASeasonByLevel(season) || reached.contains(season.Id)) continue;
      if (std::ranges::all_of(season.NeedCompleteQuestToOpen, [&](int before) { return reached.contains(before); }))
        next.push_back(season.Id);
    }
  }
  CheckChanges(report, order);
  int stars = 0;
  const auto* first = QuestData::GetData(QuestController::DefaultQuest);
  for (const auto& row : rows) {
    report.Check(File, [&] {
      // A later town's row stands for that town, locked, at the foot of the quest list; nothing opens it yet.
      if (first && !row.CityKey.empty() && row.CityKey != first->CityKey) return;
      if (OpensASeasonByLevel(row)) {
        for (const int before : row.NeedCompleteQuestToOpen) {
          if (!reached.contains(before)) report.Fault(File, 0, Format("quest {0} waits for {1}", row.Id, before));
        }
        return;
      }
      if (!reached.contains(row.Id)) report.Fault(File, 0, Format("quest {0} is never opened", row.Id));
      if (row.Id != QuestController::DefaultQuest) stars += QuestData::StarPrice(row);
      // Completion checks only the stars of need 0, and takes the rest unasked.
      QuestData::GetNeedItem(row.Id);
      // Only a star card completes a quest here; one without needs would never be listed, and block the story.
      if (row.NeedItem.empty())
        report.Fault(File, 0, Format("quest {0} asks for no stars, and no card completes it", row.Id));
      for (size_t i = 0; i < row.NeedItem.size(); ++i) {
        if (i > 0 || row.NeedItem[i] != "Star") {
          report.Fault(
              File, 0,
              Format("quest {0}: need {1} is {2}; a quest asks for stars, once, first", row.Id, i, row.NeedItem[i]));
        }
      }
      QuestData::GetReward(row.Id);
      if (row.CompleteObjIndexes.empty()) {
        report.Fault(File, 0, Format("quest {0} changes nothing on the map", row.Id));
        return;
      }
      const auto area = AreaOf(row.CompleteAreaKey);
      if (!area) return report.Fault(File, 0, Format("quest {0} names no area: {1}", row.Id, row.CompleteAreaKey));
      for (const int index : row.CompleteObjIndexes) {
        if (index < -1 || index >= area->PlaceableCount()) {
          report.Fault(File, 0, Format("quest {0}: {1} has no object {2}", row.Id, row.CompleteAreaKey, index));
        }
      }
    });
  }
  if (stars > CampaignStars) {
    report.Fault(File, 0, Format("the quests cost {0} stars; the campaign gives {1}", stars, CampaignStars));
  }
}

const ContentCheck Quests{"quests", CheckQuests};

}  // namespace
