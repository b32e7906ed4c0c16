#include "lobby/ui/hud/hud_counter.h"

#include "base/format.h"
#include "cooking/ui/rewards/item_holder.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/balance_events.h"
#include "framework/events/event_manager.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/regional/regional_popup.h"
#include "views/ui_view_controller.h"

void HudCounterText::Start(ReadOnlyReactiveProperty<int> value, Invalidate::TargetType target) {
  Show(value.Value());
  Follow(value, target);
}

void HudCounterText::Show(int value) {
  if (const Ref<Text> text = GetComponent<Text>()) text->SetText(ToText(value));
}

namespace {

using Target = Invalidate::TargetType;

/// The spoons. Those that a cooking reward's items still carry are held back, and show as each item lands.
class JewelText final : public HudCounterText {
 public:
  void Inject(Container& container) override {
    _jewel = container.Resolve<FundController>()->Jewel();
    Start(_jewel, Target::Jewel);
  }
  // Only while it shows: a bar that may be destroyed unseen would be left listening.
  void OnEnable() override {
    EventManager::Subscribe(this, &JewelText::OnBalanceChange);
    EventManager::Subscribe(this, &JewelText::OnItemLanded);
    // Items that landed while it was hidden.
    if (_holding) Show(_jewel.Value());
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &JewelText::OnBalanceChange);
    EventManager::Unsubscribe(this, &JewelText::OnItemLanded);
  }

 private:
  static int Waiting() { return Holder_Balance::GetTotalDecrease().Real; }
  void Show(int value) override {
    const int waiting = Waiting();
    _holding = waiting > 0;
    HudCounterText::Show(_shown = value - waiting);
  }
  // Items that come up take their spoons off at once; one that leaves gives them back only as it lands.
  void OnBalanceChange(const Balance_Change&) {
    if (const int held = _jewel.Value() - Waiting(); held < _shown) {
      _holding = true;
      HudCounterText::Show(_shown = held);
    }
  }
  void OnItemLanded(const UpdateUI_Balance&) { Show(_jewel.Value()); }

  ReadOnlyReactiveProperty<int> _jewel;
  int _shown = 0;
  bool _holding = false;
};

/// The lobby's coins.
class TextCurrency final : public HudCounterText {
 public:
  void Inject(Container& container) override { Start(container.Resolve<FundController>()->Gold(), Target::Currency); }
};

class StarText final : public HudCounterText {
 public:
  void DescribeOperations(Operations& op) override { op("ShowStarDescPopup", &StarText::ShowStarDescPopup); }
  void Inject(Container& container) override { Start(container.Resolve<FundController>()->Star(), Target::Star); }

 private:
  void ShowStarDescPopup() { UIViewController::ShowView(ViewDB::StarDesc); }
};

/// The cash of the city whose level list is open, else of the city the player cooks in.
class TextGold final : public Component {
 public:
  void Describe(Fields& f) override { f("Icon", _icon); }

  void Inject(Container&) override {
    Refresh();
    Invalidate::Receive1(Target::Gold).Subscribe(this, [this](const Invalidate& notice) {
      // A change to another city's cash, such as an event's map filling its own at start, must not take the bar over:
      // it read 0 for the whole session until the player's own cash changed.
      if (!notice.cityName.empty() && notice.cityName == ShownCity()) Show(notice.cityName);
    });
  }

  // Read again whenever the bar comes back: the kitchens' balances load after the lobby's counters are made.
  void OnEnable() override {
    EventManager::Subscribe<UpdateUI_Balance>(this, &TextGold::Refresh);
    EventManager::Subscribe<Balance_Change>(this, &TextGold::OnBalanceChange);
    Refresh();
  }
  // Only while it shows: a bar that may be destroyed unseen would be left listening.
  void OnDisable() override {
    EventManager::Unsubscribe<UpdateUI_Balance>(this, &TextGold::Refresh);
    EventManager::Unsubscribe<Balance_Change>(this, &TextGold::OnBalanceChange);
  }

 private:
  static std::string ShownCity() {
    const auto popup = UIViewController::CheckView<RegionalPopup>(ViewDB::Regional);
    if (popup && popup->IsShown() && !popup->CityName().empty()) return popup->CityName();
    return CookingStatus::CurrentCityName();
  }

  void Refresh() {
    if (const std::string city = ShownCity(); !city.empty()) Show(city);
  }

  /// Less what a cooking reward's coins still carry, which they bring as they land.
  static int Held(const std::string& city) { return Holder_Balance::GetCurrentBalance(city).Gold; }

  // Coins that come up take their amount off at once; one that leaves gives it back only as it lands.
  void OnBalanceChange() {
    if (const std::string city = ShownCity(); !city.empty() && Held(city) < _shown) Show(city);
  }

  void Show(const std::string& city) {
    const Ref<Text> text = GetComponent<Text>();
    if (!text) return;
    _shown = Held(city);
    text->SetText(ToText(_shown));
    if (!_icon) return;
    _city = city;
    // An earlier city's icon may be the later to arrive.
    CookingStatus::FetchMoneyIcon(city, {this, [this, city](const Sprite& icon) {
                                           if (city == _city) _icon->SetSprite(icon);
                                         }});
  }

  Ref<Image> _icon;
  std::string _city;
  int _shown = 0;
};

/// The frame of a `TextGold`, which shakes and blushes when coins are short.
class RectGold final : public Component {
 public:
  void Inject(Container&) override {
    _text = GetComponentInChildren<TextGold>(Inactive::Include)->GetComponent<Text>();
    _initColor = _text->GetColor();
    NotifyLack::Receive("Coins").Subscribe(this, &RectGold::OnLack);
  }

 private:
  void OnLack() {
    _shake.Kill(true);
    _shake = Tween::ShakePosition(this, Vector3(17, 0, 0), 0.5f, {.Vibrato = 20});
    const Color warning{0.7735849f, 0.3809455f, 0, 1};
    const TweenSequence blush(this);
    for (const Color& color : {warning, _initColor, warning, _initColor}) blush.Append(Tween::Tint(_text, color, 0.1f));
  }

  Ref<Text> _text;
  Color _initColor;
  Tween _shake;
};

/// The jewel counter's bar, which returns to its place when jewels are short.
class TopHudJewelBar final : public Component {
 public:
  void Inject(Container&) override {
    NotifyLack::Receive("Diamonds").Subscribe(this, [this, home = GetTransform().AnchoredPosition()] {
      GetTransform().SetAnchoredPosition(home);
    });
  }
};

}  // namespace

REGISTER_COMPONENT(JewelText);
REGISTER_COMPONENT(TextCurrency);
REGISTER_COMPONENT(StarText);
REGISTER_COMPONENT(TextGold);
REGISTER_COMPONENT(RectGold);
REGISTER_COMPONENT(TopHudJewelBar);
