/*
 * Keeps one bingo card for the whole game, answers questions about it and draws it as a window.
 * The static queries read the card afresh at each call. Showing the window, changing the page and
 * choosing a cell all end in Refresh, which redraws everything from the card, the page flag and
 * the chosen index. Pointers to the card or its missions lead into the shared copy, so they must
 * not be kept across SetData.
 */
#include "lobby/features/guild/guild_bingo_popup.h"

#include <algorithm>

#include "base/enum.h"
#include "base/format.h"
#include "base/singleton.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "ids/item_type.h"
#include "lobby/data/data_item.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/features/guild/guild_id_controller.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/term_format.h"

namespace {

struct Card {
  std::optional<GuildBingoData> Data;
};

Card& Loaded() { return Global<Card>(); }

// Both callers ask this last, so the guild controller is not needed while no card is loaded.
bool InGuild() { return !GuildIdController::Instance()->EmptyId(); }

/// The card whose missions may be asked after: loaded with goals, not ended, and the player in its guild.
const GuildBingoData* OpenCard() {
  // The end is exclusive: at end_time itself the card is closed. start_time plays no part here,
  // unlike in IsPlayable.
  const auto& data = Loaded().Data;
  if (!data || data->missions.empty() || Clock::Now() >= data->end_time || !InGuild()) return nullptr;
  return &*data;
}

const GuildBingoMission* MissionFor(ItemType type) {
  const GuildBingoData* card = OpenCard();
  if (!card) return nullptr;
  const std::string name(EnumName(type));
  // Goals are matched by the type's name; if two missions name the same type, the first one
  // counts.
  const auto mission = std::ranges::find(card->missions, name, &GuildBingoMission::goal);
  return mission == card->missions.end() ? nullptr : &*mission;
}

// The repeat points need both the hand-in and the full count. With goal_count 5, point 10 and
// repeat_point 3, a submitted mission pays 10 at progress 4 and 3 at progress 5; one not submitted
// pays 10 at either.
int PointsOf(const GuildBingoMission& mission) {
  return !mission.submitted || mission.progress < mission.goal_count ? mission.point : mission.repeat_point;
}

bool IsPlayable() {
  const auto& data = Loaded().Data;
  const DateTime now = Clock::Now();
  return data && now >= data->start_time && now < data->end_time && InGuild();
}

}  // namespace

/// One square of the card: the goal's picture and points, marked once handed in.
class GuildBingoCell final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Points", _points).Required();
    f("Chosen", _chosen).Required();
    f("Done", _done).Required();
  }
  void Inject(Container&) override {
    GetComponent<Button>()->OnClick.Add(this, [this] {
      // Reads _index at the tap, so a reused cell reports the mission it shows now.
      if (const auto popup = GetComponentInParent<GuildBingoPopup>()) popup->Choose(_index);
    });
  }

  void Set(int index, const GuildBingoMission& mission, bool chosen) {
    _index = index;
    const auto type = ParseEnum<ItemType>(mission.goal);
    // A goal that names no known item type gets no picture, but still shows its points.
    _icon->SetSprite(type ? AtlasConfig::Instance().GetItemIcon(*type) : nullptr);
    _points->SetText(ToText(PointsOf(mission)));
    _chosen->SetActive(chosen);
    // The same test that makes PointsOf switch to the repeat points, so a cell marked done shows
    // those.
    _done->SetActive(mission.submitted && mission.progress >= mission.goal_count);
  }

 private:
  Ref<Image> _icon;
  Ref<Text> _points;
  Ref<SceneObject> _chosen;
  Ref<SceneObject> _done;
  int _index = -1;
};

REGISTER_COMPONENT(GuildBingoCell);
REGISTER_COMPONENT(GuildBingoPopup);

void GuildBingoPopup::SetData(std::optional<GuildBingoData> data) { Loaded().Data = std::move(data); }

const GuildBingoData* GuildBingoPopup::Data() { return Loaded().Data ? &*Loaded().Data : nullptr; }

bool GuildBingoPopup::IsQuestItem(ItemType type) { return MissionFor(type) != nullptr; }

int GuildBingoPopup::GetQuestPoint(ItemType type) {
  const GuildBingoMission* mission = MissionFor(type);
  return mission ? PointsOf(*mission) : 0;
}

Observable<bool> GuildBingoPopup::IsEventEnabled() {
  // Looks at the clock each second but passes on only a change, so listeners aren't called again
  // for the same answer.
  return Streams::Ticks(0, 1).Select([](int64_t) { return IsPlayable(); }).DistinctUntilChanged();
}

void GuildBingoPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Cells", _cells).Required();
  f("Cell", _cellTemplate).Required();
  f("BoardView", _boardView).Required();
  f("QuestView", _questView).Required();
  f("BoardTabOn", _boardTabOn).Required();
  f("QuestTabOn", _questTabOn).Required();
  f("QuestIcon", _questIcon).Required();
  f("QuestName", _questName).Required();
  f("QuestProgress", _questProgress).Required();
  f("QuestPoints", _questPoints).Required();
  f("TimeLeft", _timeLeft).Required();
}

void GuildBingoPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("ShowBoard", &GuildBingoPopup::ShowBoard);
  op("ShowQuests", &GuildBingoPopup::ShowQuests);
}

// Looks in the loaded card even if it has ended. A type without a mission leaves nothing chosen,
// and the texts then say so.
void GuildBingoPopup::SetBingoView(bool isQuestView, ItemType itemType) {
  _selected = -1;
  if (const GuildBingoData* card = Data()) {
    const auto mission = std::ranges::find(card->missions, EnumName(itemType), &GuildBingoMission::goal);
    if (mission != card->missions.end()) _selected = static_cast<int>(mission - card->missions.begin());
  }
  _isQuestView = isQuestView;
  // The choice and the page are set before Show, because OnStartShow draws from them. SetPage then
  // redraws, which covers a window that was already open.
  if (!IsShown()) Show();
  SetPage(isQuestView);
}

// Takes any index; Refresh checks the range before using it.
void GuildBingoPopup::Choose(int index) {
  _selected = index;
  Refresh();
}

void GuildBingoPopup::OnStartShow() {
  BasePopup::OnStartShow();
  Refresh();
}

void GuildBingoPopup::SetPage(bool isQuestView) {
  _isQuestView = isQuestView;
  Refresh();
}

void GuildBingoPopup::Refresh() {
  _boardView->SetActive(!_isQuestView);
  _questView->SetActive(_isQuestView);
  _boardTabOn->SetActive(!_isQuestView);
  _questTabOn->SetActive(_isQuestView);
  const GuildBingoData* card = Data();
  const int missions = card ? static_cast<int>(card->missions.size()) : 0;
  // The cells are kept and reused: a card keeps its size for its whole run.
  for (int i = _cells->ChildCount(); i < missions; ++i) Instantiate(_cellTemplate, _cells)->SetActive(true);
  // Cells beyond the missions are hidden, not removed: with nine cells and five missions the last
  // four go off. Each child of _cells must carry a GuildBingoCell, as it is used unchecked.
  for (int i = 0; i < _cells->ChildCount(); ++i) {
    const auto cell = _cells->GetChild(i)->GetComponent<GuildBingoCell>();
    cell->SetActive(i < missions);
    if (i < missions) cell->Set(i, card->missions[i], i == _selected);
  }
  // An index left from a longer card, such as 8 with six missions, counts as no choice.
  const bool chosen = card && _selected >= 0 && _selected < missions;
  _questIcon->GetObject().SetActive(chosen);
  if (chosen) {
    const GuildBingoMission& mission = card->missions[_selected];
    const auto type = ParseEnum<ItemType>(mission.goal);
    _questIcon->SetSprite(type ? AtlasConfig::Instance().GetItemIcon(*type) : nullptr);
    _questName->SetText(type ? DataItem::GetNameLoc(*type) : mission.goal);
    // Progress is capped for display: 7 of 5 reads "5/5".
    _questProgress->SetText(Format("{0}/{1}", std::min(mission.progress, mission.goal_count), mission.goal_count));
    _questPoints->SetText(AppUtils::TermFormat("GuildBingo_Points", PointsOf(mission)));
  } else {
    _questName->SetText(AppUtils::TermFormat("GuildBingo_NoGoal"));
    _questProgress->SetText("");
    _questPoints->SetText("");
  }
  // Never below zero, so an ended card shows no negative time; without a card it is zero as well.
  const double minutes = card ? std::max(0.0, (card->end_time - Clock::Now()).TotalMinutes()) : 0;
  _timeLeft->SetText(AppUtils::GetDuration_Min(static_cast<float>(minutes)));
}
