#include "cooking/tutorials/tutorial_helper.h"

#include <array>

#include "cooking/state/tutorial/tutorial_names.h"

namespace TutorialHelper {

const TutorialContinueInfo* GetTutorialContinueInfo(std::string_view key) {
  // A kitchen's lesson cannot go on in the lobby; it is kept unfinished, and begins again with its kitchen.
  static const std::array<TutorialContinueInfo, 1> rules{
      TutorialContinueInfo{TutorialNames::KitchenDonuts, TutorialContinueType::RelativeEvent, {}, {}, {}}};
  for (const TutorialContinueInfo& rule : rules) {
    if (rule.TutorialKey == key) return &rule;
  }
  return nullptr;
}

}  // namespace TutorialHelper
