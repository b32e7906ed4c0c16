#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/function_ref.h"

struct UserData;

/// Energy recharges faster while all pots of the player's garden hold the flower of the running event.
namespace FlowerBooster {

inline constexpr int PotCount = 10;

/// What was planted in a pot, and when.
struct Pot {
  std::string DataKey;
  int ImageIndex = 0;
  DateTime SaveTime;
};

/// `End` is when the first pot withers, or withered; the minimum date unless the garden is full of the flower.
struct State {
  bool IsActive = false;
  DateTime End;
};

State Evaluate(std::string_view eventKey, FunctionRef<std::optional<Pot>(int index)> potAt);
State Evaluate(std::string_view eventKey, UserData& user);

/// The running flower event, or else the one whose booster is still marked as on; empty for none. `wholeTable` looks
/// at every dated row, whether or not the player may earn its points yet.
std::string EventKey(UserData& user, bool wholeTable = false);
/// Keeps the event's record and its report in step with the booster.
void Record(UserData& user, bool isActive);

}  // namespace FlowerBooster
