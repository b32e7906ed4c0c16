// The quest's card: what it asks, what it gives, and the button that completes it or says what is missing.

#include <algorithm>
#include <any>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/custom_quest_data.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/views/quest_popup.h"
#include "lobby/features/quests/views/quest_small_views.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/scene/quest_arrow.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/ui/rewards/reward_views.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

/// Shows one quest, and completes it when the player can pay its stars.
class QuestInfoItemPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Title", _title).Required();
    f("Description", _description).Required();
    f("Rewards", _rewards).Required();
    f("RewardsTitle", _rewardsTitle);
    f("NoRewards", _noRewards);
    f("OwnCurrency", _ownCurrency).Required();
    f("Fix", _btnFix).Required();
    f("FixCost", _costCurrencyFix).Required();
    f("Collect", _btnCollect).Required();
    f("CollectCost", _costCurrencyCollect).Required();
    f("CurrencyIcons", _currencyIcons);
    f("HeldLabel", _heldLabel).Required();
    f("CollectLabel", _collectLabel).Required();
    f("QuestIcon", _questIcon).Required();
    f("TaskProgress", _progress).Required();
  }

  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _btnFix->OnClick.Add(this, &QuestInfoItemPopup::OnFix);
    _btnCollect->OnClick.Add(this, &QuestInfoItemPopup::OnCollect);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    if (!arguments.empty() && arguments.front().type() == typeid(int)) {
      _questId = std::any_cast<int>(arguments.front());
      _custom = nullptr;
    } else if (!arguments.empty() && arguments.front().type() == typeid(std::shared_ptr<IQuestProgress>)) {
      const auto entry = std::any_cast<std::shared_ptr<IQuestProgress>>(arguments.front());
      _custom = std::dynamic_pointer_cast<CustomQuestProgressItem>(entry);
      if (entry) _questId = entry->Id();
    }
    // The arrow over this quest's place stops pointing while its card is open; the stack's hide brings the hand back.
    if (const auto arrow = QuestArrow::Instance(); arrow && arrow->QuestId() == _questId)
      arrow->SetQuestArrowHand(false);
    _custom ? FillCustom() : Fill();
    // A task that gives nothing, such as an event's opening, says what it opens instead of an empty row.
    const bool gives = std::ranges::any_of(_rewards, [](const auto& r) { return r->GetObject().IsActiveSelf(); });
    if (_rewardsTitle) _rewardsTitle->SetActive(gives);
    if (_noRewards) _noRewards->SetActive(!gives);
    BasePopup::Show(instant, arguments);
  }

 private:
  /// Stars for the story's tasks, coins for a spot's.
  void SetCurrency(bool gold) {
    _heldLabel->SetTerm(gold ? "Quest_GoldHeld" : "Quest_StarsHeld");
    _collectLabel->SetTerm(gold ? "Quest_WinGold" : "Quest_WinStars");
  }

  void SetCurrencyIcons(const Sprite& sprite) {
    for (const auto& icon : _currencyIcons) {
      if (icon) icon->SetSprite(sprite);
    }
  }

  /// A quest whose object has no picture yet keeps the card's own, never the last quest's.
  void ShowTaskImage(const Sprite& sprite) {
    if (!_defaultIcon) _defaultIcon = _questIcon->GetSprite();
    _questIcon->SetSprite(sprite ? sprite : _defaultIcon);
  }

  /// A spot's quest: paid in the gold of the city that owns its area.
  void FillCustom() {
    const auto* row = CustomQuestController::GetData(_questId);
    const auto quests = CustomQuestController::Instance();
    if (!row || !quests) return;
    _title->SetCustomQuestId(_questId);
    _description->SetCustomQuestId(_questId);
    _progress->GetObject().SetActive(false);
    ShowTaskImage(quests->GetCustomQuestIcon(*_custom));
    const auto rewards = CustomQuestController::GetReward(_questId);
    for (size_t i = 0; i < _rewards.size(); ++i) {
      _rewards[i]->GetObject().SetActive(i < rewards.size());
      if (i < rewards.size()) {
        _rewards[i]->SetData(rewards[i]);
        _rewards[i]->SetCaption("x1");
      }
    }
    const std::string city = CustomQuestController::CityOf(_custom->AreaKey);
    SetCurrency(true);
    SetCurrencyIcons(CookingStatus::MoneyIcon(city));
    CookingStatus::FetchMoneyIcon(city, {this, [this](const Sprite& sprite) { SetCurrencyIcons(sprite); }});
    const int price = CustomQuestController::GoldPrice(*row);
    const int gold = CookingStatus::Gold(city);
    _ownCurrency->SetText(Format("{0}", gold));
    const bool affordable = gold >= price;
    _btnFix->GetObject().SetActive(affordable);
    _btnCollect->GetObject().SetActive(!affordable);
    _costCurrencyFix->SetText(Format("{0}", price));
    _costCurrencyCollect->SetText(Format("{0}", price));
    ShowFixStar(true);
  }

  void Fill() {
    SetCurrency(false);
    SetCurrencyIcons(Sprite::Find("icons/star"));
    const auto* row = QuestData::GetData(_questId);
    if (!row) return;
    _title->SetQuestId(_questId);
    _description->SetQuestId(_questId);
    ShowTaskImage(QuestTaskImage(*row));
    const auto quests = QuestController::Instance();
    const bool grouped = quests && quests->GetSameTaskGroupCompletedProgress(row->TaskKey).first != 1;
    _progress->GetObject().SetActive(grouped);
    if (grouped) _progress->SetAreaTaskProgress(_questId);
    const auto rewards = QuestData::GetReward(_questId).value_or(std::vector<RewardData>{});
    for (size_t i = 0; i < _rewards.size(); ++i) {
      _rewards[i]->GetObject().SetActive(i < rewards.size());
      if (i >= rewards.size()) continue;
      if (const auto* currency = std::get_if<Currencies>(&rewards[i].Reward)) {
        _rewards[i]->SetData(*currency, rewards[i].Count);
      } else if (const auto* item = std::get_if<ItemType>(&rewards[i].Reward)) {
        _rewards[i]->SetData(*item);
      } else {
        // A decoration: without its own picture the slot kept the last one it showed.
        _rewards[i]->SetData(AtlasConfig::Instance().GetIcon(rewards[i]));
      }
      _rewards[i]->SetCaption(Format("x{0}", rewards[i].Count));
    }
    const auto fund = FundController::Instance();
    const int price = QuestData::StarPrice(*row);
    const bool tutorial = QuestPopupTutorial::IsFirstTaskLesson(_questId);
    const bool affordable = tutorial || (fund && fund->EnoughStar(price));
    _ownCurrency->SetText(Format("{0}", fund ? fund->Star().Value() : 0));
    _btnFix->GetObject().SetActive(affordable);
    _btnCollect->GetObject().SetActive(!affordable);
    const int shown = tutorial ? 0 : price;
    _costCurrencyFix->SetText(Format("{0}", shown));
    _costCurrencyCollect->SetText(Format("{0}", shown));
    // A task that costs nothing, such as an event's opening, says so rather than asking for 0 stars.
    const bool free = !tutorial && price == 0;
    if (free) _costCurrencyFix->SetText(AppUtils::TermFormat("Quest_Free"));
    ShowFixStar(!free);
  }

  void ShowFixStar(bool shown) {
    for (const auto& icon : _currencyIcons) {
      if (icon && icon->GetTransform().Parent() == _costCurrencyFix->GetTransform().Parent())
        icon->GetObject().SetActive(shown);
    }
  }

  void OnFix() {
    if (_custom) return OnFixCustom();
    const auto quests = QuestController::Instance();
    const auto* row = QuestData::GetData(_questId);
    if (!quests || !row) return;
    LobbyClicks::PlaySound();
    if (quests->IsQuestClear(_questId) && row->RepeatType == 0) return;
    const auto& progress = Controller_Progress::Instance();
    if (_questId == QuestController::DefaultQuest && progress && progress->MaxLevelGlobalIndex() < 1 &&
        !QuestPopupTutorial::IsFirstTaskLesson(_questId)) {
      // The first task waits for the first kitchen win.
      BubbleupNoticeView::Toast(AppUtils::TermFormat("tips_go_level"));
      return;
    }
    if (RefusesEventOpening(*row)) return;
    // The lesson lets the first task through without its star; every other task pays, lesson or not.
    const bool lessonTask = QuestPopupTutorial::IsFirstTaskLesson(_questId);
    if (!quests->IsQuestComplete(_questId) && !lessonTask) {
      // Nothing is spent: the player hears why, and keeps the card.
      BubbleupNoticeView::Toast(AppUtils::TermFormat("Quest_NotEnoughStars"));
      return;
    }
    if (quests->CompleteQuest(_questId)) {
      for (const auto& reward : _rewards) {
        if (reward->GetObject().IsActiveSelf()) reward->EffectReward();
      }
      if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_shiming_wanquande);
      // A story task counts for the running seasonal events as a spot's does.
      if (const auto events = LobbyEventController::Instance()) {
        events->AddCurrentEventPoint(QuestController::GetQuestEventPoints(_questId), _questId,
                                     _btnFix->GetTransform().Position(),
                                     AnalyticsController::EventPointEarnedCategory::Main_Task);
      }
    }
    ClearStack();
    Hide();
  }

  /// "h:mm:ss" of the day part: a rest is shorter than a day.
  static std::string RestLeft(TimeSpan left) {
    return Format("{0}:{1:D2}:{2:D2}", left.Hours(), left.Minutes(), left.Seconds());
  }

  /// One local event at a time, and none within its rest after the last run.
  static bool RefusesEventOpening(const GameData::QuestData& row) {
    if (row.Type != "EventOpen" || row.LocalEvent.empty()) return false;
    const EventDataLocal& record = *UserData::Instance()->EventDataLocal;
    if (const auto* running = record.GetData()) {
      const char* term = record.CheckGetReward() ? "UIEvent_AlreadyProgressGetReward" : "UIEvent_AlreadyProgress";
      BubbleupNoticeView::Toast(AppUtils::TermFormat(term, AppUtils::TermFormat(running->NameKey)));
      return true;
    }
    const auto* event = GameData::Find<GameData::LocalEventData>(row.LocalEvent);
    if (!event || event->Cooltime < 1) return false;
    const DateTime last = record.GetLatestFinishedTime(event->Key);
    if (last == DateTime::MinValue() || last.AddHours(event->Cooltime) <= AppUtils::GetGameTime()) return false;
    const TimeSpan left = last.AddHours(event->Cooltime) - AppUtils::GetGameTime();
    BubbleupNoticeView::Toast(AppUtils::TermFormat("UIEvent_StillCooltime", RestLeft(left)));
    return true;
  }

  void OnFixCustom() {
    const auto quests = CustomQuestController::Instance();
    if (!quests) return;
    LobbyClicks::PlaySound();
    if (quests->CompleteQuest(_questId, _custom->AreaKey, _custom->ObjIndex)) {
      for (const auto& reward : _rewards) {
        if (reward->GetObject().IsActiveSelf()) reward->EffectReward();
      }
      if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_shiming_wanquande);
      // The running seasonal events count the task, from the button that completed it.
      if (const auto events = LobbyEventController::Instance()) {
        events->AddCurrentEventPoint(quests->GetQuestEventPoints(_questId), _questId,
                                     _btnFix->GetTransform().Position(),
                                     AnalyticsController::EventPointEarnedCategory::Main_Task);
      }
    }
    ClearStack();
    Hide();
  }

  /// Too few stars or coins: the kitchens are where they are won, at the level the player has reached.
  void OnCollect() {
    LobbyClicks::PlaySound();
    Hide();
    const auto* row = QuestData::GetData(_questId);
    const std::string city =
        _custom ? CustomQuestController::CityOf(_custom->AreaKey) : (row ? row->CityKey : std::string());
    const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, city);
    const auto& cities = Controller_City::Instance();
    const CityInfo* info = cities ? cities->GetCityByName(city) : nullptr;
    if (!popup || !info) return;
    if (const LevelInfo* level = RegionalController::FindActiveLevel(*info)) popup->Jump(level->Id);
  }

  Ref<QuestTitleText> _title;
  Ref<QuestDescText> _description;
  std::vector<Ref<ItemRewardView>> _rewards;
  Ref<SceneObject> _rewardsTitle;
  Ref<SceneObject> _noRewards;
  Ref<Text> _ownCurrency;
  Ref<Button> _btnFix;
  Ref<Text> _costCurrencyFix;
  Ref<Button> _btnCollect;
  Ref<Text> _costCurrencyCollect;
  std::vector<Ref<Image>> _currencyIcons;
  Ref<LocalizedText> _heldLabel;
  Ref<LocalizedText> _collectLabel;
  Ref<Image> _questIcon;
  Sprite _defaultIcon;
  Ref<QuestScrollerCellItemProgressView> _progress;
  int _questId = 0;
  std::shared_ptr<CustomQuestProgressItem> _custom;
};

REGISTER_COMPONENT(QuestInfoItemPopup);

/// A spot's quest that waits for a player level: the level it asks for, and the button that completes it once reached.
class QuestInfoLevelPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Title", _title).Required();
    f("Level", _textLevel).Required();
    f("Complete", _buttonComplete).Required();
    f("NotComplete", _buttonNotComplete).Required();
  }

  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _buttonComplete->OnClick.Add(this, &QuestInfoLevelPopup::OnComplete);
    _buttonNotComplete->OnClick.Add(this, &QuestInfoLevelPopup::OnNotYet);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    if (!arguments.empty() && arguments.front().type() == typeid(std::shared_ptr<IQuestProgress>)) {
      _quest = std::dynamic_pointer_cast<QuestProgressLevel>(
          std::any_cast<std::shared_ptr<IQuestProgress>>(arguments.front()));
    }
    if (_quest) {
      _title->SetCustomQuestId(_quest->Id());
      _textLevel->SetData(*_quest);
      const bool complete = _quest->IsComplete();
      _buttonComplete->GetObject().SetActive(complete);
      _buttonComplete->SetInteractable(complete);
      _buttonNotComplete->GetObject().SetActive(!complete);
      _buttonNotComplete->SetInteractable(!complete);
    }
    BasePopup::Show(instant, arguments);
  }

 private:
  /// Completed through the spots' quests, whose table it comes from, so that the spot is cleared.
  void OnComplete() {
    if (!_quest || !_quest->IsComplete()) return;
    LobbyClicks::PlaySound();
    const auto* custom = dynamic_cast<const ICustomQuestProgress*>(_quest.get());
    const auto quests = CustomQuestController::Instance();
    if (custom && quests && quests->CompleteQuest(_quest->Id(), custom->AreaKey, custom->ObjIndex)) {
      if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_shiming_wanquande);
      if (const auto events = LobbyEventController::Instance()) {
        events->AddCurrentEventPoint(quests->GetQuestEventPoints(_quest->Id()), _quest->Id(),
                                     _buttonComplete->GetTransform().Position(),
                                     AnalyticsController::EventPointEarnedCategory::Main_Task);
      }
    }
    ClearStack();
    Hide();
  }

  void OnNotYet() { BubbleupNoticeView::Toast(AppUtils::TermFormat("LevelNotEnough_Tips_01")); }

  Ref<QuestTitleText> _title;
  Ref<QuestScrollerRowCellItemLevelTextView> _textLevel;
  Ref<Button> _buttonComplete;
  Ref<Button> _buttonNotComplete;
  std::shared_ptr<QuestProgressLevel> _quest;
};

REGISTER_COMPONENT(QuestInfoLevelPopup);

}  // namespace
