// The battle pass's lobby popups, "CookBattlePass", "BattlePassStart", "BattlePassEnd", "BattlePassTips" and
// "BattlePassBuy", the rows of its track, and its button in the event column.

#include "analytics/events/pass_reports.h"
#include "base/strings.h"
#include "base/task.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/ui/live_ops/battle_pass_row.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "events/battle_pass_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "lobby/board/visuals/indicator.h"
#include "lobby/delivery/controller_bundle.h"
#include "lobby/features/cook_events/event_timer_label.h"
#include "lobby/features/offers/content_preview_popup.h"
#include "lobby/shop/cook_shop_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/prop_item.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

Controller_Battle_Pass* Pass() { return Controller_Battle_Pass::Instance().Get(); }

/// One component per reward, as the pass shows its steps.
std::vector<IRewardComponent> ComponentsOf(const std::vector<RewardInfo>& rewards) {
  std::vector<IRewardComponent> all;
  for (auto& component : Controller_Battle_Pass::GetBattlePassReward(rewards)) {
    if (component) all.push_back(std::move(*component));
  }
  return all;
}

/// The golden ticket as the event's preview shows it, with its price and the button that buys it.
void OpenBuy() {
  const auto& purchases = Controller_Purchases::Instance();
  const auto* ticket = purchases ? purchases->GetPurchaseByName(Controller_Battle_Pass::PurchaseName, true) : nullptr;
  const std::string bundle = Pass() ? Pass()->MainBundle() : std::string();
  ContentPreviewPopup::Show(bundle.empty() ? Strings::ToLower(Controller_Battle_Pass::PurchaseName) : bundle,
                            ticket ? ticket->Name : std::string());
}

/// The event's art named `name`: from the content pack named like the pass's bundle when that is held, else from the
/// bundle itself, downloaded for the lobby. None when the pass names no bundle or the bundle cannot be had.
Task<Ref<SceneObject>> FetchArt(std::string name) {
  const std::string bundle = Pass() ? Pass()->MainBundle() : std::string();
  if (bundle.empty()) co_return Ref<SceneObject>();
  if (const auto& packs = Controller_Custom_Content::Instance()) {
    if (Ref<SceneObject> art = packs->GetContent(bundle, name)) co_return art;
  }
  const Ref<Controller_Bundle>& bundles = Controller_Bundle::Instance();
  if (!bundles) co_return Ref<SceneObject>();
  Ref<SceneObject> art;
  try {
    art = co_await bundles->GetContent(bundle, name);
  } catch (const std::exception& error) {
    // The popup still works without its event's look.
    Log::TraceException(error);
  }
  co_return art;
}

Ref<SceneObject> FindPart(Transform& root, std::string_view name) {
  if (root.GetObject().Name() == name) return Ref(&root.GetObject());
  for (const Ref<Transform>& child : root.Children()) {
    if (Ref<SceneObject> found = child ? FindPart(*child, name) : Ref<SceneObject>()) return found;
  }
  return {};
}

}  // namespace

/// A popup's event art under its holder: each show replaces it, and its parts are found by name, so that each
/// event's bundle can dress the popup its own way.
class PassArt {
 public:
  Ref<Transform> Holder;

  void Clear() {
    // What the art took in goes back where the template keeps it, so that it outlives the art.
    for (auto it = _moved.rbegin(); it != _moved.rend(); ++it) {
      if (it->first && it->second) it->first->SetParent(it->second, false);
    }
    _moved.clear();
    for (auto it = _contents.rbegin(); it != _contents.rend(); ++it) {
      if (*it) (*it)->Destroy();
    }
    _contents.clear();
  }
  void Place(const Ref<SceneObject>& art) {
    if (!art || !Holder) return;
    const Ref<SceneObject> copy = Instantiate(art, Holder);
    copy->SetActive(true);
    _contents.push_back(copy);
  }
  Ref<SceneObject> Part(std::string_view name) const {
    for (const Ref<SceneObject>& art : _contents) {
      if (Ref<SceneObject> found = art ? FindPart(art->GetTransform(), name) : Ref<SceneObject>()) return found;
    }
    return {};
  }
  /// Lays `moved` into the art's part `name`, when the art has one.
  void MoveInto(std::string_view name, Transform& moved) {
    const Ref<SceneObject> part = Part(name);
    if (!part || !moved.Parent()) return;
    _moved.emplace_back(Ref(&moved), moved.Parent());
    moved.SetParent(Ref(&part->GetTransform()), false);
  }
  template <class T>
  Ref<T> Part(std::string_view name) const {
    const Ref<SceneObject> part = Part(name);
    return part ? part->GetComponent<T>() : Ref<T>();
  }
  /// The part's button runs `action` alone: what the art wired to it before goes.
  Ref<SceneObject> Bind(std::string_view name, Action<> action) const {
    const Ref<Button> button = Part<Button>(name);
    if (!button) return {};
    button->OnClick.Clear();
    button->OnClick.StoredValue().Calls.clear();
    button->OnClick.Add(std::move(action));
    return Ref(&button->GetObject());
  }

 private:
  std::vector<Ref<SceneObject>> _contents;
  std::vector<std::pair<Ref<Transform>, Ref<Transform>>> _moved;
};

/// The running pass: its points against the next target, the time left, and its track to claim from.
class CookBattlePassPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Level", _level).Required();
    f("Progress", _progress).Required();
    f("Bar", _bar).Required();
    f("Timer", _timerText).Required();
    f("Scroll", _scroll).Required();
    f("Content", _content).Required();
    f("Row", _row).Required();
    f("FreeStuff", _frees);
    f("PremiumStuff", _pays);
    f("Milestone", _milestone);
    f("MilestoneStep", _milestoneStep);
    f("MilestonePlate", _milestonePlate);
    f("MilestoneFree", _milestoneFree);
    f("MilestonePremium", _milestonePremium);
    f("MilestoneButton", _milestoneButton);
    f("Holder_Content", _art.Holder);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("ShowTips", &CookBattlePassPopup::ShowTips);
    op("JumpBattlePassTips", &CookBattlePassPopup::ShowTips);
    op("JumpBattlePassBuy", &CookBattlePassPopup::JumpBattlePassBuy);
    op("OnClickGoldTicket", &CookBattlePassPopup::OnClickGoldTicket);
    op("HidePopup", &CookBattlePassPopup::HidePopup);
    op("MoveViewToFixedReward", &CookBattlePassPopup::MoveViewToFixedReward);
    op("MoveViewToLastPoint", &CookBattlePassPopup::MoveViewToLastPoint);
    op("ShowTicketOffer", &CookBattlePassPopup::ShowTicketOffer);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    // They listen while the popup exists, so that a hidden one is up to date when it returns.
    EventManager::Subscribe(this, &CookBattlePassPopup::OnProgress);
    EventManager::Subscribe(this, &CookBattlePassPopup::OnPremium);
    EventManager::Subscribe(this, &CookBattlePassPopup::OnCollected);
    EventManager::Subscribe(this, &CookBattlePassPopup::OnTimer);
    _scroll->OnValueChanged.Add(this, [this](Vector2) { FollowScroll(); });
    _scroll->DragBegan.Add(this, [this] { _sliding.Kill(); });
    if (_milestoneButton) _milestoneButton->OnClick.Add(this, &CookBattlePassPopup::MoveViewToFixedReward);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    if (auto* pass = Pass()) {
      pass->ClearForcePopup();
      _timer.Forget();
    }
    Setup().Forget();
  }

 private:
  void OnDestroy() override {
    EventManager::Unsubscribe(this, &CookBattlePassPopup::OnProgress);
    EventManager::Unsubscribe(this, &CookBattlePassPopup::OnPremium);
    EventManager::Unsubscribe(this, &CookBattlePassPopup::OnCollected);
    EventManager::Unsubscribe(this, &CookBattlePassPopup::OnTimer);
  }
  /// The event's art first, whose parts may stand in for the template's, then the view.
  Task<> Setup() {
    _art.Clear();
    _art.Place(co_await FetchArt("BattlePassWindow"));
    Bind();
    if (auto* pass = Pass()) _timer.Update(*_timerText, pass->IsTimerAvailable(), pass->EventTimer());
    UpdateView();
  }
  void Bind() {
    const auto take = [this]<class T>(Ref<T>& field, std::string_view name) {
      if (const Ref<T> part = _art.template Part<T>(name)) field = part;
    };
    take(_level, "TxtLevel");
    take(_progress, "TxtProgress");
    take(_timerText, "TxtTimer");
    take(_bar, "SliderProgress");
    if (const Ref<SceneObject> free = _art.Part("TxtFree")) _frees.push_back(free);
    if (const Ref<SceneObject> paid = _art.Part("TxtPay")) _pays.push_back(paid);
    for (const char* tips : {"BtnTips", "BtnTouch"}) _art.Bind(tips, {this, [this] { ShowTips(); }});
    if (const Ref<SceneObject> buy = _art.Bind("BtnBuy", {this, [this] { JumpBattlePassBuy(); }}))
      _frees.push_back(buy);
    _art.Bind("BtnClose", {this, [this] { HidePopup(); }});
    // The event's art may give the track and the milestone a place of their own.
    _art.MoveInto("RewardContent", _scroll->GetTransform());
    if (_milestone) _art.MoveInto("EndRewardContent", _milestone->GetTransform());
    if (const Ref<SceneObject> items = _art.Part("ObjItems")) _milestoneItems = items;
  }

  void OnProgress(const BattlePass_AddProgress&) { UpdateView(); }
  void OnPremium(const BattlePass_PremiumActivated&) { UpdateView(); }
  void OnCollected(const BattlePass_RewardCollected&) { UpdateView(); }
  void OnTimer(const BattlePass_TimerChange& e) { _timer.Update(*_timerText, e.IsAvailable, e.Timer); }

  void UpdateView() {
    auto* pass = Pass();
    if (!pass || !pass->IsEventActive()) return;
    // Every refresh starts from the track's head, with the first milestone.
    _sliding.Kill();
    Transform& content = _scroll->Content();
    content.SetAnchoredPosition({0, content.AnchoredPosition().y});
    _milestoneIndex = -1;
    pass->SetIsStartWindowShown(true);
    const int target = pass->GetNextRewardPointTargetValue();
    _progress->SetText(Format("{0}/{1}", pass->GetCurrentProgress(), target));
    _bar->SetValue(target > 0 ? std::min(1.f, static_cast<float>(pass->GetCurrentProgress()) / target) : 0);
    _level->SetText(std::to_string(pass->GetNextRewardPointIndex() + 1));
    const int count = pass->GetTotalRewardPointsCount();
    while (static_cast<int>(_rows.size()) < count) {
      const Ref<BattlePassRow> row = Instantiate(_row, Ref<Transform>(&_content->GetTransform()));
      row->GetObject().SetActive(true);
      _rows.push_back(row);
    }
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
      _rows[i]->GetObject().SetActive(i < count);
      if (i < count)
        _rows[i]->Setup(i, {this, [this](int index, bool premium) { Claim(index, premium); }},
                        {this, [] { OpenBuy(); }});
    }
    for (const auto& free : _frees) free->SetActive(!pass->IsPremiumActive());
    for (const auto& paid : _pays) paid->SetActive(pass->IsPremiumActive());
    SetFixedRewards(5);
    ScrollToCurrent();
  }

  /// Every fifth point is a milestone; the panel under the track shows the first one still below it.
  void FollowScroll() {
    auto* pass = Pass();
    if (!_milestone || !pass) return;
    const int count = pass->GetTotalRewardPointsCount();
    const Rect view = _scroll->Viewport().WorldRect();
    int lastSeen = -1;
    for (int i = 0; i < count && i < static_cast<int>(_rows.size()); ++i) {
      const Rect row = _rows[i]->GetTransform().WorldRect();
      if (row.Intersection(view).width >= row.width / 2) lastSeen = i;
    }
    int milestone = 5;
    while (milestone - 1 <= lastSeen) milestone += 5;
    SetFixedRewards(milestone);
  }

  void SetFixedRewards(int index) {
    auto* pass = Pass();
    const int count = pass ? pass->GetTotalRewardPointsCount() : 0;
    // The last points are on screen by the time they would be announced.
    const bool shown = index <= count - 5;
    _milestone->SetActive(shown);
    if (_milestoneItems) _milestoneItems->SetActive(shown);
    if (!shown) return;
    // The plate follows the climb, which moves while the panel's point stays.
    if (_milestonePlate) _milestonePlate->SetColor(BattlePassRow::StepTone(index, pass->GetNextRewardPointIndex()));
    if (index == _milestoneIndex) return;
    _milestoneIndex = _fixedIndex = index;
    const auto& points = pass->GetAllEventRewardPointInfos();
    for (const bool premium : {false, true}) {
      const auto reward = Controller_Battle_Pass::GetRewardByIndex(points, index - 1, premium);
      PropItem& item = premium ? *_milestonePremium : *_milestoneFree;
      reward ? BattlePassRow::ShowReward(item, *reward) : item.Hide();
    }
    if (_milestoneStep) _milestoneStep->SetText(std::to_string(index));
  }

  /// Each opening runs from the track's start to the point being climbed; an event's first one sweeps back from the
  /// track's end instead, to show all there is to win.
  void ScrollToCurrent() {
    auto* pass = Pass();
    if (!pass || _rows.empty()) return;
    Layout::Flush();
    Transform& content = _scroll->Content();
    const float travel = _scroll->Travel(Axis::Horizontal);
    if (pass->IsFirstShowMainPopup()) {
      pass->SetIsFirstShowMainPopup(false);
      content.SetAnchoredPosition({-travel, content.AnchoredPosition().y});
      return SlideTo(0);
    }
    int index = pass->GetNextRewardPointIndex() - 1;
    if (pass->IsLastPointReached() && pass->IsVehicleInLastProgress()) index = pass->GetFirstUncollectedReward(-1);
    JumpThumbItem(index);
  }

  /// Brings point `index` into view; a negative one is the track's head.
  void JumpThumbItem(int index) {
    _sliding.Kill();
    if (index < 0 || index >= static_cast<int>(_rows.size())) return SlideTo(0);
    Layout::Flush();
    SlideTo(_scroll->PositionCentering(_rows[index]->GetTransform()).x * _scroll->Travel(Axis::Horizontal));
  }
  void MoveViewToFixedReward() { JumpThumbItem(_fixedIndex - 1); }
  void MoveViewToLastPoint() { JumpThumbItem(static_cast<int>(_rows.size()) - 1); }

  /// At an even pace, so that a long way reads as a long way.
  void SlideTo(float offset) {
    Transform& content = _scroll->Content();
    const float seconds = std::abs(content.AnchoredPosition().x + offset) / SlideSpeed;
    if (seconds <= 0) return;
    _sliding = Tween::AnchoredMoveX(&content, -offset, seconds).SetOwner(this);
  }

  void Claim(int index, bool premium) {
    auto* pass = Pass();
    const auto reward =
        pass ? Controller_Battle_Pass::GetRewardByIndex(pass->GetAllEventRewardPointInfos(), index, premium)
             : std::nullopt;
    if (!reward) return;
    const RewardInfo granted = Controller_Battle_Pass::SetExistingItems(*reward);
    // A second tap on a step collected already shows nothing.
    if (!pass->ApplyReward(granted, index, premium)) return;
    // The step shows one kind, and the claim shows the same.
    const auto component = Controller_Battle_Pass::GetBattlePassReward(granted);
    const std::string item =
        component && !component->rewardsType().empty() ? component->rewardsType()[0].TypeStr : std::string();
    AnalyticsController::LogEvent_pass_claim(pass->CurEventName(), pass->CurEventLevel(), item, premium,
                                             pass->IsPremiumActive());
    if (component) UIViewController::ShowView(ViewDB::CookReward, std::vector{*component});
  }

  void ShowTips() { UIViewController::ShowView(ViewDB::BattlePassTips); }
  void JumpBattlePassBuy() { OpenBuy(); }
  void OnClickGoldTicket() {
    if (Pass() && !Pass()->IsPremiumActive()) JumpBattlePassBuy();
  }
  void HidePopup() { Hide(); }
  /// The ticket beside the golden row: its own offer, which also says when it is held already.
  void ShowTicketOffer() { UIViewController::ShowView(ViewDB::BattlePassBuy); }

  Ref<Text> _level, _progress, _timerText;
  Ref<Slider> _bar;
  PassArt _art;
  Ref<ScrollView> _scroll;
  Ref<SceneObject> _content;
  Ref<BattlePassRow> _row;
  std::vector<Ref<SceneObject>> _frees, _pays;
  std::vector<Ref<BattlePassRow>> _rows;
  Ref<SceneObject> _milestone;
  Ref<Text> _milestoneStep;
  Ref<Image> _milestonePlate;
  Ref<PropItem> _milestoneFree, _milestonePremium;
  Ref<Button> _milestoneButton;
  Ref<SceneObject> _milestoneItems;
  int _milestoneIndex = -1;
  // The milestone the panel shows, which its button scrolls to.
  int _fixedIndex = 5;
  // As on the pass's button, so that the two never read differently.
  EventTimerLabel _timer{&EventTimerLabel::AsOnItsButton};
  Tween _sliding;
  static constexpr float SlideSpeed = 1000;
};
REGISTER_COMPONENT(CookBattlePassPopup);

/// Announces a new pass; its button opens the track.
class BattlePassStartPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Timer", _timerText).Required();
    f("Holder_Content", _art.Holder);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("ShowBattlePass", &BattlePassStartPopup::ShowBattlePass);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    _timer.Forget();
    if (auto* pass = Pass()) pass->SetIsStartWindowShown(true);
    Setup().Forget();
  }

 private:
  Task<> Setup() {
    _art.Clear();
    _art.Place(co_await FetchArt("BattlePassStartWindow"));
    if (const Ref<Text> timer = _art.Part<Text>("TxtTimer")) _timerText = timer;
    _art.Bind("BtnClose", {this, [this] { Hide(); }});
    _art.Bind("BtnConfirm", {this, [this] { ShowBattlePass(); }});
    if (auto* pass = Pass()) _timer.Update(*_timerText, pass->IsTimerAvailable(), pass->EventTimer());
  }
  void OnEnable() override { EventManager::Subscribe(this, &BattlePassStartPopup::OnTimer); }
  void OnDisable() override { EventManager::Unsubscribe(this, &BattlePassStartPopup::OnTimer); }
  void OnTimer(const BattlePass_TimerChange& e) { _timer.Update(*_timerText, e.IsAvailable, e.Timer); }
  void ShowBattlePass() {
    Hide();
    UIViewController::ShowView(ViewDB::CookBattlePass);
  }

  Ref<Text> _timerText;
  PassArt _art;
  // As on the pass's button, so that the two never read differently.
  EventTimerLabel _timer{&EventTimerLabel::AsOnItsButton};
};
REGISTER_COMPONENT(BattlePassStartPopup);

/// The pass is over: what was reached and left has been granted, and closing shows it.
class BattlePassEndPopup final : public BasePopup {
 public:
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    _rewards.clear();
    if (!arguments.empty()) {
      if (const auto* rewards = std::any_cast<std::vector<RewardInfo>>(&arguments[0])) _rewards = *rewards;
    }
  }
  void OnStartHide() override {
    BasePopup::OnStartHide();
    if (!_rewards.empty()) UIViewController::ShowView(ViewDB::CookReward, ComponentsOf(std::exchange(_rewards, {})));
  }

 private:
  std::vector<RewardInfo> _rewards;
};
REGISTER_COMPONENT(BattlePassEndPopup);

/// The rules; the template says them.
class BattlePassTipsPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Holder_Content", _art.Holder);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    Setup().Forget();
  }

 private:
  Task<> Setup() {
    _art.Clear();
    _art.Place(co_await FetchArt("BattlePassTipsWindow"));
  }

  PassArt _art;
};
REGISTER_COMPONENT(BattlePassTipsPopup);

/// One of the golden row's special rewards on the ticket's offer: a content pack by name, or "frame" for the pass's
/// own keepsake avatar. `Have` marks one the player owns already.
class BPSpecialReward final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Name", _name).Required();
    f("Have", _have);
  }
  /// Whether the player owns it.
  bool SetSpecialReward() {
    if (_name == "frame") {
      const auto& avatars = Controller_Avatars::Instance();
      auto* pass = Pass();
      return avatars && pass && avatars->IsOpen(AvatarId{pass->CurrentDecorations(), 0, false});
    }
    const auto& content = Controller_Custom_Content::Instance();
    const bool owned = content && content->IsPackOwned(_name);
    if (_have) _have->SetActive(owned);
    return owned;
  }

 private:
  std::string _name;
  Ref<SceneObject> _have;
};
REGISTER_COMPONENT(BPSpecialReward);

/// The golden ticket: its price, the premium row's best rewards, and its special ones.
class BattlePassBuyPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Price", _price).Required();
    f("Buy", _buy).Required();
    f("NoPurchase", _noPurchase).Required();
    f("Purchased", _purchased).Required();
    f("Rewards", _rewards);
    f("SpecialRewards", _special);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_shop);
    _indicator = container.TryResolve<IIndicator>();
    _buy->OnClick.Add(this, &BattlePassBuyPopup::OnClickBuy);
    EventManager::Subscribe(this, &BattlePassBuyPopup::OnPurchaseSuccess);
    EventManager::Subscribe(this, &BattlePassBuyPopup::OnPurchaseFail);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    UpdateView();
  }

 private:
  void OnDestroy() override {
    EventManager::Unsubscribe(this, &BattlePassBuyPopup::OnPurchaseSuccess);
    EventManager::Unsubscribe(this, &BattlePassBuyPopup::OnPurchaseFail);
  }
  static const PurchasesConfig::PurchaseInfo* Ticket() {
    const auto& purchases = Controller_Purchases::Instance();
    return purchases ? purchases->GetPurchaseByName(Controller_Battle_Pass::PurchaseName, true) : nullptr;
  }

  void UpdateView() {
    const auto* ticket = Ticket();
    const CookStoreProduct product =
        ticket ? Controller_Purchases::Instance()->GetProductById(ticket->ProductId) : CookStoreProduct();
    _price->SetText(product.ProductId.IsValid() && !product.PriceText.empty()
                        ? product.PriceText
                        : AppUtils::TermFormat("Cook/Common/Window_Notice/MessageTypes/purchase_unavailable"));
    // The offer gives way once the ticket or any of its special rewards is the player's: nothing is sold twice.
    bool owned = Pass() && Pass()->IsPremiumActive();
    for (const Ref<BPSpecialReward>& special : _special) owned = special->SetSpecialReward() || owned;
    _noPurchase->SetActive(!owned);
    _purchased->SetActive(owned);
    // The premium row's last rewards, as a foretaste.
    auto* pass = Pass();
    const int count = pass ? pass->GetTotalRewardPointsCount() : 0;
    for (size_t i = 0; i < _rewards.size(); ++i) {
      const int index = count - 1 - static_cast<int>(i) * 4;
      const auto reward =
          index >= 0 ? Controller_Battle_Pass::GetRewardByIndex(pass->GetAllEventRewardPointInfos(), index, true)
                     : std::nullopt;
      if (reward) {
        BattlePassRow::ShowReward(*_rewards[i], *reward);
      } else {
        _rewards[i]->Hide();
      }
    }
  }

  void OnClickBuy() {
    if (Pass() && Pass()->IsPremiumActive()) return;
    LobbyClicks::PlaySound();
    // Held until the store answers; a purchase that never started has no answer to wait for.
    _busy.emplace(_indicator);
    if (!_shop->Buy(Controller_Battle_Pass::PurchaseName)) _busy.reset();
  }
  // Whatever was bought, the offer may have changed under it.
  void OnPurchaseSuccess(const Purchase_Success&) {
    // Only this popup's own hold is let go: another screen's purchase is not one to count down.
    _busy.reset();
    if (IsShown()) HideForce();
    // The kitchen shop sells the ticket too; made if need be, so it never offers it again.
    if (const Ref<UIView> shop = UIViewController::GetView<UIView>(ViewDB::CookShop, false))
      shop->GetObject().Call("RefreshView");
  }
  // The store's own sheet tells of a failure; the offer stays as it was.
  void OnPurchaseFail(const Purchase_Fail&) { _busy.reset(); }

  Ref<Text> _price;
  Ref<Button> _buy;
  Ref<SceneObject> _noPurchase, _purchased;
  std::vector<Ref<PropItem>> _rewards;
  std::vector<Ref<BPSpecialReward>> _special;
  Ref<CookShopController> _shop;
  Ref<IIndicator> _indicator;
  std::optional<ScopeLockIndicator> _busy;
};
REGISTER_COMPONENT(BattlePassBuyPopup);

namespace {

bool IsPassLive() { return Pass() && Pass()->IsEventActive(); }

std::optional<DateTime> PassEndsAt() {
  return IsPassLive() ? std::optional(Pass()->GetCurrentEventEndTime()) : std::nullopt;
}

int PassBadge() { return IsPassLive() && !Pass()->GetUncollectedRewards().empty() ? 1 : 0; }

void OpenPass() {
  LobbyClicks::PlaySound();
  if (!IsPassLive()) return;
  UIViewController::ShowView(Pass()->IsStartWindowShown() ? ViewDB::CookBattlePass : ViewDB::BattlePassStart);
}

const EventColumnEntry PassEntry{
    "BattlePass", {.IsLive = &IsPassLive, .EndsAt = &PassEndsAt, .Badge = &PassBadge, .Open = &OpenPass}};

}  // namespace
