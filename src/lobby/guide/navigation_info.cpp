#include "lobby/guide/navigation_info.h"

#include "base/fields.h"

NavigationInfo::NavigationInfo() {
  for (const auto& member : EnumTableOf(NavigationStep{}).Members()) Navigations[std::string(member.name)] = false;
}

void NavigationInfo::Describe(Fields& f) { f("Navigations", Navigations); }
