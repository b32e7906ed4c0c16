// A seasonal event's shop, "LobbyEventShop": its offers for the event's points in rows of three, the purchase of a
// decoration with its placing on the map ("LobbyEventChangeObject"), and the shop's button in the event column.

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "boot/profile/user_data.h"
#include "economy/game_data.h"
#include "engine/content/resources.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "framework/log/debug.h"
#include "lobby/board/popups/view_list.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/views/lobby_event_shop_list.h"
#include "lobby/features/seasonal/views/lobby_event_shop_pack_popup.h"
#include "lobby/features/seasonal/views/remain_text.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/map_story.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/text_writer.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/widgets/scroll_to_row.h"
#include "lobby/ui/widgets/simple_scroll_rect.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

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
  return LobbyEventShopPackPopup::ItemName(row.ItemKey[0]);
}

/// The names of the offers that must be bought before this one and are not yet, joined for a sentence.
std::string MissingOfferNames(std::string_view shopKey) {
  const auto* row = GameData::Find<ShopRow>(shopKey);
  const auto& user = UserData::Instance();
  if (!row || !user) return {};
  const auto data = user->LobbyEventLocal->GetLobbyEventData(row->LobbyEvent);
  std::string names;
  for (const std::string& key : row->NeedPurchaseItems) {
    const auto* needed = GameData::Find<ShopRow>(key);
    if (!needed || (data && data->IsPurchased(key))) continue;
    names += (names.empty() ? "" : ", ") + OfferName(*needed);
  }
  return names;
}

}  // namespace

/// One offer: its picture, name, count and price, a mark once sold out or while locked. A tap on a locked offer
/// says what it waits for.
class LobbyEventShopItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("BG", _bg);
    f("Picture", _picture).Required();
    f("Name", _name).Required();
    f("Count", _count).Required();
    f("Cost", _cost).Required();
    f("PointIcon", _pointIcon);
    f("Price", _price).Required();
    f("Purchased", _purchased).Required();
    f("Locked", _locked);
    f("BuyButton", _buyButton).Required();
    f("LockedButton", _lockedButton);
  }

  /// An offer, or none for an empty place of a row.
  void SetView(const std::string& eventKey, const ShopRow* row) {
    if (row) return SetData(eventKey, *row);
    SetDummy();
  }

  void SetData(const std::string& eventKey, const ShopRow& row) {
    _eventKey = eventKey;
    _shopKey = row.Key;
    if (_bg) _bg->SetEnabled(true);
    for (const auto& shown : {&_picture->GetObject(), &_name->GetObject(), &_cost->GetObject()}) shown->SetActive(true);
    const auto events = LobbyEventController::Instance();
    _picture->SetSprite(OfferSprite(row));
    _name->SetText(OfferName(row));
    const int count = row.ItemCount.empty() ? 0 : row.ItemCount[0];
    _count->GetObject().SetActive(count > 0);
    // Endless energy is counted in minutes: its count says so, as its reward cells do.
    const bool minutes = !row.ItemKey.empty() && row.ItemKey[0] == CurrenciesData::huoli_wuqiong;
    _count->SetText(minutes ? TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(count)) : std::to_string(count));
    if (_pointIcon) _pointIcon->SetSprite(PointSprite(eventKey));
    const bool soldOut = events && !events->IsShopItemPurchasable(eventKey, row.Key);
    const bool locked = events && events->IsShopItemLocked(eventKey, row.Key);
    const bool free = events && events->IsFreeTutorialShopItem(row.Key);
    _cost->SetText(free ? AppUtils::TermFormat("Text_Free") : std::to_string(row.Cost));
    if (free && !soldOut && !locked) GuideHandClick::Spawn(&_buyButton->GetTransform(), ShopView);
    _purchased->SetActive(soldOut && !locked);
    _price->SetActive(!soldOut && !locked);
    ShowIf(_locked, locked);
  }

  /// An empty place of the last row: no card, nothing written.
  void SetDummy() {
    _shopKey.clear();
    if (_bg) _bg->SetEnabled(false);
    for (const auto& hidden :
         {&_picture->GetObject(), &_name->GetObject(), &_count->GetObject(), &_cost->GetObject()}) {
      hidden->SetActive(false);
    }
    for (const auto& hidden : {_price, _purchased, _locked}) ShowIf(hidden, false);
  }

  /// When a daily offer comes back: the midnight after its last reset. Any other never does.
  DateTime GetResetTime() const {
    const auto* row = GameData::Find<ShopRow>(_shopKey);
    const auto& user = UserData::Instance();
    if (!row || row->ResetType != 1 || !user) return DateTime::MaxValue();
    const auto data = user->LobbyEventLocal->TryAddLobbyEventData(row->LobbyEvent);
    return data->GetLatestResetTime(_shopKey).Date().AddDays(1);
  }

  const std::string& ShopKey() const { return _shopKey; }

 private:
  void OnEnable() override {
    for (const auto& button : {_buyButton, _lockedButton}) {
      if (!button) continue;
      button->OnClick.Clear();
      button->OnClick.Add(this, &LobbyEventShopItemView::OnTryPurchaseButtonClicked);
    }
  }

  void OnTryPurchaseButtonClicked() {
    LobbyClicks::PlaySound();
    if (const std::string term = LobbyEventShopLockedTerm(_shopKey); !term.empty()) {
      // Waiting on other offers, it names them, so that the player knows which to buy.
      BubbleupNoticeView::Toast(AppUtils::TermFormat(term, MissingOfferNames(_shopKey)));
      return;
    }
    GuideHandClick::Despawn();
    HandToShop(_shopKey, _picture);
  }
  /// Every event's offers are bought through the one shop popup, which serves them all.
  static void HandToShop(const std::string& shopKey, const Ref<Image>& picture);

  Ref<Image> _bg, _picture, _pointIcon;
  Ref<Text> _name, _count, _cost;
  Ref<SceneObject> _price, _purchased, _locked;
  Ref<Button> _buyButton, _lockedButton;
  std::string _eventKey, _shopKey;
};
REGISTER_COMPONENT(LobbyEventShopItemView);

/// A row of the shop's list: up to three offers, filled up with empty places. Its cells come from the lobby's pool,
/// by the template of its event, and a cell that keeps its offer is kept.
class LobbyEventShopRowItemView final : public Component {
 public:
  static constexpr size_t RowCount = 3;
  using Row = std::array<const ShopRow*, RowCount>;

  void Describe(Fields& f) override { f("_lobbyEvent", _lobbyEvent); }

  void SetView(const std::string& eventKey, const Row& row) {
    _eventKey = eventKey;
    if (const auto kind = LobbyEventController::KindOf(eventKey)) _lobbyEvent = *kind;
    _datas = row;
    DespawnItems();
    SpawnItems();
  }
  void RefreshCellView() { SetView(_eventKey, _datas); }

  /// The cell template of the row's event.
  std::string GetPrefab() const {
    switch (_lobbyEvent) {
      case LobbyEvent::Halloween_0: return "HalloweenShopItemView";
      case LobbyEvent::Christmas_0: return "UIItemChristmasShop";
      case LobbyEvent::Summer_0: return "UIItemSummerShop";
      // The anniversary has a shop of its own here.
      case LobbyEvent::Anniversary1st: return "UIItemAnniversaryShop";
      default: Debug::LogError("Error setting prefab!"); return "HalloweenShopItemView";
    }
  }

  /// The cells in row order, offers before empty places.
  std::vector<Ref<LobbyEventShopItemView>> Cells() const {
    std::vector<Ref<LobbyEventShopItemView>> cells;
    for (int i = 0; i < GetTransform().ChildCount(); ++i) {
      const auto child = GetTransform().GetChild(i);
      if (const auto cell = child ? child->GetComponent<LobbyEventShopItemView>() : nullptr; cell) {
        if (cell->GetObject().IsActiveSelf()) cells.push_back(cell);
      }
    }
    return cells;
  }

 private:
  void DespawnItems() {
    for (auto it = _shopItems.begin(); it != _shopItems.end();) {
      const bool kept = std::ranges::any_of(_datas, [&](const ShopRow* row) { return row && row->Key == it->first; });
      if (kept) {
        ++it;
        continue;
      }
      Release(it->second);
      it = _shopItems.erase(it);
    }
    for (int i = GetTransform().ChildCount() - 1; i >= 0; --i) {
      const auto child = GetTransform().GetChild(i);
      const auto cell = child ? child->GetComponent<LobbyEventShopItemView>() : nullptr;
      if (!cell || !std::ranges::any_of(_shopItems, [&](const auto& entry) { return entry.second == cell; })) {
        Release(cell);
      }
    }
  }
  void SpawnItems() {
    for (const ShopRow* row : _datas) {
      Ref<LobbyEventShopItemView> cell;
      if (row && _shopItems.contains(row->Key)) {
        cell = _shopItems[row->Key];
      } else {
        cell = SpawnItem();
        if (cell && row) _shopItems[row->Key] = cell;
      }
      if (!cell) continue;
      cell->SetView(_eventKey, row);
      cell->GetObject().SetActive(true);
    }
    for (auto row = _datas.rbegin(); row != _datas.rend(); ++row) {
      if (*row && _shopItems.contains((*row)->Key)) _shopItems[(*row)->Key]->GetTransform().SetAsFirstSibling();
    }
  }
  Ref<LobbyEventShopItemView> SpawnItem() {
    const Ref<Transform> parent(&GetTransform());
    if (const auto pools = UIPoolsManager::Instance()) {
      return pools->Spawn<LobbyEventShopItemView>(GetPrefab(), true, parent);
    }
    // Without the lobby's pool, as in a popup shown alone, the cell is made here.
    const auto original = Resources::Load<LobbyEventShopItemView>("SceneGame/GamePools/" + GetPrefab());
    return original ? Instantiate(original, parent) : nullptr;
  }
  static void Release(const Ref<LobbyEventShopItemView>& cell) {
    if (!cell) return;
    const auto pools = UIPoolsManager::Instance();
    if (pools && pools->IsSpawned(Ref<Transform>(&cell->GetTransform()))) {
      pools->Despawn(Ref<Transform>(&cell->GetTransform()));
    } else {
      cell->GetObject().Destroy();
    }
  }

  LobbyEvent _lobbyEvent = LobbyEvent::Halloween_0;
  std::string _eventKey;
  Row _datas{};
  std::map<std::string, Ref<LobbyEventShopItemView>, std::less<>> _shopItems;
};
REGISTER_COMPONENT(LobbyEventShopRowItemView);

/// The shop of one run, opened with its key and, from a calendar, a group of its offers. The list is drawn again on
/// every show, after every purchase and at midnight, and comes back to the offer last chosen.
class LobbyEventShopPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Rows", _rows).Required();
    f("Scroll", _scroll);
    f("Points", _points).Required();
    f("PointIcon", _pointIcon);
    f("Timer", _timer);
    f("Title", _title);
    f("Descriptions", _descriptions);
    f("Tutorial", _tutorial);
    f("TutorialText", _tutorialText);
    f("Packages", _packages);
    f("PackageCarousel", _packageCarousel);
  }

  /// Arguments: the event's key, then its group's key (a fresh opening), or `false` to come back as it was left.
  void Show(bool instant, const ViewArguments& arguments) override {
    if (const std::string key = FirstText(arguments); !key.empty()) _eventKey = LobbyEventController::KeyOf(key);
    const auto* keepState = arguments.size() > 1 ? std::any_cast<bool>(&arguments[1]) : nullptr;
    if (!keepState || *keepState) {
      _beforeShopKey.clear();
      const auto* group = arguments.size() > 1 ? std::any_cast<std::string>(&arguments[1]) : nullptr;
      _groupKey = group ? *group : std::string();
    }
    BasePopup::Show(instant, arguments);
    Refresh(_beforeShopKey);
  }

  const std::string& EventKey() const { return _eventKey; }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    // Also when it comes back from a package's popup, where a step may have been bought.
    RefreshPackages();
    // The autumn and winter shops are remembered as met, which their end popups ask.
    if (const auto kind = LobbyEventController::KindOf(_eventKey); _user && kind) {
      if (*kind == LobbyEvent::Halloween_0) _user->FirstViewTime.Set("HalloweenShop", AppUtils::GetGameTime());
      if (*kind == LobbyEvent::Christmas_0) _user->FirstViewTime.Set("ChristmasShop", AppUtils::GetGameTime());
    }
    _dayWatch = TimeUtil::IntervalDay().Subscribe(this, [this] { Refresh({}); });
    if (_user && !_eventKey.empty()) {
      _pointWatch = _user->LobbyEventLocal->GetEventPoint(_eventKey).Subscribe(
          this, [this](int points) { _points->SetText(std::to_string(points)); });
    }
  }
  void OnStartHide() override {
    BasePopup::OnStartHide();
    GuideHandClick::Despawn();
    _dayWatch.Dispose();
    _pointWatch.Dispose();
  }

  /// The event's packages show beside its offers while they are on sale; a pack of steps shows the step for sale now.
  /// Every kind's shop is this view, and a triple pack is available all year once its quests are done, so a package
  /// shows only in its own event's shop.
  void RefreshPackages() {
    const auto kind = LobbyEventController::KindOf(_eventKey);
    int first = -1;
    for (int i = 0; i < static_cast<int>(_packages.size()); ++i) {
      const auto& package = _packages[i];
      const bool own = package->GetLobbyEvent() == LobbyEvent::Default || package->GetLobbyEvent() == kind;
      package->GetObject().SetActive(own && package->IsAvailable());
      package->SetView();
      if (first < 0 && package->IsActiveSelf()) first = i;
    }
    if (!_packageCarousel) return;
    // The carousel's pages are the packages, in the same order. It stays on the banner it showed unless that one
    // has gone; a shop with none of its own hides it, so that it never turns to another event's pack.
    _packageCarousel->SetActive(first >= 0);
    if (first < 0) return;
    _packageCarousel->AssignElements();
    const int current = _packageCarousel->CurrentIndex();
    const bool stays = current < static_cast<int>(_packages.size()) && _packages[current]->IsActiveSelf();
    _packageCarousel->SetView(stays ? current : first);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_user);
  }

  void OnUpdate() override {
    if (!_jumpTo.empty()) JumpToData();
    if (!IsShown() || (_untilTick -= FrameTime::Delta()) > 0) return;
    _untilTick = 1;
    const auto events = LobbyEventController::Instance();
    if (!events) return;
    const TimeSpan left = events->GetRemainTime(_eventKey);
    const float seconds = std::floor(static_cast<float>(left.TotalSeconds())) + 1;
    if (_timer) {
      _timer->SetText(left.TotalMinutes() < 1 ? AppUtils::GetDuration_Sec(seconds)
                                              : AppUtils::GetTwoDuration_Min(static_cast<float>(left.TotalMinutes())));
    }
    // A shop that has closed while open closes with it.
    if (seconds <= 1 && !events->CanUseEventPoint(_eventKey)) Hide();
  }

  void Refresh(const std::string& scrollTo) {
    const auto events = LobbyEventController::Instance();
    const auto* row = LobbyEventController::GetRow(_eventKey);
    if (!events || !row) return;
    SetTexts(*row);
    if (_pointIcon) _pointIcon->SetSprite(PointSprite(_eventKey));
    _points->SetText(std::to_string(events->GetEventPoint(_eventKey)));
    _offers = LobbyEventShopOffers(_eventKey, _groupKey);
    constexpr size_t rowCount = LobbyEventShopRowItemView::RowCount;
    _rowViews.Original = _rows;
    const auto rows = _rowViews.Show((_offers.size() + rowCount - 1) / rowCount);
    for (size_t i = 0; i < rows.size(); ++i) {
      LobbyEventShopRowItemView::Row row{};
      for (size_t j = 0; j < rowCount && i * rowCount + j < _offers.size(); ++j) row[j] = _offers[i * rowCount + j];
      rows[i]->GetObject().SetName(Format("LobbyEventShopItemView_{0}", i));
      rows[i]->SetView(_eventKey, row);
      const auto cells = rows[i]->Cells();
      for (size_t j = 0; j < cells.size(); ++j) {
        const size_t index = i * rowCount + j;
        cells[j]->GetObject().SetName(index < _offers.size() ? Format("Offer{0}", index + 1) : std::string("Empty"));
      }
    }
    SetTutorialView();
    _jumpTo = scrollTo;
    if (_scroll && scrollTo.empty()) _scroll->SetVerticalPosition(1);
    _untilTick = 0;
  }

  void SetTexts(const GameData::LobbyEventData& row) {
    if (_title) {
      _title->SetText(_groupKey.empty() ? AppUtils::TermFormat("LobbyEventShop_Title_" + row.PassKey())
                                        : AppUtils::TermFormat("Tooltip_DecorateTarget",
                                                               AppUtils::TermFormat("NameKey_" + _groupKey)));
    }
    if (_descriptions) {
      _descriptions->SetText(AppUtils::TermFormat(_groupKey.empty() ? std::string("LobbyEventShop_Words")
                                                                    : "popup_WinterShop_Desc_" + _groupKey));
    }
  }

  /// The one-line lesson, while the shop's free first offer waits.
  void SetTutorialView() {
    const auto events = LobbyEventController::Instance();
    const bool waiting = events && std::ranges::any_of(_offers, [&](const ShopRow* row) {
                           return events->IsFreeTutorialShopItem(row->Key) &&
                                  events->IsShopItemPurchasable(_eventKey, row->Key) &&
                                  !events->IsShopItemLocked(_eventKey, row->Key);
                         });
    ShowIf(_tutorial, waiting);
    // The lesson takes the place of the shop's words.
    if (_descriptions) _descriptions->GetObject().SetActive(!waiting);
    const auto* row = LobbyEventController::GetRow(_eventKey);
    if (waiting && _tutorialText && row) {
      _writer.StartWriter(_tutorialText, AppUtils::TermFormat("UILobbyEventShop_Tutorial0_" + row->PassKey()), 30);
    }
  }

  /// Puts the top of the offer's row at the top of the list, once the list has its size.
  void JumpToData() {
    if (!_scroll || _jumpTo.empty()) {
      _jumpTo.clear();
      return;
    }
    const float travel = _scroll->Travel(Axis::Vertical);
    const auto shown = _rowViews.Shown();
    const auto row = std::ranges::find_if(shown, [&](const auto& view) {
      return std::ranges::any_of(view->Cells(), [&](const auto& cell) { return cell->ShopKey() == _jumpTo; });
    });
    if (travel <= 0 || row == shown.end()) {
      if (row == shown.end()) _jumpTo.clear();
      return;
    }
    _jumpTo.clear();
    _scroll->SetVerticalPosition(ScrollPositionOfRowTop(*_scroll, (*row)->GetTransform()));
  }

 public:
  void TryPurchase(const std::string& shopKey, const Ref<Image>& picture) {
    const auto events = LobbyEventController::Instance();
    const auto* row = GameData::Find<ShopRow>(shopKey);
    if (!events || !row) return;
    switch (events->TryPurchase(shopKey)) {
      case LobbyEventController::ShopResult::Bought:
        if (const auto effects = GetEffectController::Instance()) {
          effects->Get(OfferSprite(*row), picture ? picture->GetTransform().Position() : GetTransform().Position());
        }
        LobbyEventController::SaveEverywhere();
        Refresh(shopKey);
        break;
      case LobbyEventController::ShopResult::NeedMorePoints:
        BubbleupNoticeView::Toast(
            AppUtils::TermFormat("LobbyObjectShop_NeedMoreCurrencies", events->GetCurrencyName(_eventKey)));
        break;
      case LobbyEventController::ShopResult::Decoration:
        _beforeShopKey = shopKey;
        Hide();
        UIViewController::ShowView(DecorationView, shopKey);
        break;
      case LobbyEventController::ShopResult::SoldOut: break;
    }
  }

 private:
  Ref<LobbyEventShopRowItemView> _rows;
  Ref<ScrollView> _scroll;
  Ref<Text> _points, _timer, _title, _descriptions, _tutorialText;
  Ref<Image> _pointIcon;
  Ref<SceneObject> _tutorial;
  ViewList<LobbyEventShopRowItemView> _rowViews;
  std::vector<const ShopRow*> _offers;
  std::vector<Ref<LobbyEventShopPackScrollItemView>> _packages;
  Ref<SimpleScrollRect> _packageCarousel;
  std::shared_ptr<UserData> _user;
  std::string _eventKey, _groupKey, _beforeShopKey, _jumpTo;
  TextWriter _writer;
  float _untilTick = 0;
  Disposable _dayWatch, _pointWatch;
};
REGISTER_COMPONENT(LobbyEventShopPopup);

void LobbyEventShopItemView::HandToShop(const std::string& shopKey, const Ref<Image>& picture) {
  if (const auto shop = UIViewController::GetView<LobbyEventShopPopup>(ShopView, false))
    shop->TryPurchase(shopKey, picture);
}

namespace {

// A bought decoration that the player kept is unveiled on its spot, and the set it completes with it; the word of
// its first placement, which the chooser tells at the confirm, is read before the look lands.
Task<> UnveilPlaced(const GameData::LobbyObjectData* object, std::string eventKey, std::string groupKey) {
  const auto changes = ChangeObjectController::Instance();
  const auto objects = LobbyObjectController::Instance();
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (!changes || !objects || !user || !object || !objects->IsCurrentSelected(object->Key)) co_return;
  const ChangeableObjData* saved = user->MapData->GetChangeable(object->MapArea, object->ChangeableIndex);
  if (!saved) co_return;
  const int image = saved->ImageIndex;
  co_await changes->ShowEffect(object, image);
  if (const std::optional<LobbyEvent> kind = LobbyEventController::KindOf(eventKey))
    co_await changes->ShowGroupEffect(*kind, groupKey);
  co_await Wait::Until([] { return !IsDialogueProgress(); }, SceneGame::CancellationToken());
  co_await changes->ShowEffectOff(object, image);
}

}  // namespace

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
    // The decoration stands on its spot while the player decides, and the map holds still under it.
    const auto changes = ChangeObjectController::Instance();
    if (const auto* decoration = row->LobbyObject.Get(); changes && decoration) {
      _previewing = changes->PreviewOnSpots({decoration->Key});
    }
    if (!_panLocked) {
      if (CameraController* camera = CameraController::Main()) camera->AllowPanAndZoom(PanLock, false);
      _panLocked = true;
    }
  }

 private:
  static constexpr const char* PanLock = "ChangeObject";

  void OnStartHide() override {
    BasePopup::OnStartHide();
    EndPreview();
    if (std::exchange(_panLocked, false)) {
      if (CameraController* camera = CameraController::Main()) camera->AllowPanAndZoom(PanLock, true);
    }
  }
  void EndPreview() {
    if (!std::exchange(_previewing, false)) return;
    if (const auto changes = ChangeObjectController::Instance()) changes->EndPreview();
  }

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
    LobbyEventController::SaveEverywhere();
    // The spot goes back to its own look first, so that placing it plays the change from there.
    EndPreview();
    UIViewController::Instance()->HideAll();
    if (const auto objects = LobbyObjectController::Instance()) {
      const GameData::LobbyObjectData* object = row->LobbyObject.Get();
      const Action<> unveil(this, [object, eventKey = row->LobbyEvent, groupKey = row->GroupKey] {
        UnveilPlaced(object, eventKey, groupKey).Forget();
      });
      objects->TrySetLobbyObject(object, unveil, {}).Forget();
    }
  }

  void OnCancelButtonClicked() {
    LobbyClicks::PlaySound();
    const auto* row = GameData::Find<ShopRow>(_shopKey);
    Hide();
    if (row) UIViewController::ShowView(ShopView, row->LobbyEvent, false);
  }

  Ref<Image> _picture, _pointIcon;
  Ref<Text> _name, _cost;
  std::string _shopKey;
  bool _previewing = false, _panLocked = false;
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

const EventColumnEntry ShopEntry{
    "LobbyEventShop",
    {.IsLive = &IsShopLive, .EndsAt = &ShopEndsAt, .TimerText = &LobbyEventRemainText, .Open = &OpenShop}};

}  // namespace
