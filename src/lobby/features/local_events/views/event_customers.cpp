// The lemon-tree board's customers: a row of slots, each holding the customer of one open quest, who takes the items
// it asks for once the board holds them all, pays, thanks and leaves.

#include <algorithm>

#include "base/format.h"
#include "base/message_broker.h"
#include "economy/invalidate.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/widgets/item_widgets.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/local_events/event_quest_data.h"
#include "lobby/features/quests/on_board_quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/can_earn_event_points_view.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

/// One item that a customer asks for, marked once the board holds enough of it.
class EventNeedItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Complete", _goComplete);
    f("Info", _buttonInfo);
    f("Count", _count);
  }

  void SetData(ItemType type, int count) {
    ItemType = type;
    _icon->SetItem(type);
    if (const auto quests = EventQuestController::Instance()) {
      _watch = quests->ObservableHasQuestItem(type, count).Subscribe(this, [this, count](bool complete) {
        Complete(complete);
        ShowCount(count);
      });
    }
    if (_buttonInfo) {
      _buttonInfo->OnClick.Add(this, [this] {
        LobbyClicks::PlaySound();
        ItemInfoPopup::CheckAndShow(ItemType, true);
      });
    }
  }
  void Complete(bool complete) {
    _complete = complete;
    for (const auto& mark : _goComplete) mark->SetActive(complete);
    if (_buttonInfo) _buttonInfo->GetObject().SetActive(!complete);
  }
  /// The marks stay as they last were.
  void Dispose() { _watch.Dispose(); }
  /// A tap on a customer who cannot be served yet shakes what is still missing, rather than doing nothing.
  void Nudge() {
    if (_complete) return;
    Tween::KillOn(this);
    GetTransform().SetLocalScale(Vector3(1, 1, 1));
    Tween::PunchScale(&GetTransform(), Vector3::All(0.3f), 0.5f, {.Vibrato = 5, .Elasticity = 0.5f}).SetOwner(this);
  }

  ::ItemType ItemType{};

 private:
  /// A need of two or more says how many the board holds: one made item alone would look enough, and the
  /// customer would not take it.
  void ShowCount(int count) {
    if (!_count) return;
    _count->GetObject().SetActive(count > 1);
    const auto quests = EventQuestController::Instance();
    if (count > 1 && quests) _count->SetText(Format("{0}/{1}", std::min(quests->GetItemCount(ItemType), count), count));
  }

  Ref<Text> _count;
  bool _complete = false;
  Ref<ItemIcon> _icon;
  std::vector<Ref<SceneObject>> _goComplete;
  Ref<Button> _buttonInfo;
  Disposable _watch;
};
REGISTER_COMPONENT(EventNeedItemView);

/// A customer of the lemon-tree board, for one quest.
class EventCustomer final : public Component {
 public:
  void Describe(Fields& f) override {
    f("RewardCoin", _textRewardCoin).Required();
    f("Customer", _imageCustomer).Required();
    f("Dialog", _textDialog).Required();
    f("NeedItem", _prefabNeedItem).Required();
    f("NeedItemParent", _transformNeedItemParent).Required();
    f("Quest", _transformQuest).Required();
    f("DialogBubble", _transformDialog).Required();
    f("Click", _buttonClick).Required();
    f("XP", _imageXP).Required();
    f("Coin", _imageCoin).Required();
    f("Bg", _imageBg);
    f("Arrow", _imageArrow);
    f("BgSprites", _imageBgSprites);
    f("ArrowSprites", _imageArrowSprites);
    f("CanEarnEventPointsObjView", _points);
  }

  /// The customers drawn as men; every other face is a woman's, and the bubble takes its colours from it. The
  /// numbered keys are the stand's older faces; Pip is the one boy among its regulars.
  static bool IsMan(std::string_view key) {
    static constexpr std::string_view Men[] = {"30",  "50",  "60",  "90",  "100", "110", "130", "150",
                                               "170", "180", "200", "221", "250", "270", "300", "310",
                                               "330", "334", "335", "338", "339", "401", "402", "Pip"};
    return std::ranges::find(Men, key) != std::end(Men);
  }

  // On waking, which the inactive template never does: it would be taken for a customer off its board.
  void OnWake() override {
    // Badges laid out in the template to look at are not this customer's needs.
    for (const auto& sample : _transformNeedItemParent->Children()) sample->GetObject().Destroy();
    _buttonClick->OnClick.Add(this, [this] {
      LobbyClicks::PlaySound();
      const auto quests = EventQuestController::Instance();
      if (_completing || !quests) return;
      if (!quests->IsQuestComplete(_eventQuestId)) {
        for (const auto& badge : _badges) {
          if (badge) badge->Nudge();
        }
        return;
      }
      _completing = true;
      _routine = Complete();
    });
    if (const auto screens = ScreenController::Instance()) {
      Observable<ScreenState>(screens->ScreenState())
          .Where([](ScreenState state) { return state != ScreenState::MissionGame; })
          .Subscribe(this, [this] { GetObject().Destroy(); });
    }
  }

  void SetEventId(int id) {
    const auto boards = MergeBoardController::Instance();
    if (!boards || boards->BoardIdent().Value() != MergeBoardIdent::LemonTree) return;
    GetObject().SetName(Format("{0}_{1}", GetObject().Name(), id));
    _eventQuestId = id;
    const auto* row = EventQuestData::GetData(MergeBoardIdent::LemonTree, id);
    if (!row) return;
    // A face the atlas lacks leaves the portrait empty rather than showing the template's.
    _imageCustomer->SetSprite(AtlasConfig::Instance().GetEventCustomer(row->Actor));
    if (_imageBg && _imageArrow) {
      const size_t look = IsMan(row->Actor) ? 0 : 1;
      if (look < _imageBgSprites.size()) _imageBg->SetSprite(_imageBgSprites[look]);
      if (look < _imageArrowSprites.size()) _imageArrow->SetSprite(_imageArrowSprites[look]);
    }
    _textRewardCoin->SetText(Format("{0}", row->RewardEventCoin));
    AppUtils::TermFormat(_textDialog, row->CompleteDialogue);
    const auto needs = EventQuestData::GetNeedItem(MergeBoardIdent::LemonTree, id);
    for (const auto& [type, count] : needs) {
      const auto badge = Instantiate(_prefabNeedItem, _transformNeedItemParent);
      badge->GetObject().SetActive(true);
      // Side by side, centred in the bubble.
      const float offset = (static_cast<float>(_badges.size()) - (static_cast<float>(needs.size()) - 1) / 2) * 100;
      badge->GetTransform().SetLocalPosition({offset, 0, 0});
      badge->SetData(type, count);
      _badges.push_back(badge);
    }
    SetText(GetPoint());
  }

  /// The seasonal event's points that serving brings, while an event takes the stand's quests.
  int GetPoint() const {
    const auto events = LobbyEventController::Instance();
    const auto quests = EventQuestController::Instance();
    if (!events || !quests || !events->AcceptsPoints(LobbyEventController::Category::Lemon_Task)) return 0;
    return quests->GetQuestEventPoints(_eventQuestId);
  }
  void SetText(int points) {
    if (!_points) return;
    for (const auto& badge : _points->CanEarnEventPoints()) {
      if (badge) badge->SetText(points);
    }
  }

  int QuestId() const { return _eventQuestId; }
  /// Served: its quest is among the completed ones.
  bool IsClear() const {
    const auto quests = EventQuestController::Instance();
    return quests && quests->IsClear(_eventQuestId);
  }

 private:
  void OnStart() override {
    GetTransform().SetLocalScale(Vector3(0, 0, 0));
    Tween::Scale(this, 1, 0.25f).SetEase(Ease::OutBack);
    _transformDialog->SetLocalScale(Vector3(0, 0, 0));
    _transformDialog->GetObject().SetActive(true);
  }

  Task<> Complete() {
    // However the serving ends, failed too, the customer leaves and frees its slot.
    struct Leave {
      Ref<SceneObject> customer;
      ~Leave() {
        if (customer) customer->Destroy();
      }
    } leave{Ref<SceneObject>(&GetObject())};
    for (const auto& badge : _badges) {
      if (badge) badge->Dispose();
    }
    const auto quests = EventQuestController::Instance();
    const auto taken = quests->CompleteQuest(_eventQuestId);
    const auto effects = GetEffectController::Instance();
    for (const auto& [type, position] : taken) {
      const auto badge = std::ranges::find_if(_badges, [type](const auto& b) { return b && b->ItemType == type; });
      if (badge != _badges.end() && effects) effects->Get(type, position, Ref<Transform>(&(*badge)->GetTransform()));
    }
    if (const auto events = LobbyEventController::Instance()) {
      events->AddCurrentEventPoint(quests->GetQuestEventPoints(_eventQuestId), _eventQuestId,
                                   _buttonClick->GetTransform().Position(), LobbyEventController::Category::Lemon_Task);
    }
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_qingqiao_jingyan);
    co_await Wait::Seconds(1);
    if (effects) {
      // The experience goes to the stand's level button, whatever its icon's name says.
      effects->Get(_imageXP->GetSprite(), _imageXP->GetTransform().Position(),
                   GetEffectController::Anchor(HudAnchor::EventBoardButtonMissionGame));
      // To the board's own coin counter, whose landing refreshes it.
      effects->Get(_imageCoin->GetSprite(), _imageCoin->GetTransform().Position(),
                   GetEffectController::Anchor(HudAnchor::QuestBoardButtonMissionGame),
                   Invalidate::TargetType::EventCoin);
    }
    co_await Tween::Scale(_transformQuest, 0, 0.25f).SetEase(Ease::InBack);
    co_await Wait::Seconds(0.15);
    co_await Tween::Scale(_transformDialog, 1, 0.25f).SetEase(Ease::OutBack);
    co_await Wait::Seconds(2.5);
    co_await Tween::Scale(this, 0, 0.25f).SetEase(Ease::InBack);
    co_await Wait::Seconds(1);
  }

  Ref<Text> _textRewardCoin;
  Ref<Image> _imageCustomer;
  Ref<Text> _textDialog;
  Ref<EventNeedItemView> _prefabNeedItem;
  Ref<Transform> _transformNeedItemParent;
  Ref<Transform> _transformQuest;
  Ref<Transform> _transformDialog;
  Ref<Button> _buttonClick;
  Ref<Image> _imageXP;
  Ref<Image> _imageCoin;
  Ref<Image> _imageBg;
  Ref<Image> _imageArrow;
  std::vector<Sprite> _imageBgSprites;
  std::vector<Sprite> _imageArrowSprites;
  Ref<CanEarnEventPointsObjView> _points;
  std::vector<Ref<EventNeedItemView>> _badges;
  int _eventQuestId = 0;
  bool _completing = false;
  Task<> _routine;
};
REGISTER_COMPONENT(EventCustomer);

/// The row of customers on the lemon-tree board: one for each open quest, as many as there are slots.
class EventCustomerViewController final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Prefab", _prefab).Required();
    f("Slots", _slots).Required();
  }

  void Inject(Container&) override {
    if (const auto screens = ScreenController::Instance()) {
      Observable<ScreenState>(screens->ScreenState()).Subscribe(this, [this](ScreenState state) {
        state == ScreenState::MissionGame ? Schedule() : Dispose();
      });
    }
    if (const auto boards = MergeBoardController::Instance())
      boards->BoardIdent().Subscribe(this, [this] { Schedule(); });
  }

 private:
  void Schedule() {
    Dispose();
    _init = Streams::TimerFrames(1).Subscribe(this, [this] { InitQuest(); });
  }

  void InitQuest() {
    const auto quests = EventQuestController::Instance();
    const auto boards = MergeBoardController::Instance();
    const auto screens = ScreenController::Instance();
    if (!quests || !quests->Quest() || !boards || boards->BoardIdent().Value() != MergeBoardIdent::LemonTree) return;
    if (!screens || screens->ScreenState().Value() != ScreenState::MissionGame) return;
    for (const int id : quests->Quest()->Opened.Items()) _pending.push_back(AddQuest(id, 0.5));
    _opened = quests->Quest()->Opened.ObserveAdd().Subscribe(
        this, [this](const CollectionEvent<int>& added) { _pending.push_back(AddQuest(added.Value, 5)); });
  }

  Task<> AddQuest(int id, double delay) {
    co_await Wait::Seconds(delay);
    while (true) {
      const auto slot = std::ranges::find_if(_slots, [](const Ref<Transform>& s) { return s && s->ChildCount() == 0; });
      if (slot != _slots.end()) {
        const auto customer = Instantiate(_prefab, *slot);
        customer->GetObject().SetActive(true);
        customer->SetEventId(id);
        co_return;
      }
      co_await Wait::Seconds(0.2);
    }
  }

  void Dispose() {
    _init.Dispose();
    _opened.Dispose();
    // Dropping a task lets it run on; a placement still to come would stand a second customer for its quest.
    for (const auto& placing : _pending) placing.Cancel();
    _pending.clear();
  }

  Ref<EventCustomer> _prefab;
  std::vector<Ref<Transform>> _slots;
  Disposable _init;
  Disposable _opened;
  std::vector<Task<>> _pending;
};
REGISTER_COMPONENT(EventCustomerViewController);
