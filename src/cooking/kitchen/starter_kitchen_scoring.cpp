// The kitchen's counters and prices: what each sale, tip, like and mistake adds up to.
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/effects/effects_kitchen_visual.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/game_rules.h"
#include "cooking/kitchen/processor_perfect_serve_limit.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/stage_ui.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/extra_target_type.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "cooking/state/social/controller_tournament.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/kitchen_food_events.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"

namespace {

// Turns each sale, tip, like, combo and mistake into changes of the level's state, its statistics
// and the tournament scores. Prices are fixed when the first target is dishes or likes, and
// otherwise come from the cooking rules, with the grind multiplier applied. A sale prices the item
// with and without boosters and books the difference as boost money. Mistakes also record where
// they happened, so that the loss can point to the place. Sales, tips, likes and combos stop
// counting once _levelFinished is set.
Controller_Level& Level() { return *Controller_Level::Instance(); }

/// The running tournament's target for this level; Unknown when none counts it.
ExtraTargetType TournamentTarget() {
  const auto& tournament = Controller_Tournament::Instance();
  return tournament ? tournament->GetCurrentTournamentTarget() : ExtraTargetType::Unknown;
}

/// The running clan tournament's target; Unknown when none runs here.
ExtraTargetType ClansTournamentTarget() {
  const auto& cup = Controller_Clans_Tournaments::Instance();
  return cup && cup->IsEventActiveLocal() ? cup->GetCurrentTournamentTarget() : ExtraTargetType::Unknown;
}

/// A clan point for each sale when dishes count, else for each sale of the target's foods.
void ScoreClansTournamentSale(LevelStats& stats, const std::string& alias) {
  const ExtraTargetType target = ClansTournamentTarget();
  // The test for Unknown also protects the call after it: the target is Unknown when the
  // controller is absent, so Instance is used only when it exists.
  if (target == ExtraTargetType::Dishes ||
      (target != ExtraTargetType::Unknown &&
       Controller_Clans_Tournaments::Instance()->IsFoodMatchTarget(alias, Level().CurLevelId().RegionId()))) {
    stats.AddClansTournamentScore();
  }
}

/// A sale scores for every dish when dishes count, else when it is one of the target's foods.
void ScoreTournamentSale(LevelStats& stats, const std::string& alias) {
  // The clan score is settled first, because the early return below concerns only the personal
  // tournament.
  ScoreClansTournamentSale(stats, alias);
  const ExtraTargetType target = TournamentTarget();
  // Visitor and combo targets earn their points in OnDoneVisitor and ComboReward, so a sale must
  // not score for them.
  if (target == ExtraTargetType::Unknown || target == ExtraTargetType::Visitors || target == ExtraTargetType::Combo ||
      target == ExtraTargetType::ComboX5) {
    return;
  }
  if (target == ExtraTargetType::Dishes ||
      Controller_Tournament::Instance()->IsFoodMatchTarget(alias, Level().CurLevelId().RegionId())) {
    stats.AddTournamentScore();
  }
}

}  // namespace

const LevelTarget* Starter_Kitchen::CurrentTarget() const {
  // Null means no active level or no target; the mode checks below read that as neither combo nor
  // fixed cost.
  return Level().IsLevelActive() ? Level().CurSubLevelInfoFirstTarget() : nullptr;
}

bool Starter_Kitchen::IsComboMode() const {
  const LevelTarget* target = CurrentTarget();
  return target && target->Type == LevelTarget::Types::Combo;
}

bool Starter_Kitchen::IsFixedCostModeActive() const {
  const LevelTarget* target = CurrentTarget();
  return target && (target->Type == LevelTarget::Types::Dishes || target->Type == LevelTarget::Types::Likes);
}

// The four cached prices are dropped and worked out again on the next request. The base costs in
// _curLikeCost and _curDishCost are kept.
void Starter_Kitchen::InvalidatePriceCache() { _rawLikePrice = _likePrice = _rawDishPrice = _dishPrice = {}; }

namespace {

/// A fixed price, when the first target is of that kind; nothing otherwise.
PriceInfo FixedPrice(std::optional<PriceInfo>& cache, const LevelTarget* target, LevelTarget::Types type, int gold,
                     bool raw) {
  // The first answer is kept, even an empty price for a target of another kind. The cache must be
  // invalidated whenever the target or the price booster changes, or the old price goes on being
  // paid.
  if (cache) return *cache;
  PriceInfo price;
  if (target && target->Type == type) {
    price = PriceInfo::FromGold(Level().CurCityName(), gold);
    if (!raw) price = Level().PriceBoosterDecorator(price);
  }
  return *(cache = price);
}

PriceInfo ForGrind(PriceInfo price) {
  // Levels outside the grind, and regions without grind data, keep the price unchanged.
  if (!Level().CurLevelId().IsGrindLevel()) return price;
  const RegionInfo* region = Controller_City::Instance()->GetRegion(Level().CurRegionId());
  if (!region || !region->GrindLevel) return price;
  return price.GetCeilMultiplication(region->GrindLevel->CostMultiplier);
}

}  // namespace

PriceInfo Starter_Kitchen::GetLikePrice(bool applyBooster) const {
  auto* self = const_cast<Starter_Kitchen*>(this);
  // A negative cost means it has not been worked out yet. The getter is const but fills its caches
  // on first use, hence the cast.
  if (_curLikeCost < 0) {
    self->_curLikeCost = Controller_Upgrades::Instance()->GetLikeDishPlus(CurLevelId()) + Level().LikeCost();
  }
  // Boosted and raw prices have separate caches, so asking for one never returns the other.
  return FixedPrice(applyBooster ? self->_likePrice : self->_rawLikePrice, CurrentTarget(), LevelTarget::Types::Likes,
                    _curLikeCost, !applyBooster);
}

namespace {

PriceInfo FixedDishPrice(Starter_Kitchen& kitchen, int& cost, std::optional<PriceInfo>& cache, bool raw) {
  if (cost < 0) cost = Controller_Upgrades::Instance()->GetLikeDishPlus(Level().CurLevelId()) + Level().DishCost();
  // The target must be Dishes for a price to come out. On a Likes level, which also counts as
  // fixed cost, dishes yield an empty price and the likes bring the money.
  return FixedPrice(cache, kitchen.CurrentTarget(), LevelTarget::Types::Dishes, cost, raw);
}

}  // namespace

PriceInfo Starter_Kitchen::GetFixedDishPrice() const {
  auto* self = const_cast<Starter_Kitchen*>(this);
  return FixedDishPrice(*self, self->_curDishCost, self->_dishPrice, false);
}

PriceInfo Starter_Kitchen::GetFoodPrice(const Food& food) const {
  auto* self = const_cast<Starter_Kitchen*>(this);
  if (IsFixedCostModeActive()) return FixedDishPrice(*self, self->_curDishCost, self->_dishPrice, false);
  return ForGrind(Controller_Cooking::Instance()->GetFoodPrice(food.Type, true));
}

PriceInfo Starter_Kitchen::GetDishPrice(const Dish& dish) const {
  auto* self = const_cast<Starter_Kitchen*>(this);
  if (IsFixedCostModeActive()) return FixedDishPrice(*self, self->_curDishCost, self->_dishPrice, false);
  return ForGrind(Controller_Cooking::Instance()->GetDishPrice(dish, true));
}

PriceInfo Starter_Kitchen::GetTipPrice(float tipCoef, const PriceInfo& expenses) const {
  // Fixed-cost and combo levels have no tips, so the money there comes only from what the target
  // counts.
  if (IsFixedCostModeActive() || IsComboMode()) return {};
  return GameRules::Tips::CalculateTip(tipCoef, expenses);
}

void Starter_Kitchen::AddMoney(int gold) {
  // On a combo level ordinary income is dropped here. Combo rewards still count because
  // ComboReward writes to _state directly.
  if (!IsComboMode()) _state.AddMoney(gold);
}

void Starter_Kitchen::AddBoostMoney(int gold) {
  if (!IsComboMode()) _state.BoostMoneyCount += gold;
}

PriceInfo Starter_Kitchen::SellFood(Food& food, Vector3 pos, Vector3 orderBubblePos) {
  const PriceInfo price = GetFoodPrice(food);
  // The caller still gets the price after the end, but nothing is counted any more.
  if (_levelFinished) return price;
  const PriceInfo raw = IsFixedCostModeActive()
                            ? FixedDishPrice(*this, _curDishCost, _rawDishPrice, true)
                            : ForGrind(Controller_Cooking::Instance()->GetFoodPrice(food.Type, false));
  AddMoney(price.Gold);
  // Boost money is a part of the sum already added, not an extra: a boosted price of 30 over a raw
  // 20 adds 30 to the money and notes 10 of it as boost.
  AddBoostMoney(price.Gold - raw.Gold);
  ++_state.SellDishCount;
  _state.Stats->ApplyFood(food.Type);
  ScoreTournamentSale(*_state.Stats, food.Type);
  TryShowEffect_Target(LevelTarget::Types::Dishes, pos);
  MarkFirstAction();
  EventManager::Fire(Kitchen_SellFood{food.Type, orderBubblePos});
  return price;
}

PriceInfo Starter_Kitchen::SellDish(Dish& dish, Vector3 pos, Vector3 orderBubblePos) {
  const PriceInfo price = GetDishPrice(dish);
  if (_levelFinished) return price;
  // The raw price must follow the same mode as the full price above; mixing a fixed price with a
  // cooking price would make the boost share meaningless.
  const PriceInfo raw = IsFixedCostModeActive() ? FixedDishPrice(*this, _curDishCost, _rawDishPrice, true)
                                                : ForGrind(Controller_Cooking::Instance()->GetDishPrice(dish, false));
  AddMoney(price.Gold);
  AddBoostMoney(price.Gold - raw.Gold);
  ++_state.SellDishCount;
  _state.Stats->ApplyDish(dish.Name(), dish.Alias());
  ScoreTournamentSale(*_state.Stats, dish.Alias());
  TryShowEffect_Target(LevelTarget::Types::Dishes, pos);
  MarkFirstAction();
  EventManager::Fire(Kitchen_SellDish{dish.Alias(), orderBubblePos});
  return price;
}

void Starter_Kitchen::GrabTip(const PriceInfo& tipValue, Vector3 pos) {
  if (_levelFinished) return;
  const PriceInfo tip = Level().PriceBoosterDecorator(tipValue);
  // TipCount rises in every mode, while AddMoney drops the same gold on a combo level. A tip of 5
  // boosted to 10 counts as 10 in tips, with 5 of it as boost.
  _state.TipCount += tip.Gold;
  AddMoney(tip.Gold);
  AddBoostMoney(tip.Gold - tipValue.Gold);
  _state.Stats->ApplyTips(tip.Gold);
  TryShowEffect_Target(LevelTarget::Types::Money, pos);
}

void Starter_Kitchen::ApplyLike(Vector3 pos) {
  if (_levelFinished) return;
  ++_state.LikesCount;
  TryShowEffect_Target(LevelTarget::Types::Likes, pos);
  // Likes are counted on every level, but they pay only when the first target is Likes; otherwise
  // both prices are empty and add nothing.
  const PriceInfo price = GetLikePrice(true);
  AddMoney(price.Gold);
  AddBoostMoney(price.Gold - GetLikePrice(false).Gold);
  if (Level().HasCurTarget(LevelTarget::Types::Likes)) _state.Stats->ApplyLike();
}

void Starter_Kitchen::ComboReward(int stage, const PriceInfo& reward) {
  if (_levelFinished) return;
  const PriceInfo levelReward = Level().GetComboLevelReward(stage, false);
  _state.AddMoney(reward.Gold);
  _state.ComboMoneyCount += reward.Gold;
  // The level's own reward is the base, and anything above it counts as boost: 50 paid against a
  // base of 40 gives 10.
  _state.BoostMoneyCount += reward.Gold - levelReward.Gold;
  _state.Stats->ApplyCombo(stage, reward.Gold);
  // A five-combo counts once, at the stage that reaches it, however far the combo then runs.
  if (ExtraTargetExtensions::IsAnyComboTargetSatisified(TournamentTarget(), stage)) _state.Stats->AddTournamentScore();
  if (ExtraTargetExtensions::IsAnyComboTargetSatisified(ClansTournamentTarget(), stage))
    _state.Stats->AddClansTournamentScore();
}

void Starter_Kitchen::UseCake() {
  ++_state.UseCakeCount;
  MarkFirstAction();
  Level().UseBoosterInGame(BoosterName::Cakes);
  _state.Stats->ApplyBooster(BoosterName::Cakes);
  ++_state.Stats->UseCakeCount;
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->UseCake();
}

void Starter_Kitchen::OnDoneVisitor(Visitor& visitor) {
  ++_state.DoneVisitorCount;
  // A bonus customer is counted in both totals, so DoneVisitorCount covers ordinary and bonus
  // customers together.
  if (visitor.IsBonusVisitor()) ++_state.DoneBonusVisitors;
  _state.Stats->ApplyVisitor(visitor.GetObject().Name());
  if (TournamentTarget() == ExtraTargetType::Visitors) _state.Stats->AddTournamentScore();
  if (ClansTournamentTarget() == ExtraTargetType::Visitors) _state.Stats->AddClansTournamentScore();
}

void Starter_Kitchen::AwayVisitor(Visitor& visitor) {
  // This only counts the departure. The limit against losing customers is broken by
  // AwayVisitorForLimit, which sets the flag CheckLimit reads.
  ++_state.AwayVisitorCount;
  if (visitor.IsBonusVisitor()) ++_state.AwayBonusVisitors;
  _state.Stats->ApplyAwayVisitor();
}

void Starter_Kitchen::AwayVisitorForLimit(Visitor& visitor) {
  // Only the first departure goes into the statistics, but the position is replaced each time, so
  // the latest one is shown.
  if (!_awayVisitor) _state.Stats->ApplyAwayVisitor();
  _awayVisitor = true;
  _limitEventPosition = {visitor.GetTransform().Position()};
  _limitEventScaleCoeff = {1};
}

void Starter_Kitchen::OnOvercookFood(const Ref<Food>& food, Vector3 position) {
  // The lists are replaced rather than extended, so the loss points at the latest mistake alone.
  // Both must stay the same length.
  _limitEventPosition = {position};
  _limitEventScaleCoeff = {1};
  ++_state.OvercookCount;
  _state.Stats->ApplyOvercook();
  EventManager::Fire(Kitchen_Overcook{food ? food->Type : std::string()});
}

void Starter_Kitchen::TrashFood(const Ref<Food>& food, Vector3 point) {
  ++_state.UseTrashCount;
  _state.Stats->ApplyUseTrash();
  MarkFirstAction();
  // Two places are marked: where the food was and where it was thrown. Without a food object, both
  // are the throwing point.
  _limitEventPosition = {food ? food->GetTransform().Position() : point, point};
  _limitEventScaleCoeff = {1, 1};
  if (food) _perfectServeLimitProcessor->RemoveFromMissTap(food->CurrentPlace());
}

void Starter_Kitchen::TrashDish(const Ref<Dish>& dish, Vector3 point) {
  ++_state.UseTrashCount;
  _state.Stats->ApplyUseTrash();
  MarkFirstAction();
  _limitEventPosition = {dish ? dish->GetSpecificCirclePosition() : point, point};
  // A dish supplies its own circle scale, and the throwing point keeps 1.
  _limitEventScaleCoeff = {dish ? dish->GetSpecificCircleScaleCoeff() : 1, 1};
  if (dish) _perfectServeLimitProcessor->RemoveFromMissTap(dish->CurrentPlace());
}

void Starter_Kitchen::ApplyMissTapPerfectServe(Vector3 position) {
  ++_state.TapNotInOrderCount;
  _state.Stats->ApplyTapNotInOrder();
  _limitEventPosition = {position};
}

void Starter_Kitchen::AddLimitPoint(Vector3 point, float scale) {
  // Position and scale are added together, which keeps the two lists matched by index.
  _limitEventPosition.push_back(point);
  _limitEventScaleCoeff.push_back(scale);
}

void Starter_Kitchen::OnMissTap(const Ref<Food>& food) { _perfectServeLimitProcessor->OnMissTap(food); }

void Starter_Kitchen::OnMissTap(const Ref<Dish>& dish) { _perfectServeLimitProcessor->OnMissTap(dish); }

bool Starter_Kitchen::IsMissTapOnPlace(const Ref<FoodPlace>& place) const {
  return _perfectServeLimitProcessor->IsMissTapOnPlace(place);
}

void Starter_Kitchen::TryShowEffect_Target(LevelTarget::Types type, Vector3 pos) {
  if (_visual) _visual->TryShowEffect_Target(pos, type);
}

Vector3 Starter_Kitchen::TargetCounterPosition() const {
  Ref<Transform> counter;
  // The counter is looked up by name in the stage UI. If it is not there, a point offset from
  // EffectParent stands in, and without that parent the origin is used.
  if (_kitchenCommonUI && _kitchenCommonUI->StageUI) counter = _kitchenCommonUI->StageUI->GetTransform().Find("Target");
  if (counter) return counter->Position();
  return EffectParent ? EffectParent->Position() + Vector3{-300, 900, 0} : Vector3{};
}
