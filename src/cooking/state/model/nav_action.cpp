/*
 * Builds navigation targets and converts them to and from text such as "region:(NewYork,2)".
 * `Type` decides which one of the parameters counts, and the factories fill in just that one.
 */
#include "cooking/state/model/nav_action.h"

#include <utility>

#include "base/format.h"
#include "base/strings.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

NavAction NavAction::ToCity(std::string cityName) {
  return {.Type = ActionType::City, .CityName = std::move(cityName)};
}

NavAction NavAction::ToRegion(::RegionId regionId) {
  return {.Type = ActionType::Region, .RegionId = std::move(regionId)};
}

NavAction NavAction::ToLevel(::LevelId levelId) { return {.Type = ActionType::Level, .LevelId = std::move(levelId)}; }

NavAction NavAction::FromString(std::string_view text) {
  // Exactly two pieces must remain. Empty ones are removed, so "city:" has one piece and is
  // refused, as is a city name with a colon in it.
  const auto pieces = Strings::Split(text, ':', Strings::Empty::Remove);
  switch (pieces.size() == 2 ? EnumFactory<ActionType>::Parse(pieces[0]) : ActionType::None) {
    case ActionType::City: return ToCity(pieces[1]);
    case ActionType::Region: return ToRegion(::RegionId::FromString(pieces[1]));
    case ActionType::Level: return ToLevel(::LevelId::FromString(pieces[1]));
    case ActionType::None: break;
  }
  // Reached for a wrong number of pieces or an unknown word. An unreadable id after a known word
  // is not reported here.
  Log::TraceErrorFormat(Tag_Cooking_Log::Navigation, "Can't read action: '{0}'", text);
  return {};
}

std::string NavAction::ToString() const {
  if (Type == ActionType::None) return {};
  return Format("{0}:{1}", EnumFactory<ActionType>::ConvertToString(Type), GetCurParameter());
}

// Only the parameter that `Type` selects is printed.
std::string NavAction::GetCurParameter() const {
  switch (Type) {
    case ActionType::City: return CityName;
    case ActionType::Region: return RegionId.ToString();
    case ActionType::Level: return LevelId.ToString();
    case ActionType::None: break;
  }
  return {};
}
