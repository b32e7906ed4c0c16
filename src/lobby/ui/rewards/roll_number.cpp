/*
 * Animates points being added to a levelled bar, one level per pass. RollNumber picks where the
 * bar stops, CountUp moves it there, and any surplus is rolled into the next level by a new,
 * detached pass.
 */
#include "base/format.h"
#include "base/math.h"
#include "engine/render/text.h"
#include "engine/ui/slider.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"

namespace {

using Roll = UIEventHandleManage::Roll;

constexpr int Steps = 50;
constexpr int FullLastLevel = -1;
constexpr int NoSuchLevel = -2;

void ShowPoints(const Roll& roll, float points, int total) {
  if (roll.SliderText) roll.SliderText->SetText(Format("{0}/{1}", Math::ToInt(points), total));
  // A level without a positive total shows an empty bar instead of dividing by zero.
  if (roll.Bar) roll.Bar->SetValue(total > 0 ? points / total : 0);
}

void ShowLevel(const Roll& roll, int points, int total) {
  if (roll.LevelText) roll.LevelText->SetText(ToText(roll.Level));
  ShowPoints(roll, points, total);
}

}  // namespace

Task<> UIEventHandleManage::RollNumber(Roll roll) {
  const int reached = roll.Current + roll.Add;
  const int nextTotal = roll.TotalOf(roll.Level + 1);
  const int total = roll.TotalOf(roll.Level);
  if (nextTotal <= 0 && nextTotal != FullLastLevel && nextTotal != NoSuchLevel) co_return;

  const bool levelsUp = nextTotal > 0 && reached >= total;
  // With 30 points, 100 to add and a total of 80, the bar stops at 80 and 50 carry over. On the
  // full last level it stops at the total too, but nothing carries over.
  const int end = levelsUp || nextTotal == FullLastLevel ? total : reached;
  co_await CountUp(roll, end, total);
  if (!levelsUp) co_return ShowLevel(roll, end, total);

  roll.Add = reached - total;
  roll.Current = 0;
  ++roll.Level;
  ShowLevel(roll, 0, nextTotal);
  RollNumber(roll).Forget();
}

Task<> UIEventHandleManage::CountUp(Roll roll, int end, int total) {
  for (int step = 1; step <= Steps; ++step) {
    ShowPoints(roll, roll.Current + static_cast<float>(end - roll.Current) * step / Steps, total);
    co_await Wait::Seconds(0.01f);
  }
}
