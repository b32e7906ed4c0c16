/*
 * Reads and writes the pace settings of a sub-level, and reads those of the adaptive auto-balance.
 * For the former, `Load` and `Save` walk the same table in `ForEachAttribute`, so names and
 * defaults cannot drift apart. `Save` leaves defaults out, so changing a default in the table also
 * changes what existing files mean.
 */
#include "cooking/state/config/sub_level_balance_info.h"

#include <type_traits>

#include "base/math.h"

namespace {

/// Shows each attribute with its member and default, in the order of writing. Times are in seconds.
template <class Balance, class Visit>
void ForEachAttribute(Balance& b, Visit visit) {
  using Info = SubLevelBalanceInfo;
  // The default's type decides how the text is parsed. It must equal the member's type, or be
  // float for a `TimeDelta`, or else no `Assign` overload fits.
  visit("forever_wait", b.ForeverWait, false);
  visit("wait", b.Wait, 0.f);
  visit("min_wait", b.MinWait, Info::DefaultMinWait);
  visit("max_wait", b.MaxWait, Info::DefaultMaxWait);
  visit("timer", b.Timer, 0.f);
  visit("first_spawn", b.FirstSpawn, 0.f);
  visit("spawn", b.RegularSpawn, 0.f);
  visit("min_spawn", b.MinSpawn, Info::DefaultMinSpawn);
  visit("max_spawn", b.MaxSpawn, Info::DefaultMaxSpawn);
  visit("min_density", b.MinDensity, 0.f);
  visit("max_density", b.MaxDensity, Info::DefaultMaxDensity);
  visit("combo", b.Combo, 0);
  visit("min_combo_lvl", b.MinComboLvl, 0.f);
  visit("max_combo_lvl", b.MaxComboLvl, Info::DefaultMaxComboLvl);
  visit("min_plus_goal", b.MinPlusGoal, Info::Inherited);
  visit("max_plus_goal", b.MaxPlusGoal, Info::Inherited);
  visit("min_tips_level", b.MinTipsLevel, Info::Inherited);
  visit("max_tips_level", b.MaxTipsLevel, Info::Inherited);
}

template <class T>
void Assign(T& member, T value) {
  member = value;
}

void Assign(TimeDelta& member, float seconds) { member = TimeDelta::FromSec(seconds); }

// Scales in double precision: 1.2345 becomes 123.45, is rounded to 123 and comes back as 1.23.
float RoundToHundredths(float value) { return static_cast<float>(Math::Round(value * 100.0) / 100); }

}  // namespace

void SubLevelBalanceInfo::Load(XmlNode node) {
  IsBalanceLoaded = true;
  // Defaults go in first, so an attribute that is absent or fails to parse leaves its default, and
  // a second load keeps nothing of the first. Without `min_wait`, for instance, `MinWait` ends up
  // as 14 seconds.
  ForEachAttribute(*this, [](std::string_view, auto& member, auto fallback) { Assign(member, fallback); });
  // One walk over the element rather than one for each member: sub-levels are most of a city's file.
  node.ForEachAttr([this](std::string_view attribute, std::string_view text) {
    ForEachAttribute(*this, [&](std::string_view name, auto& member, auto value) {
      // The name is compared before parsing, so a text is read only as the type of its own row. An
      // attribute without a row is ignored.
      if (name == attribute && XmlText::Parse(text, value)) Assign(member, value);
    });
  });
  Orders = node.SelectFirstNode("orders").LoadNodeList<OrderInfo>("order");
}

void SubLevelBalanceInfo::Save(XmlNode node) const {
  ForEachAttribute(*this, [&]<class T>(std::string_view name, const T& member, auto fallback) {
    if constexpr (std::is_same_v<T, TimeDelta>) {
      // The visitor gets references to this object's own members, so an address is enough to
      // recognise the two spawn bounds, the only times that are rounded.
      const bool isSpawnBound = &member == &MinSpawn || &member == &MaxSpawn;
      node.AddNonDefaultValue(name, isSpawnBound ? RoundToHundredths(member.Sec()) : member.Sec(), fallback);
    } else {
      node.AddNonDefaultValue(name, member, fallback);
    }
  });
  node.SaveListToNewChild("orders", "order", Orders);
}

void SubLevelAutoBalanceInfo::Load(XmlNode node) {
  // A fresh record supplies the fallbacks, which keeps them in one place, the member initialisers:
  // without attributes `Steps` becomes 1 and `MaxComboLevel` 1.
  const SubLevelAutoBalanceInfo defaults;
  IsBalanceLoaded = true;
  HasTimer = node.GetAttrValue("timer", defaults.HasTimer);
  Steps = node.GetAttrValue("steps", defaults.Steps);
  DenOrder = node.GetAttrValue("den_order", defaults.DenOrder);
  Spawn = node.GetAttrValue("spawn", defaults.Spawn);
  Wait = node.GetAttrValue("wait", defaults.Wait);
  MinComboLevel = node.GetAttrValue("min_combo_level", defaults.MinComboLevel);
  MaxComboLevel = node.GetAttrValue("max_combo_level", defaults.MaxComboLevel);
  BranchBegin = node.GetAttrValue("branch_begin", "");
}
