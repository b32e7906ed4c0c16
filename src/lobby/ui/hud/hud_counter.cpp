#include "lobby/ui/hud/hud_counter.h"

#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/ui/cooking_status.h"
#include "views/ui_view_controller.h"

void HudCounterText::Start(ReadOnlyReactiveProperty<int> value, Invalidate::TargetType target) {
  Show(value.Value());
  Follow(value, target);
}

void HudCounterText::Show(int value) { GetComponent<Text>()->SetText(ToText(value)); }

namespace {

using Target = Invalidate::TargetType;

class JewelText final : public HudCounterText {
 public:
  void Inject(Container& container) override { Start(container.Resolve<FundController>()->Jewel(), Target::Jewel); }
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

/// The gold of whichever cooking city was announced last.
class TextGold final : public Component {
 public:
  void Describe(Fields& f) override { f("Icon", _icon); }

  void Inject(Container&) override {
    // The city the player cooks in now, at once: until a notice came, the template's 0 and coin read as a wrong count
    // of another currency.
    if (const std::string city = CookingStatus::CurrentCityName(); !city.empty()) Show(city);
    Invalidate::Receive1(Target::Gold).Subscribe(this, [this](const Invalidate& notice) {
      // A notice for everything names no city, and must not turn the amount to 0.
      if (!notice.cityName.empty()) Show(notice.cityName);
    });
  }

 private:
  void Show(const std::string& city) {
    GetComponent<Text>()->SetText(ToText(CookingStatus::Gold(city)));
    if (!_icon) return;
    _city = city;
    // An earlier city's icon may be the later to arrive.
    CookingStatus::FetchMoneyIcon(city, {this, [this, city](const Sprite& icon) {
                                           if (city == _city) _icon->SetSprite(icon);
                                         }});
  }

  Ref<Image> _icon;
  std::string _city;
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
