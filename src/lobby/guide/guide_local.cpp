/*
 * Ties the guide's record to its field names and hands out the shared step flags, which GetStep
 * creates on first request and SkipBoardLesson sets through it.
 */
#include "lobby/guide/guide_local.h"

#include "base/fields.h"

namespace {

/// The board's first minutes and the task pointed out after them, which only a new player is walked through.
constexpr TutorialStep BoardLesson[] = {
    TutorialStep::ProductItem1,         TutorialStep::Merge_1_GardenToolBox01,
    TutorialStep::ProductItem2,         TutorialStep::Merge_1_GardenToolBox02,
    TutorialStep::Merge_2_GardenTool01, TutorialStep::OpenChest,
    TutorialStep::OpenBrownChest,       TutorialStep::Quest1020,
};

}  // namespace

void GuideLocal::Describe(Fields& f) {
  // Changing one of these names, spelling included, would cut the member off from what was saved
  // under the old one.
  f("FixedGardenToolbox", FixedGardenToolbox);
  f("FixedBlueChest01", FixedBlueChest01);
  f("FixedBrwonChest01", FixedBrwonChest01);
  f("CreateFixedProductCnt", CreateFixedProductCnt);
  f("TutorialStep", TutorialStep);
}

GuideFlag GuideLocal::GetStep(::TutorialStep step) {
  // A reference into the map, so the flag made below is stored there.
  GuideFlag& flag = TutorialStep[step];
  if (!flag) flag = std::make_shared<ReactiveProperty<bool>>(false);
  return flag;
}

void GuideLocal::SkipBoardLesson() {
  for (const ::TutorialStep step : BoardLesson) *GetStep(step) = true;
  FixedGardenToolbox.clear();
  FixedBlueChest01.clear();
  FixedBrwonChest01.clear();
}
