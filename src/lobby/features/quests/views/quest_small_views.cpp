/*
 * Fills the small pieces of a quest card: title and description, area icon, progress bar, level,
 * required items and the count badge. Callers push in a quest id, a progress entry or an item; the
 * view looks up the table row, map area or controller counts and writes the result to its widgets.
 * Story quests and spots take separate paths, because a spot brings its own area key while a story
 * quest is found through its row. The badge differs from the rest: it subscribes to the
 * controllers' counts and updates itself.
 */
#include "lobby/features/quests/views/quest_small_views.h"

#include <algorithm>

#include "base/console.h"
#include "base/format.h"
#include "base/math.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/widgets/item_widgets.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/custom_quest_data.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_progress.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/app_animation_utils.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(QuestDescText);
REGISTER_COMPONENT(QuestTitleText);
REGISTER_COMPONENT(QuestScrollerCellItemIconView);
REGISTER_COMPONENT(QuestScrollerCellItemProgressView);
REGISTER_COMPONENT(QuestScrollerRowCellItemLevelTextView);
REGISTER_COMPONENT(QuestNoticeCompleteCountView);
REGISTER_COMPONENT(QuestEventBorderCellItemView);
REGISTER_COMPONENT(QuestScrollerRowCellItemItemInfoView);

namespace {

// A string that does not parse gives a default Color instead of failing.
Color Html(const char* html) { return Color::TryParseHex(html).value_or(Color{}); }

/// The text and its outline and shadow for a local event's quest; none for keys the table does not know.
struct EventColours {
  const char* Text;
  const char* Outline;
  const char* Shadow;
};

// An empty key still has colours, so a quest without an event gets the plain set. Only an unlisted
// key returns nothing, which tells the caller to leave the label alone.
std::optional<EventColours> ColoursOf(const std::string& eventKey) {
  if (eventKey.empty()) return EventColours{"#A45A34", "#A45A34", "#A45A34"};
  if (eventKey == "Lemon") return EventColours{"#8b46a0", "#8b46a0", "#8b46a0"};
  if (eventKey == "CityMan") return EventColours{"#336696", "#C83958", "#AB1E6A"};
  if (eventKey == "Fortress") return EventColours{"#B04A3B", "#B44432", "#7D3220"};
  return std::nullopt;
}

/// A spot's area counts under its mapped area where the table maps it.
std::string AreaOfSpot(const ICustomQuestProgress& entry) {
  // An unmapped spot falls back to its own key. Icon and progress both go through here, so they
  // refer to the same area.
  return QuestData::TryGetAreaKey(entry.AreaKey).value_or(entry.AreaKey);
}

}  // namespace

// A custom image named in the row wins. Otherwise the row's index picks a placeable in the
// completing area, and the main sprite of its first child is used. A missing map, area, placeable
// or child gives an empty sprite.
Sprite QuestTaskImage(const GameData::QuestData& row) {
  if (!row.CustomTaskImage.empty()) return AtlasConfig::Instance().GetOnUIAtlas(row.CustomTaskImage);
  const auto* map = MapController::Instance();
  const auto area = map ? map->GetMapAreaFacade(row.CompleteAreaKey) : nullptr;
  // The index comes from table data, so it is checked before use: with three placeables, 0 to 2
  // pass, while -1 and 3 return an empty sprite.
  if (!area || row.TaskImageIndex < 0 || row.TaskImageIndex >= static_cast<int>(area->placeableObjList.size()))
    return {};
  const auto& placeable = area->placeableObjList[row.TaskImageIndex];
  if (!placeable || placeable->GetChildList().empty() || !placeable->GetChildList().front()) return {};
  return placeable->GetChildList().front()->GetMainSprite();
}

void QuestTermText::OnWake() { _text = GetComponent<Text>(); }

// A card filled before it is first shown has not woken yet.
Text& QuestTermText::Label() {
  if (!_text) _text = GetComponent<Text>();
  return *_text;
}

void QuestTermText::SetQuestId(int questId) {
  const auto* row = QuestData::GetData(questId);
  // An unknown id clears the label, so a reused card does not keep the previous quest's words.
  Label().SetText(row ? AppUtils::TermFormat(_field == Field::Title ? row->Title : row->Desc) : std::string());
}

// These ids are looked up through CustomQuestController, not QuestData, so a story quest's id does
// not belong here.
void QuestTermText::SetCustomQuestId(int questId) {
  const auto* row = CustomQuestController::GetData(questId);
  Label().SetText(row ? AppUtils::TermFormat(_field == Field::Title ? row->Title : row->Desc) : std::string());
}

void QuestDescText::SetQuest(const GameData::LocalEventData* event) {
  const auto colours = ColoursOf(event ? event->Key : std::string());
  // For an unlisted event the label keeps whatever colours it already has.
  if (!colours) return;
  // An outlined text keeps its white face and takes the event's colour around it.
  if (Label().Style().Outline > 0) {
    AppCommonUtils::SetSubColor(Label(), Html(colours->Outline), Html(colours->Shadow));
  } else {
    Label().SetColor(Html(colours->Text));
  }
}

void QuestScrollerCellItemIconView::Describe(Fields& f) { f("Image", _image).Required(); }

void QuestScrollerCellItemIconView::SetIcon(const IQuestProgress& entry) {
  // The cast decides which kind of quest this is. It comes first because the fallback looks the id
  // up among story quests.
  if (const auto* custom = dynamic_cast<const ICustomQuestProgress*>(&entry)) return SetCustomQuestIcon(*custom);
  SetQuestIcon(entry.Id());
}

void QuestScrollerCellItemIconView::SetCustomQuestIcon(const ICustomQuestProgress& entry) {
  Show(AtlasConfig::Instance().GetQuestIcon(AreaOfSpot(entry)));
}

void QuestScrollerCellItemIconView::SetQuestIcon(int questId) {
  const auto* row = QuestData::GetData(questId);
  const auto* map = row ? MapController::Instance() : nullptr;
  const auto area = map ? map->GetMapAreaFacade(row->CompleteAreaKey) : nullptr;
  Show(area && area->MainSprite ? area->MainSprite->GetSprite() : Sprite());
}

void QuestScrollerCellItemIconView::Show(const Sprite& sprite) {
  // Without a sprite the image is hidden, not left showing the icon of an earlier quest.
  _image->GetObject().SetActive(static_cast<bool>(sprite));
  if (sprite) _image->SetSprite(sprite);
}

void QuestScrollerCellItemProgressView::Describe(Fields& f) {
  f("Slider", _slider).Required();
  f("Text", _text).Required();
}

float QuestScrollerCellItemProgressView::Ratio(int total, int complete) {
  // The total is tested first to avoid dividing by zero. 3 of 4 gives 0.75, 5 of 4 is clamped to
  // 1, and a total of 0 gives 0.
  return total > 0 ? std::clamp(static_cast<float>(complete) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
}

// Keeps a sliver of the bar visible once anything is done: 1 of 100 is raised from 0.01 to 0.02,
// while 0 stays empty.
float QuestScrollerCellItemProgressView::SpotValue(float ratio) { return ratio <= 0 ? 0 : std::max(ratio, 0.02f); }

namespace {
// Rounds to the nearest whole number, so 1 of 300 reads "0%" and 299 of 300 reads "100%". The
// caption alone does not prove that an area is finished.
std::string Percent(float ratio) { return Format("{0}%", Math::RoundToInt(ratio * 100)); }
}  // namespace

void QuestScrollerCellItemProgressView::Apply(float value, const std::string& text) {
  _slider->SetValue(value);
  _text->SetText(text);
  // Shows the bar again after SetQuest has hidden it for an unknown quest.
  GetObject().SetActive(true);
}

void QuestScrollerCellItemProgressView::SetProgress(int total, int complete) {
  const float ratio = Ratio(total, complete);
  Apply(ratio, Percent(ratio));
}

void QuestScrollerCellItemProgressView::SetFormatProgress(int total, int complete) {
  // Only the bar is clamped; the text keeps the raw counts, so 5 of 4 fills the bar and reads
  // "5/4".
  Apply(Ratio(total, complete), Format("{0}/{1}", complete, total));
}

void QuestScrollerCellItemProgressView::CustomSetupProgress(float value, const std::string& text) {
  Apply(value, text);
}

// Counts the quests sharing the row's TaskKey, where SetQuest counts by area group. An unknown id
// shows 0% here instead of hiding the bar.
void QuestScrollerCellItemProgressView::SetAreaTaskProgress(int questId) {
  const auto* row = QuestData::GetData(questId);
  const auto quests = QuestController::Instance();
  const auto [total, complete] =
      row && quests ? quests->GetSameTaskGroupCompletedProgress(row->TaskKey) : std::pair(0, 0);
  SetProgress(total, complete);
}

void QuestScrollerCellItemProgressView::SetQuest(int questId) {
  const auto* row = QuestData::GetData(questId);
  // An unknown quest hides the whole bar, whereas a missing controller shows it at 0%.
  if (!row) return GetObject().SetActive(false);
  const auto quests = QuestController::Instance();
  const auto [total, complete] = quests ? quests->GetAreaCompleteProgress(row->AreaGroupKey) : std::pair(0, 0);
  SetProgress(total, complete);
}

void QuestScrollerCellItemProgressView::SetAreaProgress(const QuestGroup* group) {
  // A group without a first quest is logged and the bar stays as it was. Otherwise the first quest
  // stands for the group, since its row supplies the area group key.
  if (!group || !group->First()) return Console::Error("区域任务为空！");
  SetQuest(group->First()->Id());
}

void QuestScrollerCellItemProgressView::SetCustomQuest(const ICustomQuestProgress& entry) {
  const auto quests = QuestController::Instance();
  const auto [total, complete] = quests ? quests->GetAreaCompleteProgress(AreaOfSpot(entry)) : std::pair(0, 0);
  const float ratio = Ratio(total, complete);
  // The bar takes the raised value but the caption the true ratio: 1 of 100 draws 0.02 and reads
  // "1%".
  Apply(SpotValue(ratio), Percent(ratio));
}

void QuestScrollerCellItemProgressView::SetProgress(const IQuestProgress& entry) {
  if (const auto* custom = dynamic_cast<const ICustomQuestProgress*>(&entry)) return SetCustomQuest(*custom);
  SetQuest(entry.Id());
}

void QuestScrollerRowCellItemLevelTextView::Describe(Fields& f) { f("Level", _textLevel).Required(); }

void QuestScrollerRowCellItemLevelTextView::SetData(const QuestProgressLevel& entry) {
  _textLevel->SetText(Format("{0}", entry.LevelGoal));
}

void QuestNoticeCompleteCountView::Describe(Fields& f) { f("Count", _textCount); }

// Taken up while the badge is still hidden: a badge that woke with the HUD would do so on every lobby, counts or not.
void QuestNoticeCompleteCountView::Inject(Container& container) {
  GetObject().SetActive(false);
  const auto quests = container.TryResolve<QuestController>();
  if (!quests) return;
  // Spots are optional: without their controller the badge follows the story count alone.
  const auto custom = container.TryResolve<CustomQuestController>();
  const Observable<int> count = custom
                                    ? quests->CompleteCount().CombineLatest(
                                          custom->CompleteCount(), [](int story, int spots) { return story + spots; })
                                    : Observable<int>(quests->CompleteCount());
  count.Subscribe(this, [this](int sum) {
    if (_textCount) _textCount->SetText(Format("{0}", sum));
    // The badge disappears when the sum falls to zero and returns when it rises: 2 story quests
    // and 3 spots show "5".
    GetObject().SetActive(sum > 0);
  });
}

void QuestScrollerRowCellItemItemInfoView::Describe(Fields& f) {
  f("ButtonInfo", _buttonInfo).Required();
  f("ButtonInfoComplete", _buttonInfoComplete);
  f("Items", _items);
  f("Count", _textCount);
  f("Info", _objInfo);
  f("ItemBG", _ItemBG);
  f("Complete", _goComplete);
}

void QuestScrollerRowCellItemItemInfoView::Inject(Container&) {
  _buttonInfo->OnClick.Add(this, &QuestScrollerRowCellItemItemInfoView::OnClickInfo);
  if (_buttonInfoComplete) _buttonInfoComplete->OnClick.Add(this, &QuestScrollerRowCellItemItemInfoView::OnClickInfo);
}

// No value means no tint, and SetData then leaves the background's colour untouched.
std::optional<Color> QuestScrollerRowCellItemItemInfoView::EventBackground(const std::string& eventKey) {
  if (eventKey == "Lemon" || eventKey == "Fortress") return Color::FromBytes(184, 111, 206, 255);
  if (eventKey == "CityMan") return Color::FromBytes(111, 142, 206, 255);
  return std::nullopt;
}

void QuestScrollerRowCellItemItemInfoView::SetData(const QuestItem& item, const GameData::QuestData* row) {
  if (row && !row->LocalEvent.empty() && _ItemBG) {
    const auto* event = GameData::Find<GameData::LocalEventData>(row->LocalEvent);
    if (const auto tint = EventBackground(event ? event->Key : std::string())) _ItemBG->SetColor(*tint);
  }
  // Set before the count is drawn below, which picks one face colour and one outline colour from
  // these four.
  defaultColor = Html("#FFFFFF");
  highlightColor = Html("#89ff72");
  defaultCompleteColor = Html("#825413");
  highligCompletehtColor = Html("#138228");
  // Kept for OnClickInfo, which runs later and needs the item's type.
  _item = item;
  for (const Ref<ItemBase>& view : _items) {
    if (!view) continue;
    // An item with a type is shown by that type; otherwise the view gets the currencies and the
    // goal as the amount.
    if (item.Type != ItemType::None) {
      view->SetItem(item.Type);
    } else {
      view->SetItem(item.Currencies, item.Goal);
    }
  }
  // With a goal of 5, a count of 2 is short and uses the default colours; 5 or 7 uses the
  // highlight pair. The info mark needs a typed item that is still short.
  const bool short_ = item.Cur < item.Goal;
  if (_objInfo) _objInfo->SetActive(item.Type != ItemType::None && short_);
  for (const Ref<SceneObject>& mark : _goComplete) {
    if (mark) mark->SetActive(item.IsComplete());
  }
  if (_textCount) {
    _textCount->GetObject().SetActive(true);
    _textCount->SetText(Format("{0}/{1}", item.Cur, item.Goal));
    _textCount->SetColor(short_ ? defaultColor : highlightColor);
    _textCount->SetOutlineColor(short_ ? defaultCompleteColor : highligCompletehtColor);
  }
}

void QuestScrollerRowCellItemItemInfoView::OnClickInfo() {
  LobbyClicks::PlaySound();
  // A currency has no item type to describe, so its click only plays the sound.
  if (_item.Type != ItemType::None) ItemInfoPopup::CheckAndShow(_item.Type, true);
}
