// The main board's first minutes: tap the toolbox, merge the tools it gives, tap again, merge up to the next level,
// then open the blue chest. Each step waits for the one before, so only one hint shows at a time. On the map, the
// second task is pointed out once it can be paid; the book, the backpack and sales are each greeted as they open.

#include "lobby/guide/guide_script.h"

#include <algorithm>

#include "lobby/features/quests/quest_controller.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/guide/steps/flower_guide_steps.h"
#include "lobby/guide/steps/guide_step_buttons.h"
#include "lobby/guide/steps/guide_step_chest.h"
#include "lobby/guide/steps/guide_step_merge.h"
#include "lobby/guide/steps/guide_step_quest.h"

namespace {

constexpr TutorialStep Created[] = {
    TutorialStep::ProductItem1,         TutorialStep::Merge_1_GardenToolBox01,
    TutorialStep::ProductItem2,         TutorialStep::Merge_1_GardenToolBox02,
    TutorialStep::Merge_2_GardenTool01, TutorialStep::OpenChest,
    TutorialStep::OpenBrownChest,       TutorialStep::Quest1020,
    TutorialStep::QuestClear1040,       TutorialStep::UnlockBook,
    TutorialStep::UnlockShopInven,      TutorialStep::UnlockShopSale,
};

/// The second task: the first is the lesson's own.
constexpr int FirstGuidedQuest = 1020;
/// The level's popup waits for this one.
constexpr int LevelUpQuest = 1040;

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
  // The first merge is a step of the first-play funnel.
  GuideStepLinks firstMerge = after(ProductItem1);
  firstMerge.AppEventV2 = GuideAppEventV2{AnalyticsController::FirstProgress_V2::First_Merge_Finished};
  guide.Instantiate<GuideStepMerge>(Merge_1_GardenToolBox01, ItemType::huayuan_gongju_01, "TUTORIAL_Merge1",
                                    firstMerge);
  guide.Instantiate<GuideStepProduct>(ProductItem2, GuideStepProduct::GardenToolbox, std::pair{2, 4},
                                      "TUTORIAL_Product2", after(Merge_1_GardenToolBox01));
  guide.Instantiate<GuideStepMerge>(Merge_1_GardenToolBox02, ItemType::huayuan_gongju_01, "TUTORIAL_Merge1",
                                    after(ProductItem2));
  guide.Instantiate<GuideStepMerge>(Merge_2_GardenTool01, ItemType::huayuan_gongju_02, "TUTORIAL_Merge2",
                                    after(Merge_1_GardenToolBox02));
  // The chest has no link of its own: it is made only once the merges are done, so that its hand waits for them.
  GuideSteps::FirstTrue(guide.GetStep(Merge_2_GardenTool01)).Subscribe(&guide, [&guide](bool) {
    guide.Instantiate<GuideStepOpenChest>(OpenChest);
  });
  guide.Instantiate<GuideStepOpenBrownChest>(OpenBrownChest);

  // The task waits for the board's lesson, whose hands would otherwise meet it at every return to the map.
  guide.Instantiate<GuideStepQuestComplete>(Quest1020, FirstGuidedQuest, guide.CreateGuidePreSolving(OpenChest));
  guide.Instantiate<GuideStepQuestClear>(QuestClear1040, LevelUpQuest);
  if (const auto quests = QuestController::Instance()) {
    guide.Instantiate<GuideStepShowClickBook>(UnlockBook,
                                              quests->ObservableQuestClear(GuideController::QuestIDBoookOpen));
    guide.Instantiate<GuideStepShowClickInventory>(UnlockShopInven,
                                                   quests->ObservableQuestClear(GuideController::QuestIdInventory));
    guide.Instantiate<GuideStepShopSale>(UnlockShopSale,
                                         quests->ObservableQuestClear(GuideController::QuestIdShopOpen1));
  }
  FlowerGuideSteps::Create(guide);
}

}  // namespace GuideScript
