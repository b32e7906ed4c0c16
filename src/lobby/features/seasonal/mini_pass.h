#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// The small pass of a seasonal pass event: which reward its receive button takes next, how far its bars stand, and
/// where a step marker stands against the pass. Read from the run's points and its kind's step rows.
namespace MiniPass {

/// Reached and not yet taken; with `checkVip`, a reward of the ticket's side also needs the ticket.
bool CanGetReward(std::string_view eventKey, int step, bool isVip, bool checkVip);

/// The first reward that waits, from step 1 up to the next step to reach; the ticket's side first once bought.
std::optional<std::pair<int, bool>> ChooseNextReward(std::string_view eventKey);

enum class SliderKind { Default = 0, Full = 1, NextReward = 2 };

struct SliderState {
  float Value = 0;  ///< From 0 to 1.
  std::string Text;
  bool Jump = false;  ///< Nothing to measure: the bar is set full at once rather than gliding there.
};

struct SliderOptions {
  SliderKind Kind = SliderKind::Default;
  int TargetStep = -1;  ///< -1: the step after the reached one.
  bool ShowMaxExp = false;
};

/// The bar of a run's pass at its points. Without a step to measure against the bar is full and says nothing.
SliderState Slider(std::string_view eventKey, const SliderOptions& options);

/// Where the pass stands against a marker's step.
enum class Side { Below, At, Beyond };
inline Side SideOf(int reached, int marker) {
  return reached < marker ? Side::Below : reached == marker ? Side::At : Side::Beyond;
}

}  // namespace MiniPass
