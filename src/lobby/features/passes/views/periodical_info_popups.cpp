// The botanic season's rules, its start explanation, the garden's opening level, and the season's chain with its
// dates.

#include "base/fields.h"
#include "base/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/views/periodical_small_views.h"
#include "lobby/features/quests/quest_controller.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"

namespace {

// Asked anew at each use, and the popups below test it for null before they use it.
Ref<PeriodicalEventController> Periodical() { return PeriodicalEventController::Instance(); }

/// What the rules show for each season: two item icons, the names of the rewards, and the activity's text.
struct SeasonRules {
  // Compared with the controller's event key. The keys differ, so at most one row fits a season.
  const char* key;
  ItemType first, second;
  const char* firstName;
  const char* secondName;
  const char* activity;
};
constexpr SeasonRules Rules[] = {
    {"Botanical_0", ItemType::zhiwu_xiyoude_zhongzi_hezi_01, ItemType::zhiwu_lianhua_12,
     "ItemName_zhiwu_xiyoude_zhongzi_hezi_01", "ItemName_zhiwu_lianhua_12", "Popup_Desc_EventBotanicalGarden_Info_2"},
    {"Botanical_1", ItemType::mulan_xiyoude_zhongzi_hezi_01, ItemType::zhiwu_mulan_12,
     "ItemName_mulan_xiyoude_zhongzi_hezi_01", "ItemName_zhiwu_mulan_12", "Popup_Desc_EventBotanicalGarden_Info"},
};

}  // namespace

/// The season's rules, opened from a step that cannot be taken yet.
class TutorialEventPeriodicalPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("EndDate", _txtEndDate).Required();
    f("StartDate", _startTxt).Required();
    f("Reward", _reWardText).Required();
    f("Activity", _activityText).Required();
    f("Icon1", _iconImage1).Required();
    f("Icon2", _iconImage2).Required();
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    const auto periodical = Periodical();
    const std::string key = periodical ? periodical->GetEventKey() : std::string();
    for (const SeasonRules& rules : Rules) {
      // Without a controller the key is empty and fits no row; the icons and both texts then keep
      // what they had before.
      if (key != rules.key) continue;
      _iconImage1->SetSprite(AtlasConfig::Instance().GetItemIcon(rules.first));
      _iconImage2->SetSprite(AtlasConfig::Instance().GetItemIcon(rules.second));
      // Both item names are resolved from their own terms first, then go into the outer sentence
      // as its arguments.
      AppUtils::TermFormat(_reWardText, "Tutorial_Botanical_Main_4", AppUtils::TermFormat(rules.firstName),
                           AppUtils::TermFormat(rules.secondName));
      AppUtils::TermFormat(_activityText, rules.activity);
    }
    // The end is the whole event's, while the start below is the pass's. Without a controller both
    // become the smallest DateTime and are still written.
    const DateTime end = periodical ? periodical->GetEventEndTime() : DateTime::MinValue();
    const DateTime start = periodical ? periodical->GetPassStartTime() : DateTime::MinValue();
    AppUtils::TermFormat(_txtEndDate, "Tutorial_Botanical_EndDate", end);
    AppUtils::TermFormat(_startTxt, "Tutorial_Botanical_StartDate", start);
  }

 private:
  Ref<Text> _txtEndDate, _startTxt, _reWardText, _activityText;
  Ref<Image> _iconImage1, _iconImage2;
};
REGISTER_COMPONENT(TutorialEventPeriodicalPopup);

/// How a season works; the template says it all.
class TutorialEventPeriodicalStartPopup final : public BasePopup {};
REGISTER_COMPONENT(TutorialEventPeriodicalStartPopup);

/// The level at which the botanic garden opens.
class TutorialOpenBotanicalGardenPopup final : public BasePopup {
 public:
  /// The quest whose level opens the garden's seasons.
  static constexpr int OpeningQuest = 71999;

  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Level", _textLevel).Required();
    f("LevelDesc", _textLevelDesc).Required();
  }
  void OnStartShow() override {
    BasePopup::OnStartShow();
    const auto* quest = GameData::Find<GameData::QuestData>(OpeningQuest);
    // A quest that the table lacks counts as level 0, and both texts then show 0.
    const int level = quest ? quest->NeedLevel : 0;
    _textLevel->SetText(Format("{0:N0}", level));
    AppUtils::TermFormat(_textLevelDesc, "UIBotanicGarden_Desc_01", level);
  }

 private:
  Ref<Text> _textLevel, _textLevelDesc;
};
REGISTER_COMPONENT(TutorialOpenBotanicalGardenPopup);

/// A season's chain with the items found in colour, how far the player is, and when the season ends on which days.
class PeriodicalBookPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Items", _list).Required();
    // This one, Ok, Close and Next are bound without Required, so each use tests them for null;
    // the Required ones are used untested.
    f("EventObjectFxPos", _eventObjectFxPos);
    f("Ok", _textOk);
    f("Description", _txtDesc).Required();
    f("Date", _txtDate).Required();
    f("Close", _goClose);
    f("Next", _goNext);
  }
  // The first argument picks the chain, the second the button. For example,
  // {ItemCategory::zhiwu_lianhua, false} shows the lotus chain with Next in place of Close.
  // Without a usable first argument the running season's chain is taken.
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    const auto periodical = Periodical();
    const auto* season = periodical ? periodical->GetEventData() : nullptr;
    // A starting value only: while `shown` stays false no item cell is filled, though ShowFx at
    // the end still receives this category.
    ItemCategory category = ItemCategory::zhiwu_lianhua;
    bool shown = false;
    // Callers name the category by its enum or by its number in the tables.
    if (!arguments.empty() && arguments[0].type() == typeid(ItemCategory)) {
      category = std::any_cast<ItemCategory>(arguments[0]);
      shown = true;
    } else if (!arguments.empty() && arguments[0].type() == typeid(int)) {
      // std::any gives a value back only as the exact type it holds, so the enum and the plain
      // number each need a branch of their own.
      category = static_cast<ItemCategory>(std::any_cast<int>(arguments[0]));
      shown = true;
    } else if (season && !season->ItemCategory.empty()) {
      // Reached also when the first argument is of some other type, such as a string.
      category = DataItem::GetItemCategoryInfo(season->ItemCategory);
      shown = true;
    }
    const auto& chain = DataItem::GetItemTypes(category);
    for (size_t i = 0; i < _list.size(); ++i) {
      // The popup's cells set the count, not the chain: with 15 cells and a chain of 12, cells 0
      // to 11 are filled and 12 to 14 hidden. A chain longer than the cells is cut at the last
      // cell.
      const bool has = shown && i < chain.size();
      _list[i]->SetActive(has);
      if (!has) continue;
      _list[i]->SetView(chain[i]);
    }
    if (_textOk) AppUtils::TermFormat(_textOk, "Tooltip_GoingToPlant");
    // Only an explicit false brings up Next; a missing second argument, or one that is not a bool,
    // counts as true and shows Close.
    const bool close = arguments.size() < 2 || arguments[1].type() != typeid(bool) || std::any_cast<bool>(arguments[1]);
    if (_goClose) _goClose->SetActive(close);
    if (_goNext) _goNext->SetActive(!close);
    SetDescription();
    // The answer is dropped here: the book goes on to its decoration whether or not there was a
    // popup to open.
    if (periodical) periodical->CheckShowPassEndPopup();
    ShowFx(category);
  }

 private:
  void SetDescription() {
    const auto periodical = Periodical();
    const auto* season = periodical ? periodical->GetEventData() : nullptr;
    // The order matters: the season is tested before its row is read, and the name is looked up
    // before GetItemType gets it, so a name without item data counts as not grown. A true result
    // also means `periodical` is not null, which the branch below relies on.
    const bool grown = season && DataItem::FindDataByName(season->LastItemType) &&
                       ItemCollectionController::HasCollection(DataItem::GetItemType(season->LastItemType));
    if (grown) {
      AppUtils::TermFormat(_txtDesc, "Popup_Desc_EventBotanicalGarden_Info_5");
      // Showing this text thus changes state: the event column treats the season as live only
      // while this flag is false.
      periodical->GetEventLocalData().IsEventCompleteCheck = true;
    } else {
      // Without a quest controller the quest counts as not cleared.
      const auto quests = QuestController::Instance();
      AppUtils::TermFormat(_txtDesc, quests && quests->IsQuestClear(72660) ? "Popup_Desc_EventBotanicalGarden_Info"
                                                                           : "Popup_Desc_EventBotanicalGarden_Info_2");
    }
    // The end time and the pass's weekdays are read only while the event is valid; otherwise the
    // line is a term without arguments.
    if (periodical && periodical->IsEventValid()) {
      AppUtils::TermFormat(_txtDate, "Popup_Desc_EventBotanicalGarden_Info_3", periodical->GetEventEndTime(),
                           periodical->GetEventPassDayOfWeekStr(true));
    } else {
      AppUtils::TermFormat(_txtDate, "Popup_Desc_EventBotanicalGarden_Info_4");
    }
  }

  /// The decoration of the season that grows `category`, in place of the one a showing before left.
  void ShowFx(ItemCategory category) {
    if (_fxObject) ObjectPool::Despawn(*_fxObject);
    // Cleared at once, since no new object is assigned when the effect controller or the place for
    // it is missing, and OnDestroy would then despawn the old one a second time.
    _fxObject = nullptr;
    const auto effects = GetEffectController::Instance();
    if (effects && _eventObjectFxPos) _fxObject = effects->ShowPeriodicalEventObjectFx(category, _eventObjectFxPos);
  }
  void OnDestroy() override {
    // The decoration belongs to the object pool, so it is handed back when the popup goes.
    if (_fxObject) ObjectPool::Despawn(*_fxObject);
    _fxObject = nullptr;
  }

  // In chain order: cell i shows the chain's item i.
  std::vector<Ref<PeriodicalBookItemView>> _list;
  Ref<Text> _textOk, _txtDesc, _txtDate;
  Ref<SceneObject> _goClose, _goNext, _fxObject;
  Ref<Transform> _eventObjectFxPos;
};
REGISTER_COMPONENT(PeriodicalBookPopup);
