// The content check of the story: every quest can be reached, changes real objects of a real area, and the stars of
// the campaign pay for them all.

#include <set>

#include "base/format.h"
#include "engine/content/content_check.h"
#include "engine/content/resources.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/map/map_area_facade.h"

namespace {

constexpr const char* File = "tables/Quest.json";
/// One star for the first win of each level of the campaign.
constexpr int CampaignStars = 10 + 21 + 40 + 15 + 30;

void CheckQuests(ContentReport& report) {
  const auto rows = GameData::All<GameData::QuestData>();
  if (rows.empty()) return;
  std::set<int> reached;
  std::vector<int> next{QuestController::DefaultQuest};
  while (!next.empty()) {
    const int id = next.back();
    next.pop_back();
    const auto* row = QuestData::GetData(id);
    if (!row || !reached.insert(id).second) continue;
    for (const int follow : row->CompleteOpenQuest) next.push_back(follow);
    for (const int choice : row->CompleteSelectableQuest) next.push_back(choice);
  }
  int stars = 0;
  for (const auto& row : rows) {
    report.Check(File, [&] {
      if (!reached.contains(row.Id)) report.Fault(File, 0, Format("quest {0} is never opened", row.Id));
      if (row.Id != QuestController::DefaultQuest) stars += QuestData::StarPrice(row);
      QuestData::GetNeedItem(row.Id);
      QuestData::GetReward(row.Id);
      if (row.CompleteObjIndexes.empty()) {
        report.Fault(File, 0, Format("quest {0} changes nothing on the map", row.Id));
        return;
      }
      const auto area = Resources::Load<MapAreaFacade>(Format("lobby/areas/{0}/{0}", row.CompleteAreaKey));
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
