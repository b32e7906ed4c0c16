#pragma once

#include <algorithm>
#include <vector>

/// Functions registered before `main`, kept sorted by their order.
class OrderedHooks {
 public:
  struct Hook {
    void (*Run)();
    int Order;
  };

  void Add(void (*run)(), int order) {
    _hooks.insert(std::ranges::upper_bound(_hooks, order, {}, &Hook::Order), {run, order});
  }
  auto begin() const { return _hooks.begin(); }
  auto end() const { return _hooks.end(); }

 private:
  std::vector<Hook> _hooks;
};
