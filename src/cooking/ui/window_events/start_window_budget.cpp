#include "cooking/ui/window_events/start_window_budget.h"

#include <string>
#include <utility>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/controller_testing.h"

namespace StartWindowBudget {
namespace {

struct Visit {
  int Opened = 0;
  /// A level began since the visit's map or lobby opened.
  bool InLevel = false;
  /// A new day is a visit of its own, as the day's first login is.
  DateTime Day;
  OrderedSet<std::string> Waiting;
};

/// The testers' group that meets every start window as it comes, as players did before the budget.
constexpr std::string_view EveryStartWindowGroup = "every_start_window";

bool InEveryStartWindowGroup() {
  const auto& testing = Controller_Testing::Instance();
  if (!testing) return false;
  for (const std::string& group : Strings::Split(testing->AllGroupNames(), ','))
    if (Strings::TrimView(group) == EveryStartWindowGroup) return true;
  return false;
}

Visit& Current() {
  Visit& visit = Global<Visit>();
  if (const DateTime today = Clock::Now().Date(); visit.Day != today) {
    visit.Day = today;
    visit.Opened = 0;
    visit.Waiting.Clear();
  }
  return visit;
}

/// The profile keeps the mark too, so that a start the same day still finds what waits on its button.
std::string WaitKey(std::string_view entry) { return "StartWindowWaits_" + std::string(entry); }

}  // namespace

void NewVisit() { Current().Opened = 0; }

void LevelEntered() { Current().InLevel = true; }

void MapOpened() {
  if (!std::exchange(Current().InLevel, false)) NewVisit();
}

bool HasRoom() { return Current().Opened < MostPerVisit || InEveryStartWindowGroup(); }

void Counted() { ++Current().Opened; }

bool MeetsEveryStartWindow() { return InEveryStartWindowGroup(); }

bool MayOpen(std::string_view entry) { return HasRoom() && !Waits(entry); }

void Opened(std::string_view entry) {
  ++Current().Opened;
  Clear(entry);
}

void Wait(std::string_view entry) {
  if (entry.empty()) return;
  Current().Waiting.Add(std::string(entry));
  if (const auto& user = UserData::Instance()) user->FirstViewTime.Set(WaitKey(entry), Clock::Now());
}

bool Take(std::string_view entry) {
  if (!MayOpen(entry)) {
    Wait(entry);
    return false;
  }
  Opened(entry);
  return true;
}

bool Waits(std::string_view entry) {
  if (entry.empty()) return false;
  if (Current().Waiting.Contains(entry)) return true;
  const auto& user = UserData::Instance();
  const DateTime* since = user ? user->FirstViewTime.Find(WaitKey(entry)) : nullptr;
  return since && since->Date() == Current().Day;
}

void Clear(std::string_view entry) {
  if (entry.empty()) return;
  Current().Waiting.Remove(entry);
  if (const auto& user = UserData::Instance()) user->FirstViewTime.Remove(WaitKey(entry));
}

}  // namespace StartWindowBudget
