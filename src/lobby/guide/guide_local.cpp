#include "lobby/guide/guide_local.h"

#include "base/fields.h"

void GuideLocal::Describe(Fields& f) {
  f("FixedGardenToolbox", FixedGardenToolbox);
  f("FixedBlueChest01", FixedBlueChest01);
  f("FixedBrwonChest01", FixedBrwonChest01);
  f("CreateFixedProductCnt", CreateFixedProductCnt);
  f("TutorialStep", TutorialStep);
}

GuideFlag GuideLocal::GetStep(::TutorialStep step) {
  GuideFlag& flag = TutorialStep[step];
  if (!flag) flag = std::make_shared<ReactiveProperty<bool>>(false);
  return flag;
}
