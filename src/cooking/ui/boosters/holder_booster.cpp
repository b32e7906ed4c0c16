/*
 * Keeps a shared list of booster items that are already in stock but have not yet reached their
 * counter, so that counters can show the stock without them. Init puts a holder on the list, and
 * Spend takes it off and refreshes the count.
 */
#include "cooking/ui/boosters/holder_booster.h"

#include <algorithm>

#include "base/ordered_map.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

namespace {

struct PendingBoosters {
  std::vector<Ref<Holder_Booster>> Holders;
};

std::vector<Ref<Holder_Booster>>& Pending() {
  // One that never woke is destroyed without being spent.
  std::vector<Ref<Holder_Booster>>& holders = Global<PendingBoosters>().Holders;
  std::erase_if(holders, [](const auto& holder) { return !holder; });
  return holders;
}

}  // namespace

REGISTER_COMPONENT(Holder_Booster);

// Ends because Spend removes its holder before anything else, even without a controller.
void Holder_Booster::Clear() {
  while (!Pending().empty()) Pending().front()->Spend();
}

void Holder_Booster::UpdateAllCount() {
  // Gathered first, so each booster is refreshed once however many holders it has.
  OrderedSet<BoosterName> boosters;
  for (const Ref<Holder_Booster>& holder : Pending()) boosters.Add(holder->_booster);
  for (const BoosterName booster : boosters) Controller_Boosters::Instance()->UpdateCount(booster);
}

// Each holder stands for one item.
int Holder_Booster::GetTotalDecrease(BoosterName booster) {
  return static_cast<int>(
      std::ranges::count_if(Pending(), [booster](const auto& holder) { return holder->_booster == booster; }));
}

int Holder_Booster::GetCurrentCount(BoosterName booster) {
  // A reward waiting for the collect window is granted but not yet shown: without it, a counter would jump to the
  // new stock, drop as the items appear and count back up as they land.
  const int count = Controller_Boosters::Instance()->GetBoosterCount(booster) - GetTotalDecrease(booster) -
                    Helper_Collect::ReservedBoosters(booster);
  // A stock of 10 with 3 pending and 2 reserved shows 5; a negative result shows 0.
  return std::max(count, 0);
}

void Holder_Booster::Init(BoosterName booster, const Sprite& sprite, Action<ItemHolder&> onCollect, bool active) {
  _booster = booster;
  if (active) {
    ItemHolder::Init(std::move(onCollect));
    Image->SetSprite(sprite);
    Image->SetRaycastTarget(true);
  }
  // An inactive holder gets no picture or callback but still lowers the count.
  Pending().push_back(this);
}

void Holder_Booster::Spend() {
  // A second Spend finds nothing to erase and stops here.
  if (std::erase(Pending(), Ref<Holder_Booster>(this)) == 0 || !Controller_Boosters::Instance()) return;
  Controller_Boosters::Instance()->UpdateCount(_booster);
  Controller_Immortality& immortality = *Controller_Immortality::Instance();
  // Waits for the last holder of this booster: with two pending, only the second Spend applies the
  // reward.
  if (IsAutoCollected() && GetTotalDecrease(_booster) == 0 && !immortality.IsReward_Immortalityed())
    immortality.ApplyReward_Immortality();
}

// Empty when there is no map.
Ref<Transform> Holder_Booster::GetTarget() const {
  const Ref<MapStarter>& map = MapStarter::Instance();
  if (!map) return {};
  if (_booster == BoosterName::Immortality) return map->LivesTarget();
  return _booster == BoosterName::Cakes ? map->CakesTarget() : map->ShopTarget();
}
