/*
 * Keeps two function pointers, set through the references returned here; until one is set, the
 * call that uses it does nothing.
 */
#include "views/regional_view.h"

void (*&RegionalView::ShowOnCurrentCityWith())() {
  // Code, not state: set once and never reset.
  static void (*show)() = nullptr;
  return show;
}

void (*&RegionalView::JumpToWith())(const std::string& city) {
  static void (*jump)(const std::string& city) = nullptr;
  return jump;
}

void RegionalView::JumpTo(const std::string& city) {
  if (const auto jump = JumpToWith()) jump(city);
}

void RegionalView::ShowOnCurrentCity() {
  if (const auto show = ShowOnCurrentCityWith()) show();
}
