// The three seed factories beside the flower board: the lock, the quest balloon and the products.

#include <vector>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/board_events.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/gem_question.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/flower_garden/flower_garden_factory.h"
#include "lobby/features/flower_garden/flower_garden_factory_quest_view_controller.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/can_earn_event_points_view.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/time_util.h"

namespace {

// The tutorial controller is asked on each call, so the answer follows the lesson as it moves on.
// Without a controller the answer is false, and callers take their ordinary path.
bool IsFlowerGameplay() {
  const auto& tutorial = Controller_Tutorial::Instance();
  return tutorial && tutorial->CurTutorialName() == TutorialNames::FlowerGameplay;
}

// Does nothing when no tutorial controller exists, so click handlers can report without asking
// first. The view is copied into a string because it carries no ownership of its characters.
void EmitTutorial(std::string_view target) {
  if (const auto& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent(std::string(target));
}

/// A button that answers at most once in `seconds` of play, and only while `allowed` holds. Frame time, not the wall
/// clock, so that a script replays the same way however fast it runs.
template <class Allowed, class Act>
void OnThrottledClick(Component& owner, Button& button, double seconds, Allowed allowed, Act act) {
  // `last` lives in the closure, so each registered button has its own interval; the lambda is
  // `mutable` to be able to move it. Its start of -1e9 lets the very first click through.
  button.OnClick.Add(&owner, [seconds, allowed, act, last = -1e9]() mutable {
    LobbyClicks::PlaySound();
    const double now = FrameTime::RealTime();
    // A refused click leaves `last` alone, so tapping on doesn't prolong the wait. With `seconds`
    // = 3 and a click accepted at 10.0, those at 11.0 and 12.9 are dropped and one at 13.0 acts. A
    // click turned down by `allowed` uses up no interval either. The sound above has played in
    // each case.
    if (now - last < seconds || !allowed()) return;
    last = now;
    act();
  });
}

}  // namespace

/// The factory's look in each of its states: locked, opened, starting, working, done and waiting.
class FlowerGardenFactoryViewAnimation final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Body", _body).Required();
    f("Lock", _lock);
    f("Smoke", _smoke);
  }

  void AniLock() { SetLocked(true); }
  // SetLocked comes first because it ends in a reset that kills the body's tweens; a pop started
  // before it would be cut off.
  void AniUnlock() {
    SetLocked(false);
    Pop(0.25f);
  }
  void AniStartWork() {
    Pop(0.15f);
    AniLooWork();
  }
  // Restarts from scale 1 with the older tweens killed, so repeated calls neither stack loops nor
  // drift in size. One way takes 0.45 s, a full squash and return 0.9 s, and it repeats until Rest
  // or another call kills it.
  void AniLooWork() {
    Tween::KillOn(&_body->GetTransform());
    _body->GetTransform().SetLocalScale(1);
    Tween::Scale(&_body->GetTransform(), Vector3(1.04f, 0.96f, 1), 0.45f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, TweenLoop::Yoyo)
        .SetOwner(this);
    if (_smoke) _smoke->SetActive(true);
  }
  // Rest has to come before the pop: the working loop scales the same transform and would fight
  // with it, and the smoke belongs to work only.
  void AniComplete() {
    Rest();
    Pop(0.2f);
  }
  void AniIdle() { Rest(); }

 private:
  // Inactive children are tinted too, so a part switched on later matches the rest. Unlocking
  // writes plain white and doesn't restore an earlier colour: an image under the body that needs
  // its own tint would lose it here.
  void SetLocked(bool locked) {
    Rest();
    if (_lock) _lock->SetActive(locked);
    for (const auto& image : _body->GetComponentsInChildren<Image>(Inactive::Include)) {
      image->SetColor(locked ? Color(0.62f, 0.58f, 0.55f) : Color(1, 1, 1));
    }
  }
  // The common way out of every state. The scale is set after the kill, so a loop stopped halfway
  // can't leave the body squashed.
  void Rest() {
    Tween::KillOn(&_body->GetTransform());
    _body->GetTransform().SetLocalScale(1);
    if (_smoke) _smoke->SetActive(false);
  }
  void Pop(float strength) {
    Tween::PunchScale(&_body->GetTransform(), Vector3(strength, strength, 0), 0.45f).SetOwner(this);
  }

  Ref<SceneObject> _body;
  Ref<SceneObject> _lock;
  Ref<SceneObject> _smoke;
};
REGISTER_COMPONENT(FlowerGardenFactoryViewAnimation);

/// A part of a factory's view, bound to its factory each time the flower board opens.
class FlowerGardenFactoryViewInitBase : public Component {
 public:
  // Init may run again on the same view with another factory, so an implementation has to set its
  // whole look anew and put each subscription into `bag`. The bag is shared with the other parts
  // of the factory, so a part must not clear it itself.
  virtual void Init(FlowerGardenFactoryContent& content, FlowerGardenFactoryViewAnimation& animation,
                    CompositeDisposable& bag) = 0;
};

/// The price and the button that opens a locked factory.
class FlowerGardenFactoryUnlockView final : public FlowerGardenFactoryViewInitBase {
 public:
  void Describe(Fields& f) override {
    f("TextJewel", _textJewel).Required();
    f("Button", _button).Required();
  }

  // Two subscriptions share the open state: this first one also takes the value present at
  // binding, so a closed factory is greyed at once, while the second one answers only to a later
  // opening.
  void Init(FlowerGardenFactoryContent& content, FlowerGardenFactoryViewAnimation& animation,
            CompositeDisposable& bag) override {
    _content = &content;
    auto& open = content.Open();
    open.IsOpen()
        .Where([](bool isOpen) { return !isOpen; })
        .Subscribe(this, [&animation] { animation.AniLock(); })
        .AddTo(bag);
    // Skip stands before Where on purpose. A closed factory reports false, then true when opened:
    // Skip drops the false and the true plays the unlocking. The other way round, Where would
    // leave only the true and Skip would swallow it. A factory already open at binding plays
    // nothing.
    open.IsOpen()
        .Skip(1)
        .Where([](bool isOpen) { return isOpen; })
        .Subscribe(this,
                   [this, &animation] {
                     animation.AniUnlock();
                     // The button stays active until it has shrunk away; the click rule in OnWake
                     // refuses an opened factory, so taps during that quarter of a second do
                     // nothing.
                     Tween::Scale(&_button->GetTransform(), 0.f, 0.25f).OnComplete(this, [this] {
                       _button->SetActive(false);
                     });
                   })
        .AddTo(bag);
    _textJewel->SetText(ToText(open.GetOpenJewel()));
    // Both are reset at each binding, since an earlier unlocking on this same view leaves the
    // button inactive and at scale 0.
    _button->SetActive(!open.IsOpen().Value());
    _button->GetTransform().SetLocalScale(1);
  }

 private:
  void OnWake() override {
    // `_content` is null until the first Init, so the rule tests it before reading the open state.
    // The click is wired once here, not in Init, or each opening of the board would add another
    // handler.
    OnThrottledClick(
        *this, *_button, 0.25, [this] { return _content && !_content->Open().IsOpen().Value(); },
        [this] {
          // The answer may come later than the click, so the callback tests `_content` again and
          // leaves the decision to TryOpen. The sound is heard only when TryOpen reports success.
          GemQuestion::ThenSpend(_content->Open().GetOpenJewel(),
                                 {this, [this] {
                                    if (_content && _content->Open().TryOpen())
                                      BoardFeedback::Play(SFX::xu_keneng_wangluo_xiaochu);
                                  }});
        });
  }

  Ref<Text> _textJewel;
  Ref<Button> _button;
  Ref<FlowerGardenFactoryContent> _content;
};
REGISTER_COMPONENT(FlowerGardenFactoryUnlockView);

/// One item that a quest asks for: its picture, whether it lies on the board, and "0/1".
class FlowerGardenFactoryItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Complete", _goComplete);
    f("Icon", _imageIcon).Required();
    f("Info", _buttonInfo).Required();
    f("Progress", _progress).Required();
  }

  const Ref<Image>& Icon() const { return _imageIcon; }

  // The view can be given another item while the same bag is still alive, when a quest adds to its
  // list. `_binding` is cleared for that reason: otherwise the former item's streams would go on
  // writing into this picture and text.
  void Init(FlowerGardenFactoryQuestViewController& checker, ItemType type, CompositeDisposable& bag) {
    _type = type;
    AtlasConfig::Instance().SetItemIcon2(type, _imageIcon, false);
    _binding.Clear();
    const auto complete = checker.ObservableHasQuestItem(type).Subscribe(this, [this](bool onBoard) {
      for (const auto& object : _goComplete) object->SetActive(onBoard);
    });
    const auto progress = checker.ObservableHasQuestItemCount(type).Subscribe(
        this, [this](const std::string& text) { _progress->SetText(text); });
    // Each subscription is held twice: `_binding` ends it when this view takes another item, `bag`
    // when the whole factory's binding ends, whichever comes first.
    _binding.Add(complete);
    _binding.Add(progress);
    bag.Add(complete);
    bag.Add(progress);
  }

 private:
  void OnWake() override {
    // The count arrives as a finished string, so markup in it is to be drawn, not printed.
    _progress->SetRichText(true);
    _buttonInfo->OnClick.Add(this, [this] {
      LobbyClicks::PlaySound();
      ItemInfoPopup::CheckAndShow(_type, true);
      EmitTutorial("flower_click_water");
    });
  }

  std::vector<Ref<SceneObject>> _goComplete;
  Ref<Image> _imageIcon;
  Ref<Button> _buttonInfo;
  Ref<Text> _progress;
  ItemType _type = ItemType::None;
  CompositeDisposable _binding;
};
REGISTER_COMPONENT(FlowerGardenFactoryItemView);

/// The balloon with the asked items, and the button that hands them over.
class FlowerGardenFactoryQuestView final : public FlowerGardenFactoryViewInitBase {
 public:
  void Describe(Fields& f) override {
    f("Items", _items).Required();
    f("Balloon", _balloon).Required();
    f("Button", _button).Required();
    f("Scale", _scale);
    f("CanEarnEventPointsObjView", _points);
  }

  // Sets the balloon from the quest as it stands, then subscribes to what can change. `_checker`
  // may be null; the items then appear without their details and the hand-over button isn't driven
  // from here.
  void Init(FlowerGardenFactoryContent& content, FlowerGardenFactoryViewAnimation& animation,
            CompositeDisposable& bag) override {
    _content = &content;
    _checker = content.TryResolve<FlowerGardenFactoryQuestViewController>();
    auto& quest = content.Quest();
    const auto& record = quest.Record();
    // All slots are hidden before the asked items are bound, so a shorter quest leaves nothing of
    // a longer one behind. The loop stops at the shorter list: three asked items in two slots show
    // the first two.
    for (const auto& item : _items) item->SetActive(false);
    const auto& asked = record.QuestItems;
    for (int i = 0; i < std::min<int>(asked.Count(), std::ssize(_items)); ++i) Bind(i, asked[i], bag);
    // Items added after binding take the slot of their index, and an index beyond the slots is
    // ignored. The lambda keeps a reference to `bag`, which is valid because its own subscription
    // ends with that bag.
    asked.ObserveAdd()
        .Subscribe(this,
                   [this, &bag](const CollectionEvent<ItemType>& added) {
                     if (added.Index < std::ssize(_items)) Bind(added.Index, added.Value, bag);
                   })
        .AddTo(bag);
    // The first value is skipped because ScaleTo further down sets the opening size without a
    // tween; later changes are animated.
    quest.PossibleQuest().Skip(1).Subscribe(this, [this](bool show) { ScaleTo(show, false); }).AddTo(bag);
    // Changes in one frame are gathered, so a quest that gains several items at once recomputes
    // its points a single time.
    asked.ObserveCountChanged(true).BatchFrame().Subscribe(this, [this] { SetText(GetPoint()); }).AddTo(bag);
    // Taken once, at binding. AniIdle resets the body and would cut short the pop of a factory
    // being unlocked, so a factory that was closed here has its first possible quest skipped. One
    // already open takes the idle look immediately.
    const bool wasClosed = !content.Open().IsOpen().Value();
    quest.PossibleQuest()
        .Where([](bool possible) { return possible; })
        .Skip(wasClosed ? 1 : 0)
        .Subscribe(this, [&animation] { animation.AniIdle(); })
        .AddTo(bag);
    ScaleTo(quest.PossibleQuest().Value(), true);
    if (!_checker) return;
    // Only a change of the answer passes. Without that, each repeated `true` would restart the
    // balloon's pulse and publish the ready message again.
    _checker->ObservableIsComplete(quest)
        .DistinctUntilChanged()
        .Subscribe(this,
                   [this](bool complete) {
                     _button->SetActive(complete);
                     BalloonScaleAni(complete);
                     if (complete) MessageBroker::Publish(FlowerFactoryQuestReady{Ref<Transform>(&GetTransform())});
                   })
        .AddTo(bag);
  }

 private:
  void OnWake() override {
    // Three seconds outlast the hand-over, which waits one second and then shrinks the balloon in
    // 0.3 s, so a second tap can't land in the middle of it. The quest itself is asked whether it
    // is complete, whatever the button looks like.
    OnThrottledClick(
        *this, *_button, 3, [this] { return _content && _content->Quest().IsComplete(); },
        [this] {
          CompleteQuest().Forget();
          EmitTutorial("flower_seedSubmit");
        });
  }

  // `index` must lie inside `_items`; both callers check it. The tutorial target is added only if
  // the item has none yet, as the same slot is bound again each time the board opens.
  void Bind(int index, ItemType type, CompositeDisposable& bag) {
    const auto& view = _items[index];
    view->SetActive(true);
    if (_checker) view->Init(*_checker, type, bag);
    // The garden's first lesson points at what the shed asks for.
    if (IsFlowerGameplay() && !view->GetComponent<TutorialUITarget>()) {
      // From the side: below, the hand would hide the count under the item.
      const Ref<TutorialUITarget> target = view->GetObject().AddComponent<TutorialUITarget>();
      target->PosType = TutorialUITarget::PositionType::Top_Right;
      target->SetupKey(TutorialTargetType::flower_click_water);
    }
  }

  // Opening waits a second, closing starts at once. The kill matters most for a delayed opening:
  // left alive, it would bring the balloon back after it was told to close. This scales the view's
  // own transform, while the pulse below scales `_balloon`.
  void ScaleTo(bool show, bool immediately) {
    Transform& body = GetTransform();
    Tween::KillOn(&body);
    const float target = show ? _scale : 0;
    if (immediately) return body.SetLocalScale(target);
    Tween::Scale(&body, target, 0.3f).SetDelay(show ? 1.f : 0.f).SetEase(Ease::OutBack);
  }

  // Returning to scale 1 first lets the same call serve for stopping: with `on` false nothing
  // follows the reset. The pulse goes down to 0.95 and back in one second.
  void BalloonScaleAni(bool on) {
    Transform& balloon = _balloon->GetTransform();
    Tween::KillOn(&balloon);
    balloon.SetLocalScale(1);
    if (on) {
      Tween::Scale(&balloon, 0.95f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, TweenLoop::Yoyo);
    }
  }

  // Zero when no seasonal event takes points for this kind of task, or before a factory is bound.
  int GetPoint() const {
    const auto events = LobbyEventController::Instance();
    if (!events || !events->AcceptsPoints(AnalyticsController::EventPointEarnedCategory::Flower_Task)) return 0;
    return _checker && _content ? _checker->GetQuestEventPoints(&_content->Quest()) : 0;
  }

  void SetText(int points) {
    if (!_points) return;
    for (const auto& badge : _points->CanEarnEventPoints()) {
      if (badge) badge->SetText(points);
    }
  }

  // The factory is copied into a local, so the whole hand-over speaks of one factory even if Init
  // binds another during the wait.
  Task<> CompleteQuest() {
    const auto content = _content;
    const auto checker = content->TryResolve<FlowerGardenFactoryQuestViewController>();
    if (!checker) co_return;
    const auto removed = checker->CompleteQuest(content->Quest());
    const int points = checker->GetQuestEventPoints(&content->Quest());
    if (const auto events = LobbyEventController::Instance(); events && points > 0) {
      events->AddCurrentEventPoint(points, content->Quest().NumberProgress(), _button->GetTransform().Position(),
                                   AnalyticsController::EventPointEarnedCategory::Flower_Task);
    }
    BoardFeedback::Play(SFX::xu_qingqiao_jingyan);
    if (const auto effects = GetEffectController::Instance()) {
      // Removed items are matched to slots by position, so each one flies from the picture at its
      // index. The loop ends with the shorter of the two lists.
      for (int i = 0; i < std::ssize(removed) && i < std::ssize(_items); ++i) {
        effects->Get(removed[i].first, removed[i].second, Ref<Transform>(&_items[i]->Icon()->GetTransform()));
      }
    }
    // Published before the wait: listeners start on the work at once, and the balloon closes a
    // second later.
    MessageBroker::Publish(FlowerFactoryStartWork{});
    co_await Wait::Seconds(1);
    ScaleTo(false, false);
  }

  std::vector<Ref<FlowerGardenFactoryItemView>> _items;
  Ref<SceneObject> _balloon;
  Ref<Button> _button;
  float _scale = 0.75f;
  Ref<CanEarnEventPointsObjView> _points;
  Ref<FlowerGardenFactoryContent> _content;
  Ref<FlowerGardenFactoryQuestViewController> _checker;
};
REGISTER_COMPONENT(FlowerGardenFactoryQuestView);

/// The work's timer and its skip, and the pile of finished seed bags.
class FlowerGardenFactoryProductView final : public FlowerGardenFactoryViewInitBase {
 public:
  void Describe(Fields& f) override {
    f("TimeSkip", _buttonTimeSkip).Required();
    f("TextTime", _textTime).Required();
    f("TextJewel", _textJewel).Required();
    f("Product", _buttonProduct).Required();
    f("Spawn", _transProductSpawn).Required();
    f("Products", _products).Required();
    f("ProductCount", _txtProducts).Required();
    f("Particle", _particleProduct);
  }

  // The skip button starts at scale 0 and the first subscription takes the current state, so it
  // grows only if work is under way at binding.
  void Init(FlowerGardenFactoryContent& content, FlowerGardenFactoryViewAnimation& animation,
            CompositeDisposable& bag) override {
    _content = &content;
    auto& product = content.Product();
    auto& skip = content.TimeSkip();
    _buttonTimeSkip->GetTransform().SetLocalScale(0);
    product.InProduction()
        .Subscribe(this,
                   [this](bool working) {
                     Tween::KillOn(&_buttonTimeSkip->GetTransform());
                     Tween::Scale(&_buttonTimeSkip->GetTransform(), working ? 1.f : 0.f, 0.3f);
                   })
        .AddTo(bag);
    // Only a start seen while bound gets the sound. Work already running when the board opens is
    // picked up below with the plain loop, without sound.
    product.InProduction()
        .Skip(1)
        .Where([](bool working) { return working; })
        .Subscribe(this,
                   [&animation] {
                     animation.AniStartWork();
                     BoardFeedback::Play(SFX::xu_keneng_gongchang_kaishi);
                   })
        .AddTo(bag);
    if (product.InProduction().Value()) animation.AniLooWork();
    // Either value may change first, so both are read afresh on each signal. If the amount rises
    // to 3 while work still runs, nothing happens; when the work then ends, the finished look is
    // played. StartWith covers bags that were waiting before the binding.
    Streams::AnyOf(product.InProduction(), product.ObservableProductAmount())
        .StartWith()
        .Subscribe(this,
                   [this, &animation] {
                     auto& product = _content->Product();
                     if (product.InProduction().Value() || product.ObservableProductAmount().Value() <= 0) return;
                     animation.AniComplete();
                     _products->SetActive(true);
                   })
        .AddTo(bag);
    product.ObservableRemainTime()
        .Subscribe(this,
                   [this](int seconds) { _textTime->SetText(TimeUtil::ToTimeString(TimeSpan::FromSeconds(seconds))); })
        .AddTo(bag);
    // Only the label is settled here: during the first garden lesson, with the free skip still
    // marked, it reads 0. A click asks for its price separately.
    skip.TimeSkipJewel()
        .Subscribe(this,
                   [this](int price) {
                     const auto& user = UserData::Instance();
                     const bool free = IsFlowerGameplay() && user && user->GameLockSetting->FirstQuicklySeed;
                     _textJewel->SetText(free ? "0" : ToText(price));
                   })
        .AddTo(bag);
    // The pile is set directly from the present amount, and the skipped first value keeps that
    // from being done twice.
    ProductIconOnOff(product.ObservableProductAmount().Value());
    product.ObservableProductAmount()
        .Skip(1)
        .Subscribe(this, &FlowerGardenFactoryProductView::ProductIconOnOff)
        .AddTo(bag);
  }

 private:
  void OnWake() override {
    OnThrottledClick(
        *this, *_buttonTimeSkip, 0.5, [this] { return static_cast<bool>(_content); },
        [this] {
          // The price is read at the click and not from the label, since it can change while time
          // runs. `_content` is tested again because the answer arrives through a callback.
          GemQuestion::ThenSpend(_content->TimeSkip().PriceNow(), {this, [this] {
                                                                     if (!_content) return;
                                                                     _content->TimeSkip().TrySpeedUp();
                                                                     EmitTutorial("flower_seedQuickly");
                                                                   }});
        });
    _buttonProduct->OnClick.Add(this, [this] {
      LobbyClicks::PlaySound();
      if (!_content || _content->Product().ObservableProductAmount().Value() <= 0) return;
      CollectFactoryProduct(*_content, &_transProductSpawn->GetTransform());
      // Switching the object off and on makes the effect start over when bags are collected in
      // quick succession.
      if (_particleProduct) {
        _particleProduct->SetActive(false);
        _particleProduct->SetActive(true);
      }
      EmitTutorial("flower_use_seed");
    });
  }

  // Anything below 1 shows as 0 with the pile and its button hidden; 3 shows "3" with both
  // visible.
  void ProductIconOnOff(int amount) {
    _txtProducts->SetText(amount < 1 ? "0" : ToText(amount));
    _products->SetActive(amount >= 1);
    _buttonProduct->SetActive(amount >= 1);
  }

  Ref<Button> _buttonTimeSkip;
  Ref<Text> _textTime;
  Ref<Text> _textJewel;
  Ref<Button> _buttonProduct;
  Ref<SceneObject> _transProductSpawn;
  Ref<SceneObject> _products;
  Ref<Text> _txtProducts;
  Ref<SceneObject> _particleProduct;
  Ref<FlowerGardenFactoryContent> _content;
};
REGISTER_COMPONENT(FlowerGardenFactoryProductView);

/// One factory's view. It binds its parts to the factory made at its place whenever the flower board opens.
class FlowerGardenFactory final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Slot", _slot);
    f("Animation", _animator).Required();
  }

  // The binding comes a frame after the factory is announced. It may be gone by then, hence the
  // test for destruction as well as for null.
  void Inject(Container& container) override {
    const auto factories = container.Resolve<FlowerGardenFactoryContentController>();
    _factories = factories;
    factories->ObservableGetContainer(_slot).DelayFrames(1).Subscribe(
        this, [this](const Ref<FlowerGardenFactoryContent>& content) {
          if (content && !content->IsDestroyed()) Init(*content);
        });
  }

 private:
  // Parts are found by their base class, inactive ones included, so a new part only has to derive
  // from it and sit under this object. All of them receive the same animation and put their
  // subscriptions into the controller's one bag.
  void Init(FlowerGardenFactoryContent& content) {
    for (const auto& part : GetComponentsInChildren<FlowerGardenFactoryViewInitBase>(Inactive::Include)) {
      part->Init(content, *_animator, _factories->Disposable);
    }
  }

  int _slot = 0;
  Ref<FlowerGardenFactoryViewAnimation> _animator;
  Ref<FlowerGardenFactoryContentController> _factories;
};
REGISTER_COMPONENT(FlowerGardenFactory);
