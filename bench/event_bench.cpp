/*
 * Measures how long one `Fire` takes to reach 1, 10 and 100 subscribers, and sums the allocations
 * made during delivery.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "allocations.h"
#include "base/singleton.h"
#include "framework/events/event_manager.h"

namespace {

struct DishSold {
  int Price = 0;
};

struct Till final : Object {
  void OnDishSold(const DishSold& sale) { Total += sale.Price; }
  long Total = 0;
};

void EventDelivery(benchmark::State& state) {
  // Sized once and never grown, because the subscriptions hold the address of each till and a
  // reallocation would move them.
  std::vector<Till> tills(state.range(0));
  for (Till& till : tills) EventManager::Subscribe(&till, &Till::OnDishSold);
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = AllocationCount();
    EventManager::Fire(DishSold{3});
    allocations += AllocationCount() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  ResetGlobals();
}

}  // namespace

BENCHMARK(EventDelivery)->Arg(1)->Arg(10)->Arg(100);
