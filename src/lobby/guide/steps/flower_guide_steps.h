#pragma once

#include <string>
#include <vector>

#include "lobby/guide/guide_step.h"

// The guide's steps of the flower garden's first visits. Each waits for one first-time event and records it; some
// point at the shed or say a line.

class FlowerGardenInventoryController;
class GuideController;
class MergeBoardController;
class ScreenController;
struct FlowerFactoryQuestReady;

/// Records the first time the flower garden's board is shown.
class TutorialStepFlowerGardenFirstMissionGame final : public GuideStepObject {
 public:
  TutorialStepFlowerGardenFirstMissionGame(GuideStepIdentity identity, Ref<MergeBoardController> mergeBoardManager,
                                           ScreenController* screenManager)
      : _identity(std::move(identity)),
        _mergeBoardManager(std::move(mergeBoardManager)),
        _screenManager(screenManager) {}

  void Initialize() override;
  void Finish();

 private:
  GuideStepIdentity _identity;
  Ref<MergeBoardController> _mergeBoardManager;
  ScreenController* _screenManager;
};

/// Points at the shed whose quest can first be handed in.
class GuideStepFlowerGardenFactoryFirstQuestReady final : public GuideStepObject {
 public:
  explicit GuideStepFlowerGardenFactoryFirstQuestReady(GuideStepIdentity identity) : _identity(std::move(identity)) {}

  void Initialize() override;
  void Finish(const FlowerFactoryQuestReady& message);

 private:
  GuideStepIdentity _identity;
};

/// Takes the hand away once a shed first starts working.
class GuideStepFlowerGardenFactoryFirstWork final : public GuideStepObject {
 public:
  explicit GuideStepFlowerGardenFactoryFirstWork(GuideStepIdentity identity) : _identity(std::move(identity)) {}

  void Initialize() override;
  void Finish();

 private:
  GuideStepIdentity _identity;
};

/// Two lines on the first flower grown to the top of its chain.
class GuideStepFlowerGardenSpawnMaxFlower final : public GuideStepObject {
 public:
  static constexpr const char* Terms[] = {"Tutorial_flower_dialogue2", "Tutorial_flower_dialogue3"};

  explicit GuideStepFlowerGardenSpawnMaxFlower(GuideStepIdentity identity) : _identity(std::move(identity)) {}

  void Initialize() override;
  void Finish();

 private:
  GuideStepIdentity _identity;
};

/// A line on the basket, the first time it changes while the board is shown.
class GuideStepFlowerGardenFactoryFirstInventory final : public GuideStepObject {
 public:
  static constexpr const char* Term = "Tutorial_flower_dialogue4";

  GuideStepFlowerGardenFactoryFirstInventory(GuideStepIdentity identity,
                                             Ref<FlowerGardenInventoryController> inventoryManager,
                                             ScreenController* screenManager)
      : _identity(std::move(identity)), _inventoryManager(std::move(inventoryManager)), _screenManager(screenManager) {}

  void Initialize() override;
  void Finish();

 private:
  GuideStepIdentity _identity;
  Ref<FlowerGardenInventoryController> _inventoryManager;
  ScreenController* _screenManager;
};

namespace FlowerGuideSteps {

/// Makes the unfinished ones once the lemon tree's task has opened the garden.
void Create(GuideController& guide);

}  // namespace FlowerGuideSteps
