// A seasonal event's shop, "LobbyEventShop": its offers for the event's points in rows of three, the purchase of a
// decoration with its placing on the map ("LobbyEventChangeObject"), and the shop's button in the event column.

#include <algorithm>
#include <any>

#include "base/format.h"
#include "base/frame_time.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/popups/view_list.h"
#include "lobby/data/game_data.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/views/base_popup.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "utils/lobby/bubbleup_notice_view.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"

namespace {

using ShopRow = GameData::LobbyEventShopData;

constexpr const char* ShopView = "LobbyEventShop";
constexpr const char* DecorationView = "LobbyEventChangeObject";

std::string FirstText(const ViewArguments& arguments) {
  if (arguments.empty()) return {};
  if (const auto* text = std::any_cast<std::string>(&arguments[0])) return *text;
  return {};
}

void ShowIf(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

Sprite PointSprite(std::string_view eventKey) {
  const auto* row = LobbyEventController::GetRow(eventKey);
  return row ? Sprite::Find("seasonal/point_" + row->ItemCategoryName) : Sprite();
}

Sprite OfferSprite(const ShopRow& row) {
  if (const auto* decoration = row.LobbyObject.Get()) return Sprite::Find("lobby_decor/" + decoration->IconKey);
  return row.ItemKey.empty() ? Sprite() : ShopDataUtils::TryGetSprite(row.ItemKey[0], row.ItemCount[0]);
}

std::string OfferName(const ShopRow& row) {
  if (const auto* decoration = row.LobbyObject.Get()) return AppUtils::TermFormat(decoration->NameKey);
  if (row.ItemKey.empty()) return {};
  const std::string& key = row.ItemKey[0];
  // Currencies have a name of the shop's own; a board item is named as everywhere.
  for (const char* currency : {"Coin", "Diamond", "Energy", "huoli_wuqiong"}) {
    if (key == currency) return AppUtils::TermFormat(std::string("LobbyEventShop_Name_") + currency);
  }
  return AppUtils::TermFormat("ItemName_" + key);
}

void SaveEverywhere() {
  if (const auto& user = UserData::Instance()) UserProfileSaveController::Save(*user, true);
  if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->RequestAsync();
}

}  // namespace

/// One offer: its picture, name, count and price, a mark once sold out or while locked.
class LobbyEventShopItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Picture", _picture).Required();
    f("Name", _name).Required();
    f("Count", _count).Required();
    f("Cost", _cost).Required();
    f("PointIcon", _pointIcon);
    f("Price", _price).Required();
    f("Purchased", _purchased).Required();
    f("Locked", _locked);
    f("BuyButton", _buyButton).Required();
  }

  void SetData(const std::string& eventKey, const ShopRow& row, std::function<void(const std::string&)> buy) {
    _eventKey = eventKey;
    _shopKey = row.Key;
    _buy = std::move(buy);
    const auto events = LobbyEventController::Instance();
    _picture->SetSprite(OfferSprite(row));
    _name->SetText(OfferName(row));
    const int count = row.ItemCount.empty() ? 0 : row.ItemCount[0];
    _count->GetObject().SetActive(count > 1);
    _count->SetText(Format("x{0}", count));
    _cost->SetText(std::to_string(row.Cost));
    if (_pointIcon) _pointIcon->SetSprite(PointSprite(eventKey));
    const bool soldOut = events && !events->IsShopItemPurchasable(eventKey, row.Key);
    const bool locked = events && events->IsShopItemLocked(eventKey, row.Key);
    _purchased->SetActive(soldOut && !locked);
    _price->SetActive(!soldOut && !locked);
    ShowIf(_locked, locked);
  }

 private:
  void OnEnable() override {
    _buyButton->OnClick.Clear();
    _buyButton->OnClick.Add(this, &LobbyEventShopItemView::OnBuy);
  }

  void OnBuy() {
    LobbyClicks::PlaySound();
    const auto events = LobbyEventController::Instance();
    const auto* row = GameData::Find<ShopRow>(_shopKey);
    if (!events || !row) return;
    if (events->IsShopItemLocked(_eventKey, _shopKey)) {
      const auto& user = UserData::Instance();
      const bool questsMissing = user && std::ranges::any_of(row->NeedCompleteQuest, [&user](int id) {
                                   return !user->Quest->Completed.Contains(id);
                                 });
      const char* term = !questsMissing         ? "LobbyObjectShop_NeedToPurchaseItems"
                         : row->ItemKey.empty() ? "LobbyObjectShop_NeedToCompleteQuests"
                                                : "LobbyObjectShop_NeedToCompleteQuestsItems";
      BubbleupNoticeView::Toast(AppUtils::TermFormat(term));
      return;
    }
    if (_buy) _buy(_shopKey);
  }

  Ref<Image> _picture, _pointIcon;
  Ref<Text> _name, _count, _cost;
  Ref<SceneObject> _price, _purchased, _locked;
  Ref<Button> _buyButton;
  std::string _eventKey, _shopKey;
  std::function<void(const std::string&)> _buy;
};
REGISTER_COMPONENT(LobbyEventShopItemView);

/// The shop of one run, opened with its key: offers that can still be bought first, then those unlocked, then by
/// their index. The list is drawn again on every show, after every purchase and at midnight.
class LobbyEventShopPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Cells", _cells).Required();
    f("Points", _points).Required();
    f("PointIcon", _pointIcon);
    f("Timer", _timer);
    f("Title", _title);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    if (const std::string key = FirstText(arguments); !key.empty()) _eventKey = LobbyEventController::KeyOf(key);
    BasePopup::Show(instant, arguments);
    Refresh();
  }

  const std::string& EventKey() const { return _eventKey; }

  /// The offers of the run as the list shows them.
  static std::vector<const ShopRow*> Offers(const std::string& eventKey) {
    const auto events = LobbyEventController::Instance();
    std::vector<const ShopRow*> rows;
    if (!events) return rows;
    const DateTime now = AppUtils::GetGameTime();
    for (const ShopRow* row : LobbyEventController::GetShopList()) {
      if (row->LobbyEvent == eventKey && row->GroupKey.empty() && row->Index >= 0 && row->GetStartDate() <= now &&
          now <= row->GetEndDate()) {
        rows.push_back(row);
      }
    }
    std::ranges::stable_sort(rows, {}, &ShopRow::Index);
    std::ranges::stable_sort(rows, {},
                             [&](const ShopRow* row) { return events->IsShopItemLocked(eventKey, row->Key); });
    std::ranges::stable_sort(rows, {},
                             [&](const ShopRow* row) { return !events->IsShopItemPurchasable(eventKey, row->Key); });
    return rows;
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    // The autumn and winter shops are remembered as met, which their end popups ask.
    if (const auto kind = LobbyEventController::KindOf(_eventKey); _user && kind) {
      if (*kind == LobbyEvent::Halloween_0) _user->FirstViewTime.Set("HalloweenShop", AppUtils::GetGameTime());
      if (*kind == LobbyEvent::Christmas_0) _user->FirstViewTime.Set("ChristmasShop", AppUtils::GetGameTime());
    }
    _dayWatch = TimeUtil::IntervalDay().Subscribe(this, [this] { Refresh(); });
    if (_user && !_eventKey.empty()) {
      _pointWatch = _user->LobbyEventLocal->GetEventPoint(_eventKey).Subscribe(
          this, [this](int points) { _points->SetText(std::to_string(points)); });
    }
  }
  void OnStartHide() override {
    BasePopup::OnStartHide();
    _dayWatch.Dispose();
    _pointWatch.Dispose();
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_user);
  }

  void OnUpdate() override {
    if (!IsShown() || (_untilTick -= FrameTime::Delta()) > 0) return;
    _untilTick = 1;
    const auto events = LobbyEventController::Instance();
    if (!events) return;
    const TimeSpan left = events->GetRemainTime(_eventKey);
    if (_timer) _timer->SetText(TimeUtil::ToDayTimeString(left));
    // A shop that has closed while open closes with it.
    if (left <= TimeSpan() && !events->CanUseEventPoint(_eventKey)) Hide();
  }

  void Refresh() {
    const auto events = LobbyEventController::Instance();
    const auto* row = LobbyEventController::GetRow(_eventKey);
    if (!events || !row) return;
    if (_title) _title->SetText(AppUtils::TermFormat("LobbyEventShop_Title_" + row->PassKey()));
    if (_pointIcon) _pointIcon->SetSprite(PointSprite(_eventKey));
    _points->SetText(std::to_string(events->GetEventPoint(_eventKey)));
    const auto offers = Offers(_eventKey);
    _cellViews.Original = _cells;
    const auto shown = _cellViews.Show(offers.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      shown[i]->GetObject().SetName(Format("Offer{0}", i + 1));
      shown[i]->SetData(_eventKey, *offers[i], [this](const std::string& key) { Buy(key); });
    }
    _untilTick = 0;
  }

  void Buy(const std::string& shopKey) {
    const auto events = LobbyEventController::Instance();
    const auto* row = GameData::Find<ShopRow>(shopKey);
    if (!events || !row) return;
    switch (events->TryPurchase(shopKey)) {
      case LobbyEventController::ShopResult::Bought:
        if (const auto effects = GetEffectController::Instance()) {
          effects->Get(OfferSprite(*row), GetTransform().Position());
        }
        SaveEverywhere();
        Refresh();
        break;
      case LobbyEventController::ShopResult::NeedMorePoints:
        BubbleupNoticeView::Toast(
            AppUtils::TermFormat("LobbyObjectShop_NeedMoreCurrencies", events->GetCurrencyName(_eventKey)));
        break;
      case LobbyEventController::ShopResult::Decoration:
        Hide();
        UIViewController::ShowView(DecorationView, shopKey);
        break;
      case LobbyEventController::ShopResult::SoldOut: break;
    }
  }

  Ref<LobbyEventShopItemView> _cells;
  Ref<Text> _points, _timer, _title;
  Ref<Image> _pointIcon;
  ViewList<LobbyEventShopItemView> _cellViews;
  std::shared_ptr<UserData> _user;
  std::string _eventKey;
  float _untilTick = 0;
  Disposable _dayWatch, _pointWatch;
};
REGISTER_COMPONENT(LobbyEventShopPopup);

/// Buys a decoration of an event's shop for its points and places it on its spot; cancelling goes back to the shop.
class LobbyEventChangeObjectPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Picture", _picture).Required();
    f("Name", _name).Required();
    f("Cost", _cost).Required();
    f("PointIcon", _pointIcon);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Buy", &LobbyEventChangeObjectPopup::OnPurchaseButtonClicked);
    op("Cancel", &LobbyEventChangeObjectPopup::OnCancelButtonClicked);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    if (const std::string key = FirstText(arguments); !key.empty()) _shopKey = key;
    BasePopup::Show(instant, arguments);
    const auto* row = GameData::Find<ShopRow>(_shopKey);
    if (!row) return;
    _picture->SetSprite(OfferSprite(*row));
    _name->SetText(OfferName(*row));
    _cost->SetText(std::to_string(row->Cost));
    if (_pointIcon) _pointIcon->SetSprite(PointSprite(row->LobbyEvent));
  }

 private:
  void OnPurchaseButtonClicked() {
    LobbyClicks::PlaySound();
    const auto events = LobbyEventController::Instance();
    const auto* row = GameData::Find<ShopRow>(_shopKey);
    if (!events || !row) return;
    if (!events->BuyDecoration(_shopKey)) {
      BubbleupNoticeView::Toast(
          AppUtils::TermFormat("LobbyObjectShop_NeedMoreCurrencies", events->GetCurrencyName(row->LobbyEvent)));
      return;
    }
    SaveEverywhere();
    UIViewController::Instance()->HideAll();
    if (const auto objects = LobbyObjectController::Instance()) {
      objects->TrySetLobbyObject(row->LobbyObject.Get(), {}, {}).Forget();
    }
  }

  void OnCancelButtonClicked() {
    LobbyClicks::PlaySound();
    const auto* row = GameData::Find<ShopRow>(_shopKey);
    Hide();
    if (row) UIViewController::ShowView(ShopView, row->LobbyEvent);
  }

  Ref<Image> _picture, _pointIcon;
  Ref<Text> _name, _cost;
  std::string _shopKey;
};
REGISTER_COMPONENT(LobbyEventChangeObjectPopup);

/// The points of the running event beside its shop's button in the event column.
class LobbyEventShopButtonPoints final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Points", _points).Required();
    f("Icon", _icon);
  }

 private:
  void OnUpdate() override {
    const std::string key = ShopKey();
    const auto events = LobbyEventController::Instance();
    const std::string text = events && !key.empty() ? std::to_string(events->GetEventPoint(key)) : std::string();
    if (_points->GetText() != text) _points->SetText(text);
    if (_icon && key != _shownKey) _icon->SetSprite(PointSprite(key));
    _shownKey = key;
  }

 public:
  /// The point event whose shop is open; a pass event keeps its points for its steps.
  static std::string ShopKey() {
    const auto events = LobbyEventController::Instance();
    if (!events) return {};
    for (const auto& row : GameData::All<GameData::LobbyEventData>()) {
      if (row.EventType == static_cast<int>(LobbyEventType::EventPoint) && events->CanUseEventPoint(row.Key)) {
        return row.Key;
      }
    }
    return {};
  }

 private:
  Ref<Text> _points;
  Ref<Image> _icon;
  std::string _shownKey;
};
REGISTER_COMPONENT(LobbyEventShopButtonPoints);

namespace {

bool IsShopLive() { return !LobbyEventShopButtonPoints::ShopKey().empty(); }

std::optional<DateTime> ShopEndsAt() {
  const auto events = LobbyEventController::Instance();
  const std::string key = LobbyEventShopButtonPoints::ShopKey();
  if (!events || key.empty()) return std::nullopt;
  return events->GetEventEndTime(key);
}

void OpenShop() {
  const std::string key = LobbyEventShopButtonPoints::ShopKey();
  if (key.empty()) return;
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ShopView, key);
}

const EventColumnEntry ShopEntry{"LobbyEventShop", {.IsLive = &IsShopLive, .EndsAt = &ShopEndsAt, .Open = &OpenShop}};

}  // namespace
