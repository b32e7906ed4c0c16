/*
 * Reads and writes the customer kinds of a region, describes the library of kinds per platform,
 * and finds foods in an order.
 */
#include "cooking/state/config/visitor_info.h"

#include <algorithm>

#include "base/strings.h"

namespace {

constexpr int LastNormalVisitor = 15;

bool IsExtraNormalVisitor(const std::string& name) {
  // "normal_15" is kept and "normal_16" is extra. The prefix test has to come first, as it
  // guarantees that the split has a second part.
  return name.starts_with("normal_") && Strings::ParseInt(Strings::SplitViews(name, '_')[1]) > LastNormalVisitor;
}

}  // namespace

void VisitorsRegionInfo::Load(XmlNode node) {
  // Loading again replaces the earlier names instead of adding to them.
  VisitorNames.clear();
  for (const std::string& name : node.LoadNodeList("visitor", "name", "")) {
    if (!IsExtraNormalVisitor(name)) VisitorNames.push_back({name});
  }
}

void VisitorsRegionInfo::Save(XmlNode node) const {
  for (const VisitorName& visitor : VisitorNames) node.AddChild("visitor").AddAttrValue("name", visitor.Name);
}

void VisitorsLibrary::PlatformVisitorSettings::Describe(Fields& f) {
  f.Record("visitor_settings");
  f("visitor", Visitors);
}

void VisitorsLibrary::Describe(Fields& f) {
  f.Record("visitors");
  f("android_visitors", AndroidVisitorSettings);
  f("ios_visitors", IOSVisitorSettings);
  f("visitor", Visitors);
}

int OrderInfo::GetFoodIndex(const std::string& food) const {
  const auto found = std::ranges::find(Foods, food);
  // For a food ordered twice this is the first position: in {a, b, a}, "a" gives 0.
  return found == Foods.end() ? -1 : static_cast<int>(found - Foods.begin());
}
