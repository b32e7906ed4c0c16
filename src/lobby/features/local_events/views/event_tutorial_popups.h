#pragma once

#include <string>

/// What the start popups of the city's and the fort's events say.
namespace EventStartTexts {

inline constexpr int CityManQuest = 23999;
inline constexpr int FortressQuest = 67999;

/// The level that the event's opening task asks for; 0 when it asks for none.
int NeedLevel(int questId);
/// With the digit grouping of the language.
std::string LevelText(int level);

}  // namespace EventStartTexts
