// The main board's first minutes: tap the toolbox, merge the tools it gives, tap again, merge up to the next level,
// then open the blue chest. Each step waits for the one before, so only one hint shows at a time.

#include "lobby/guide/guide_script.h"

#include <algorithm>

#include "lobby/guide/guide_controller.h"
#include "lobby/guide/steps/guide_step_merge.h"

namespace {

constexpr TutorialStep Created[] = {
    TutorialStep::ProductItem1,         TutorialStep::Merge_1_GardenToolBox01,
    TutorialStep::ProductItem2,         TutorialStep::Merge_1_GardenToolBox02,
    TutorialStep::Merge_2_GardenTool01,
};

}  // namespace

namespace GuideScript {

bool IsCreated(TutorialStep step) { return std::ranges::find(Created, step) != std::end(Created); }

void Create(GuideController& guide) {
  using enum TutorialStep;
  const auto after = [&guide](TutorialStep step) {
    return GuideStepLinks{.PreSolving = guide.CreateGuidePreSolving(step)};
  };
  guide.Instantiate<GuideStepProduct>(ProductItem1, GuideStepProduct::GardenToolbox, std::pair{0, 2},
                                      "TUTORIAL_Product1");
  guide.Instantiate<GuideStepMerge>(Merge_1_GardenToolBox01, ItemType::huayuan_gongju_01, "TUTORIAL_Merge1",
                                    after(ProductItem1));
  guide.Instantiate<GuideStepProduct>(ProductItem2, GuideStepProduct::GardenToolbox, std::pair{2, 4},
                                      "TUTORIAL_Product2", after(Merge_1_GardenToolBox01));
  guide.Instantiate<GuideStepMerge>(Merge_1_GardenToolBox02, ItemType::huayuan_gongju_01, "TUTORIAL_Merge1",
                                    after(ProductItem2));
  guide.Instantiate<GuideStepMerge>(Merge_2_GardenTool01, ItemType::huayuan_gongju_02, "TUTORIAL_Merge2",
                                    after(Merge_1_GardenToolBox02));
}

}  // namespace GuideScript
