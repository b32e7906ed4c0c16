#include "lobby/guide/navigation_info.h"

#include "base/fields.h"

namespace {

void AddMissing(OrderedMap<std::string, bool>& navigations) {
  for (const auto& member : EnumTableOf(NavigationStep{}).Members()) {
    if (!navigations.Contains(std::string(member.name))) navigations[std::string(member.name)] = false;
  }
}

}  // namespace

NavigationInfo::NavigationInfo() { AddMissing(Navigations); }

void NavigationInfo::Describe(Fields& f) {
  f("Navigations", Navigations);
  // A saved record replaces the map: the steps it lacks start as not done.
  f.AfterRead([this] { AddMissing(Navigations); });
}
