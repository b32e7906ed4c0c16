/*
 * Fills the region's upgrade grid and the details panel beside it, and carries out purchases.
 * `RegionalUpgrade::SetUp` starts upgrades for a region, waits for its pictures, fills the cards
 * and lets `JumpNeedItem` choose one. Each choice, by click or by jump, goes through
 * `_upgradeInfo` to `OnSelect`, which marks the card and fills `UpgradeDetails`. Prices and levels
 * are read for the current region of `Controller_Upgrades`, so upgrades must be started before the
 * panel is filled. An `Upgrade_Change` event refreshes both the cards and the panel.
 */
#include "lobby/ui/upgrade/regional_upgrade.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/map/upgrades/upgrade_purchase.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/ui/upgrade/regional_machine_info.h"
#include "lobby/ui/upgrade/store_item.h"
#include "lobby/ui/widgets/notification.h"
#include "utils/cooking/sound.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(UpgradeDetails);
REGISTER_COMPONENT(RegionalUpgrade);

namespace {

constexpr float ScrollSpeed = 1000;
/// The grid's padding and spacing between rows.
constexpr float RowGap = 20;

Controller_Upgrades& Upgrades() { return *Controller_Upgrades::Instance(); }
Controller_City& Cities() { return *Controller_City::Instance(); }

// The price of the step after the current level. `UpgradeDetails::SetUp` takes a zero price to
// mean that no step is left.
PriceInfo NextPrice(const std::string& name) {
  return Upgrades().GetUpgradePrice(Upgrades().CurUpgradesRegionId(), name);
}

/// Two machines take their values from records of other names.
std::string ValueSource(const std::string& name) {
  if (name == "RavonSauceMachine") return "RavonSauceRaw";
  if (name == "WokBoxMachine") return "FakeWorkMachine";
  return name;
}

// The two tests overlap: `TimePrice` passes both, so its time comes from the machine record and
// its price from the dish record, while `Time` passes only the first and `Price` only the second.
bool ReadsMachine(UpgradeTypes type) { return type != UpgradeTypes::Price; }
bool ReadsDish(UpgradeTypes type) {
  return type == UpgradeTypes::Price || type == UpgradeTypes::TimePricePortions || type == UpgradeTypes::TimePrice ||
         type == UpgradeTypes::PricePortions;
}

}  // namespace

// Half seconds are common in the tables, so a tenth is kept: 4.5 to 4 must not read "4" to "4".
std::string UpgradeSecondsText(TimeDelta time) {
  // With its unit, or "6 -> 5" leaves the player to guess what is counted.
  const float seconds = time.Sec();
  // Anything under a second reads "<1", so a very short time is not shown as a plain zero.
  return AppUtils::TermFormat("DurationInfo_Seconds", seconds < 1 ? std::string("<1") : ToText(seconds, "0.#"));
}

// --- UpgradeDetails

void UpgradeDetails::Group_Values::Describe(Fields& f) {
  f("Root", Root).Required();
  f("Current", CurrentText);
  f("Arrow", ProgressArrow);
  f("Next", NextText);
  f("Best", BestText);
  f("Line", line);
  f("Title", title);
}

// `best` swaps the current value, arrow and next value for one final value. The separator line is
// not touched here; `SetRows` decides on it.
void UpgradeDetails::Group_Values::Show(bool best) {
  Root->SetActive(true);
  if (CurrentText) CurrentText->SetActive(!best);
  if (ProgressArrow) ProgressArrow->SetActive(!best);
  if (NextText) NextText->SetActive(!best);
  if (BestText) BestText->SetActive(best);
}

// The line is switched off separately because `Show` never resets it.
void UpgradeDetails::Group_Values::Off() {
  Root->SetActive(false);
  if (line) line->SetActive(false);
}

void UpgradeDetails::Describe(Fields& f) {
  f("Name", _txtName).Required();
  f("Item", _item).Required();
  f("Cost", _txtCost).Required();
  f("UpgradeButton", _btnUpgrade).Required();
  f("Rows", _verticalLayout);
  f("BuyArea", _objUpgrade).Required();
  f("BestArea", _objBest);
  f("TimeGroup", _timeGroup);
  f("PriceGroup", _priceGroup);
  f("PortionsGroup", _portionsGroup);
  f("DishLikeGroup", _dishLikeGroup);
  f("NormalColor", _normalColor);
  f("WrongColor", _wrongColor);
}

// The event subscription made here is the one that `OnDestroy` takes back.
void UpgradeDetails::OnWake() {
  _btnUpgrade->OnClick.Add(this, &UpgradeDetails::OnUpgradeClick);
  EventManager::Subscribe(this, &UpgradeDetails::OnUpgradeChange);
}

void UpgradeDetails::OnDestroy() { EventManager::Unsubscribe(this, &UpgradeDetails::OnUpgradeChange); }

void UpgradeDetails::OnUpgradeChange(const Upgrade_Change&) {
  // An empty type means nothing has been chosen yet. `SetUp` gets references to this object's own
  // fields here, so it must not clear them before it has finished reading its arguments.
  if (!_machineType.empty()) SetUp(_machineType, _info, false);
}

void UpgradeDetails::SetUp(const std::string& machineType, const UpgradeInfo& info, bool isInit) {
  if (!Upgrades().IsUpgradesActive()) return;
  const RegionId& region = Upgrades().CurUpgradesRegionId();
  _txtName->SetText(Controller_Locale::Trans(Format("UpgradesUI.Window_Machine_Info.Machines.{0}.Region_{1}.{2}",
                                                    region.CityName(), region.RegionIndex(), machineType)));
  _machineType = machineType;
  _info = info;
  // A type name that does not parse is treated as a plain time upgrade.
  _upgradeType = ParseEnum<UpgradeTypes>(info.upgradeType).value_or(UpgradeTypes::Time);
  const bool best = NextPrice(machineType).IsZero();
  // A new choice initialises the panel's card; a refresh after an upgrade only updates it.
  isInit ? _item->Init(info, machineType) : _item->SetUp(info, machineType);
  SetRows(best, Upgrades().GetUpgradeLevel(region, machineType));
}

// Works in three steps: switch every row off, switch on those that the upgrade type calls for,
// then write the values. `level` is the level owned now, so `level + 1` is what the player would
// buy.
void UpgradeDetails::SetRows(bool best, int level) {
  const RegionId& region = Upgrades().CurUpgradesRegionId();
  // A layout may leave out a whole group, so a group without a `Root` is skipped here and in the
  // later steps.
  for (Group_Values* row : {&_timeGroup, &_priceGroup, &_portionsGroup, &_dishLikeGroup}) {
    if (row->Root) row->Off();
  }
  _objUpgrade->SetActive(!best);
  // It lies under the buy button, and would peek out as the button squashes.
  if (_objBest) _objBest->SetActive(best);
  _txtCost->SetText(ToText(NextPrice(_machineType).Gold));
  _txtCost->SetColor(CanUpgrade() ? _normalColor : _wrongColor);

  // The flags say which rows to show, the line flags which of them get a separator. Three rows at
  // once need the tighter spacing.
  bool time = false, price = false, portions = false, timeLine = false, portionsLine = false;
  float spacing = 10;
  switch (_upgradeType) {
    case UpgradeTypes::Time: time = true; break;
    case UpgradeTypes::Price: price = true; break;
    case UpgradeTypes::Portions: portions = true; break;
    case UpgradeTypes::TimePortions: time = portions = portionsLine = true; break;
    case UpgradeTypes::TimePricePortions:
      time = portions = price = timeLine = portionsLine = true;
      spacing = 5;
      break;
    case UpgradeTypes::TimePrice: time = price = timeLine = true; break;
    case UpgradeTypes::PricePortions: portions = price = portionsLine = true; break;
  }
  const std::string source = ValueSource(_machineType);
  // Relies on the order of the enum: the types that mix values must be declared from
  // `TimePortions` onwards, and the single ones before it.
  const bool combined = _upgradeType >= UpgradeTypes::TimePortions;
  // In a combined upgrade, a value that the next level keeps is not worth a row.
  if (combined && !best) {
    const SubMachineInfo* now = Cities().FindSubMachineInfo(region, _machineType, level);
    const SubMachineInfo* next = Cities().FindSubMachineInfo(region, _machineType, level + 1);
    // For example, a step from 6 s and 2 portions to 6 s and 3 portions shows only the portions
    // row. If either record is missing, nothing can be compared and the rows stay.
    if (now && next) {
      if (std::abs(now->Time.Sec() - next->Time.Sec()) < 1e-4f) time = false;
      if (now->Portions == next->Portions) portions = false;
    }
    // `TimePortions` has no price row to drop, so the dish records are not looked up for it.
    if (_upgradeType != UpgradeTypes::TimePortions) {
      const FoodLayerInfo* foodNow = Cities().FindFoodLayerInfo(region, _machineType, level);
      const FoodLayerInfo* foodNext = Cities().FindFoodLayerInfo(region, _machineType, level + 1);
      if (Cities().GetFood(region, _machineType) && foodNow && foodNext && foodNow->Price == foodNext->Price) {
        price = false;
      }
    }
  }
  const auto turnOn = [best](Group_Values& row, bool on, bool withLine) {
    if (!on || !row.Root) return;
    row.Show(best);
    if (row.line) row.line->SetActive(withLine);
  };
  turnOn(_timeGroup, time, timeLine);
  turnOn(_portionsGroup, portions, portionsLine);
  turnOn(_priceGroup, price, false);
  if (_verticalLayout) _verticalLayout->Spacing = spacing;

  // The texts are written for hidden rows too; which rows are visible was settled above.
  if (ReadsMachine(_upgradeType)) {
    if (const SubMachineInfo* now = Cities().FindSubMachineInfo(region, source, level)) {
      if (_portionsGroup.title) {
        // The title depends on the record's name: "PlateDonut" is counted in dishes, a name
        // without "plate" in portions.
        const bool plate = source.find("plate") != std::string::npos || source.find("Plate") != std::string::npos;
        AppUtils::TermFormat(_portionsGroup.title, plate ? "region_upgrade_dish" : "region_upgrade_portions");
      }
      const SubMachineInfo* next = Cities().FindSubMachineInfo(region, source, level + 1);
      if (best) {
        if (_timeGroup.BestText) _timeGroup.BestText->SetText(UpgradeSecondsText(now->Time));
        if (_portionsGroup.BestText) _portionsGroup.BestText->SetText(ToText(now->Portions));
      } else if (next) {
        if (_timeGroup.CurrentText) _timeGroup.CurrentText->SetText(UpgradeSecondsText(now->Time));
        if (_timeGroup.NextText) _timeGroup.NextText->SetText(UpgradeSecondsText(next->Time));
        if (_portionsGroup.CurrentText) _portionsGroup.CurrentText->SetText(ToText(now->Portions));
        if (_portionsGroup.NextText) _portionsGroup.NextText->SetText(ToText(next->Portions));
      }
    }
  }
  if (ReadsDish(_upgradeType)) {
    if (const FoodLayerInfo* now = Cities().FindFoodLayerInfo(region, source, level)) {
      const FoodLayerInfo* next = Cities().FindFoodLayerInfo(region, source, level + 1);
      if (best) {
        if (_priceGroup.BestText) _priceGroup.BestText->SetText(ToText(now->Price.Gold));
      } else if (next) {
        if (_priceGroup.CurrentText) _priceGroup.CurrentText->SetText(ToText(now->Price.Gold));
        if (_priceGroup.NextText) _priceGroup.NextText->SetText(ToText(next->Price.Gold));
      }
    }
  }
  // Likes are separate from the upgrade type: any machine that has a dish can show them.
  const FoodInfo* food = Cities().GetFood(region, _machineType);
  if (!food || !_dishLikeGroup.Root) return;
  int likes = 0;
  // At the best level this is the sum over all levels, otherwise just what the next level adds.
  // With levels worth 0, 1 and 2 likes, level 0 shows +1, level 1 shows +2 and the finished
  // upgrade +3. The size check keeps `level + 1` inside the list.
  if (best) {
    for (const FoodLayerInfo& layer : food->Levels) likes += layer.LikeDishPlus;
  } else if (level < static_cast<int>(food->Levels.size()) - 1) {
    likes = food->Levels[level + 1].LikeDishPlus;
  }
  if (likes <= 0) return;
  // Uses the single-value layout even before the best level, since likes are shown as a bonus and
  // not as a change from one value to another.
  _dishLikeGroup.Show(true);
  if (_dishLikeGroup.BestText) _dishLikeGroup.BestText->SetText("+" + ToText(likes));
}

bool UpgradeDetails::CanUpgrade() const {
  return Upgrades().IsUpgradesActive() && Controller_Balance::Instance()->IsEnough(NextPrice(_machineType));
}

int UpgradeDetails::FindRequiredMoney() const {
  if (!Upgrades().IsUpgradesActive()) return 0;
  return NextPrice(_machineType).Gold - Controller_Balance::Instance()->GetCurCityGold();
}

// Goes through the popup's own conversion, so both quote the same number of spoons for the same
// missing gold.
int UpgradeDetails::RealPrice() const { return Regional_Machine_Info::SpoonPrice(FindRequiredMoney()); }

// Changes the label only. The next `SetRows` writes the real price over it, and the purchase
// itself is not affected.
void UpgradeDetails::ShowFreePrice() { _txtCost->SetText("0"); }

// An upgrade with a single step has its own index, 2; the others use the level owned now. Callers
// must read this before they buy, while the level is still the one being left.
int UpgradeDetails::AnimationIndex() const {
  const RegionId& region = Upgrades().CurUpgradesRegionId();
  if (Upgrades().GetMaxUpgradeLevel(region, _machineType) == 1) return 2;
  return Upgrades().GetUpgradeLevel(region, _machineType);
}

void UpgradeDetails::PlayUpgraded(int index) {
  Sound::PlayAll(AudioEvent::MachineUpgrade);
  // The panel's animation is kept in a field, while the one on the grid card runs on its own.
  // `thumbItem` is empty when no visible card matched the choice.
  _animation = _item->SetIconUE(index);
  if (thumbItem) thumbItem->SetIconUE(index).Forget();
}

// Three ways to pay, tried in order: free during the "ShopUpgrade" lesson, with gold if there is
// enough, or else through the popup, which calls `BuyForSpoons` when its button is pressed.
void UpgradeDetails::OnUpgradeClick() {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  // Held by value, so it stays the same whatever the free upgrade changes in the controller.
  const RegionId region = Upgrades().CurUpgradesRegionId();
  if (tutorial->IsTutorialActive() && tutorial->CurTutorialName() == "ShopUpgrade") {
    const int index = AnimationIndex();
    Upgrades().FreeUpgradeForTutorial(region, _machineType);
    PlayUpgraded(index);
  } else if (CanUpgrade()) {
    BuyForGold(0);
  } else if (const auto popup = UIViewController::ShowView<Regional_Machine_Info>(ViewDB::RegionalMachineInfo)) {
    popup->SetUp(_machineType, {this, &UpgradeDetails::BuyForSpoons});
  }
}

// The machine info window of the upgrade scenes buys the same way: one purchase for both views of a kitchen.
void UpgradeDetails::BuyForGold(int statPriceLower) {
  const int index = AnimationIndex();
  if (Upgrade_Purchase::BuyForGold(Upgrades().CurUpgradesRegionId(), _machineType, {}, statPriceLower))
    PlayUpgraded(index);
}

void UpgradeDetails::BuyForSpoons() {
  const int index = AnimationIndex();
  switch (Upgrade_Purchase::BuyForSpoons(Upgrades().CurUpgradesRegionId(), _machineType, {})) {
    // Returns early so that the offer stays open under the notice about missing spoons; the other
    // two results close it.
    case Upgrade_Purchase::SpoonsResult::ShortOfSpoons: UIViewController::ShowView(ViewDB::GemNotEnough); return;
    case Upgrade_Purchase::SpoonsResult::Bought: PlayUpgraded(index); break;
    case Upgrade_Purchase::SpoonsResult::Refused: break;
  }
  UIViewController::HideView(ViewDB::RegionalMachineInfo);
}

// --- RegionalUpgrade

void RegionalUpgrade::Describe(Fields& f) {
  f("RowBackgrounds", _bgs);
  f("Item", _storeItem).Required();
  f("Content", _content).Required();
  f("Items", _items);
  f("Details", _details).Required();
  f("Scroll", _scrollRect).Required();
  f("GoldIcon", _imgGold);
}

void RegionalUpgrade::Inject(Container& container) { container.Fill(_regionalController); }

void RegionalUpgrade::OnWake() {
  // Clicks and `JumpNeedItem` both write this property, so the cards and the panel are updated in
  // one place.
  _upgradeInfo.Subscribe(this, [this](const UpgradeSelection& selected) { OnSelect(selected); });
  EventManager::Subscribe(this, &RegionalUpgrade::OnUpgradeChange);
}

void RegionalUpgrade::OnDestroy() { EventManager::Unsubscribe(this, &RegionalUpgrade::OnUpgradeChange); }

void RegionalUpgrade::OnDisable() {
  // `Upgrades()` dereferences the instance, so its presence is checked first.
  if (Controller_Upgrades::Instance()) Upgrades().ReturnStore();
  _region = -1;
}

// The city is kept by pointer, and references into it are used after the wait, so its data must
// outlive this task.
Task<> RegionalUpgrade::SetUp(const CityInfo* city, int regionIndex) {
  if (!city || (_region == regionIndex && _info == city)) co_return;
  const CityInfo& cityInfo = *city;
  for (const auto& bg : _bgs) bg->SetActive(false);
  // Set before the wait: a second call for the same region then returns at once, and a call for
  // another region can be noticed when the wait ends.
  _region = regionIndex;
  _info = city;
  const RegionInfo& region = cityInfo.Regions.at(regionIndex - 1);
  Upgrades().ReturnStore();
  Upgrades().StartUpgrades(region.Id, false);
  // The grid is drawn once this kitchen's pictures are in, so no card shows a blank icon meanwhile; another screen
  // that borrows the store meanwhile hands it back through `StartUpgrades`.
  co_await Wait::Until(
      [id = region.Id] { return Upgrades().LoadSetup_UpgradesComplete() && Upgrades().CurUpgradesRegionId() == id; });
  // Another region chosen while this one loaded builds its own grid.
  if (_region != regionIndex || _info != city) co_return;
  NotificaionController::Instance().Find("root/regional/upgrade").SetValue(false);
  for (const auto& item : _items) item->SetActive(false);

  std::vector<std::pair<std::string, const UpgradeInfo*>> ordered;
  for (const auto& [name, info] : region.Upgrades) ordered.emplace_back(name, &info);
  // Orders the cards by the kitchen level they need; entries with the same level keep the order
  // they had in `region.Upgrades`.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    return a.second->GetKitMinLevel() < b.second->GetKitMinLevel();
  });
  std::vector<Ref<StoreItem>> shown;
  // Cards are reused by position and never removed. If every entry has a kit, going from 9
  // upgrades to 12 creates three more cards, and going back leaves those three switched off.
  for (size_t k = 0; k < ordered.size(); ++k) {
    const auto& [name, info] = ordered[k];
    if (info->kit.empty()) continue;
    while (_items.size() < k + 1) _items.push_back(Instantiate(_storeItem, _content));
    const Ref<StoreItem>& item = _items[k];
    item->regionalController = _regionalController;
    item->select_CallBack = {this, &RegionalUpgrade::OnClickSelect};
    item->Init(*info, name);
    item->SetActive(true);
    shown.push_back(item);
  }
  // Three cards to a row, rounded up: 6 upgrades take 2 backgrounds and 7 take 3.
  const size_t rows = (region.Upgrades.size() + 2) / 3;
  for (size_t i = 0; i < rows && i < _bgs.size(); ++i) _bgs[i]->SetActive(true);
  _regionalController->UpdateStoreItems(shown);
  // Kept in a field and not awaited, so that `SetUp` does not wait for the scroll.
  _jump = JumpNeedItem();
  if (_imgGold && !cityInfo.Name.empty()) {
    Controller_Sprite_Setup::Instance()->GetSetup_SpriteAsync(
        cityInfo.Name, {this, [this](const Ref<Setup_Sprite>& setup) {
                          if (setup) {
                            _imgGold->SetSprite(Controller_Sprite_Setup::Instance()->GetSprite_Depend(
                                setup, Sprite_DependType::MoneyIcon_White));
                          }
                        }});
  }
  SetActive(true);
}

void RegionalUpgrade::Hide() {
  SetActive(false);
  // Makes the next `SetUp` rebuild the grid even for the same region, and makes one that is still
  // waiting for pictures give up instead of showing the tab again.
  _region = -1;
}

// Makes the shown region current again, for when the controller has moved on to something else.
// Does nothing while no region is shown.
void RegionalUpgrade::StartUpgrades() {
  if (_region < 1 || !_info) return;
  Upgrades().ReturnStore();
  Upgrades().StartUpgrades(_info->Regions.at(_region - 1).Id, false);
}

void RegionalUpgrade::OnClickSelect(std::string name, UpgradeInfo upgrade) {
  // Selections compare by name alone, so a second click on the chosen card does not count as a
  // change.
  _upgradeInfo = UpgradeSelection{std::move(name), std::move(upgrade)};
}

void RegionalUpgrade::OnSelect(const UpgradeSelection& selected) {
  // The name is empty until a first choice is made.
  if (selected.Name.empty()) return;
  Ref<StoreItem> match;
  for (const auto& item : _items) {
    // Hidden cards may still hold a type from an earlier region, so the name alone is not enough
    // to find the match.
    const bool isIt = item->IsActiveSelf() && item->type == selected.Name;
    item->Setselect(isIt);
    if (isIt) match = item;
  }
  _details->thumbItem = match;
  _details->SetUp(selected.Name, selected.Info, true);
}

// Chooses the first recommended card, selects it and scrolls the grid just far enough to show it.
Task<> RegionalUpgrade::JumpNeedItem() {
  Ref<StoreItem> target;
  for (const auto& item : _items) {
    if (item->IsActiveSelf() && item->HasRecommend()) {
      target = item;
      break;
    }
  }
  if (!target) {
    for (const auto& item : _items) {
      // There is no break, so the last unlocked card wins; given the sort in `SetUp`, that is the
      // one with the highest kitchen level.
      if (item->IsActiveSelf() && !item->Locked()) target = item;
    }
  }
  if (!target) co_return;
  // Notification is forced because a rebuilt grid may choose the same name again, which would
  // compare equal and leave the new card unmarked and the panel out of date.
  _upgradeInfo.SetValueAndForceNotify(UpgradeSelection{target->type, target->Info()});
  Transform& content = _scrollRect->Content();
  Tween::KillOn(&_scrollRect->GetTransform());
  // The cards were only just switched on, so their positions and the content's size are read after
  // the frame's layout. The target may be gone by then, hence the second check.
  co_await Wait::EndOfFrame();
  if (!target) co_return;
  // The least scroll that shows the card whole with the grid's padding under it. The window is two rows tall, so
  // this moves by whole rows and never leaves a row cut at an edge, as a fixed margin from the top did.
  const float view = _scrollRect->GetTransform().Size().y;
  const float room = content.Size().y - view;
  const Transform& card = target->GetTransform();
  // Positions grow upwards, so the sign is flipped to give a distance down from the content's
  // origin: a card at -520 whose rectangle starts at -100 ends at 620.
  const float bottom = -(card.LocalPosition().y + card.LocalRect().y);
  // With a view of 400 and content of 900, a card ending at 620 needs 620 + 20 - 400 = 240. One
  // ending at 190 would give -190 and is held at 0, and nothing scrolls past the room of 500.
  const float y = std::max(0.f, std::min(bottom + RowGap - view, room));
  // Dividing the distance by the speed keeps the pace constant: 240 units take 0.24 s.
  Tween::AnchoredMoveY(&content, y, std::abs(y - content.AnchoredPosition().y) / ScrollSpeed).SetOwner(&content);
}

// Looks again each frame until a visible "PlateDonut" card exists, so it may be started before the
// grid is built. It does not end while no such card appears.
Task<> RegionalUpgrade::SelectGrapeForTutorial() {
  while (true) {
    for (const auto& item : _items) {
      if (!item->IsActiveSelf() || item->type != "PlateDonut") continue;
      // An existing target is reused, so running the lesson step again neither adds a second
      // component nor binds the button twice.
      Ref<TutorialUITarget> target = item->GetComponent<TutorialUITarget>();
      if (!target) target = item->GetObject().AddComponent<TutorialUITarget>();
      target->PosType = TutorialUITarget::PositionType::BottomRight;
      if (!target->Button) {
        target->Button = item->GetComponent<Button>();
        target->TryBindButton();
      }
      target->SetupKey(TutorialTargetType::region_shopUpgrade_plate);
      co_return;
    }
    co_await Wait::NextFrame();
  }
}

void RegionalUpgrade::OnUpgradeChange(const Upgrade_Change&) {
  if (_region == -1) return;
  // Upgrades are started for this region before the cards refresh. The cards are then updated in
  // place, so their order, the selection and the scroll position are not reset here.
  StartUpgrades();
  for (const auto& item : _items) {
    if (item->IsActiveSelf()) item->UpgradeChanged();
  }
}
