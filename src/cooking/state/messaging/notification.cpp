/*
 * Builds one notification for the device. The constructor works out the id and the group from the
 * type's number, then looks up which variants of the text the current language has, picks one and
 * fills in its parameters. The group table follows the order of NotificationType, so the two
 * change together.
 */
#include "cooking/state/messaging/notification.h"

#include <vector>

#include "cooking/state/core/controller_locale.h"
#include "framework/log/log.h"
#include "utils/cooking/rand_utils.h"

namespace {

// The first type of each group, and the group. A group spans up to the next first type.
struct GroupStart {
  int FirstType;
  int Group;
};
// Kept in rising order, as the last entry that does not exceed the type wins: type 10 reaches 9
// but not 15, so its group is 2.
constexpr GroupStart Groups[] = {{0, 3},   {2, 5},   {4, 4},   {5, 6},   {7, 7},   {8, 1},
                                 {9, 2},   {15, 8},  {17, 2},  {20, 9},  {23, 10}, {28, 11},
                                 {32, 12}, {36, 13}, {40, 14}, {42, 15}, {46, 16}, {54, 17}};
constexpr int TypesWithGroup = 60;

}  // namespace

namespace NotificationsImpl {

Notification::Notification(NotificationType type, int add, std::string_view suffix, std::optional<std::string> param,
                           std::optional<std::string> second)
    : Id(CreateId(type, add)), GroupId(GetGroupId(type)) {
  const std::string key = std::string(LocaleIdPrefix) + EnumName(type) + std::string(suffix);
  std::vector<std::string> candidates{key};
  if (const auto& locale = Controller_Locale::Instance()) {
    // The plain key holds the first place, so size minus one gives "_0", then "_1", up to the
    // first gap; a "_2" without a "_1" is not found.
    while (locale->CanTrans(Format("{0}_{1}", key, candidates.size() - 1))) {
      candidates.push_back(Format("{0}_{1}", key, candidates.size() - 1));
    }
  }
  // Only a real choice takes a draw from the game's one source of chance.
  const std::string chosen = candidates.size() == 1 ? candidates.front() : RandUtils::GetRandomItem(candidates);
  if (param && second) {
    Message = Controller_Locale::TransFormat(chosen, *param, *second);
  } else {
    Message = param ? Controller_Locale::TransFormat(chosen, *param) : Controller_Locale::Trans(chosen);
  }
}

int Notification::GetGroupId(NotificationType type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value >= TypesWithGroup) {
    Log::TraceError(Tag_Cooking_Log::Notifications,
                    "NotificationId. Notification type without group is used. Add group for it!");
    return 0;
  }
  int group = 0;
  for (const GroupStart& start : Groups) {
    if (value >= start.FirstType) group = start.Group;
  }
  return group;
}

}  // namespace NotificationsImpl
