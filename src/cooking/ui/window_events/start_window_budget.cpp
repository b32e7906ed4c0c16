#include "cooking/ui/window_events/start_window_budget.h"

#include <string>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "cooking/state/core/controller_testing.h"

namespace StartWindowBudget {
namespace {

struct Visit {
  int Opened = 0;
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

}  // namespace

void NewVisit() { Current().Opened = 0; }

bool HasRoom() { return Current().Opened < MostPerVisit || InEveryStartWindowGroup(); }

void Counted() { ++Current().Opened; }

bool MeetsEveryStartWindow() { return InEveryStartWindowGroup(); }

bool MayOpen(std::string_view entry) { return HasRoom() && !Waits(entry); }

void Opened(std::string_view entry) {
  ++Current().Opened;
  Clear(entry);
}

void Wait(std::string_view entry) {
  if (!entry.empty()) Current().Waiting.Add(std::string(entry));
}

bool Take(std::string_view entry) {
  if (!MayOpen(entry)) {
    Wait(entry);
    return false;
  }
  Opened(entry);
  return true;
}

bool Waits(std::string_view entry) { return !entry.empty() && Current().Waiting.Contains(entry); }

void Clear(std::string_view entry) {
  if (!entry.empty()) Current().Waiting.Remove(entry);
}

}  // namespace StartWindowBudget
