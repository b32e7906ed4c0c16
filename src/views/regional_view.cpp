#include "views/regional_view.h"

void (*&RegionalView::ShowOnCurrentCityWith())() {
  // Code, not state: set once and never reset.
  static void (*show)() = nullptr;
  return show;
}

void RegionalView::ShowOnCurrentCity() {
  if (const auto show = ShowOnCurrentCityWith()) show();
}
