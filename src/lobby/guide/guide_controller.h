#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/cancellation.h"
#include "base/disposable.h"
#include "base/enum.h"
#include "base/reactive_property.h"
#include "engine/injection/container.h"
#include "engine/injection/service.h"
#include "lobby/guide/guide_local.h"
#include "lobby/guide/guide_step.h"

class ItemContent;
DECLARE_NAMED_ENUM(ItemType);

/// Leads a new player over the main board: keeps the guide's saved flags and scripted products, makes the guide steps
/// and hints a producer when a beginner leaves the board untouched. One lives with each lobby scene.
class GuideController final : public Service, public IInitializable, public IDisposable {
 public:
  static constexpr int QuestIdInventory = 1030;
  static constexpr int QuestIdUnlockItem = 1030;
  static constexpr int QuestIdFriendsOpen = 1170;
  static constexpr int QuestIdShopOpen1 = 2250;
  static constexpr int QuestIdShopOpen2 = 2250;
  static constexpr int QuestIDBoookOpen = 1130;
  /// The idle hint is for players up to this level.
  static constexpr int IdleHintLevel = 3;
  static constexpr double IdleHintSeconds = 5;

  explicit GuideController(Container& container);
  /// None outside the lobby.
  static Ref<GuideController> Instance();

  void Initialize() override;
  void Dispose() override;

  // The steps' flags.
  /// A step asked about for the first time gets its unfinished flag, saved with the profile.
  bool IsFinish(TutorialStep step) { return GetStep(step)->Value(); }
  void SetFinish(TutorialStep step);
  GuideFlag GetStep(TutorialStep step);

  /// Makes a step and starts it, unless it is finished already. Its constructor takes the step, its flag, then `args`.
  template <class T, class... Args>
  Ref<T> Instantiate(TutorialStep step, Args&&... args) {
    if (IsFinish(step)) return nullptr;
    return Instantiate<T>(GuideStepIdentity{step, GetStep(step)}, std::forward<Args>(args)...);
  }
  /// Makes and starts a step that keeps no flag of its own.
  template <class T, class... Args>
  Ref<T> Instantiate(Args&&... args) {
    const Ref<T> step = MakeRef<T>(std::forward<Args>(args)...);
    _steps.push_back(step);
    step->Initialize();
    return step;
  }
  GuidePreSolving CreateGuidePreSolving(TutorialStep step) { return {GetStep(step)}; }
  GuideTakeUntil CreateGuideTakeUntil(TutorialStep step) { return {GetStep(step)}; }
  /// A copy, so that the caller's list may change afterwards.
  static GuideConditionDialogueAfter CreateGuideConditionDialogueAfter(std::vector<int> groups) {
    return {std::move(groups)};
  }

  // What the steps point at on the main board.
  /// The first of that type that is free to use.
  Ref<ItemContent> GetItem(ItemType type) const;
  /// One free item of that type, and another to drop it on, which may be locked.
  std::optional<std::pair<Ref<ItemContent>, Ref<ItemContent>>> GetMergeItems(ItemType type) const;

  // The scripted products of the first toolbox and chests; callers test before they pop.
  bool HasFixedGardenToolbox() const { return !_local->FixedGardenToolbox.empty(); }
  bool HasFixedBlueChest01() const { return !_local->FixedBlueChest01.empty(); }
  bool HasFixedBrwonChest01() const { return !_local->FixedBrwonChest01.empty(); }
  ItemType PopFixedGardenToolbox();
  ItemType PopFixedBlueChest01();
  ItemType PopFixedBrwonChest01();
  bool FixedProductFinish() const { return !HasFixedGardenToolbox(); }

  /// False while a product step waits for its quest to be cleared: the producers hold still meanwhile.
  ReadOnlyReactiveProperty<bool> PossibleReachingProduct();

  /// For testers: the gate quests done and every step of the main board finished.
  void ForceClearAll();
  void ForceClearID(int questId);

  /// The lobby's guide record.
  GuideLocal& Local() const { return *_local; }
  /// The lobby's services, for the steps.
  template <class T>
  Injected<T> Resolve() const {
    return _container->TryResolve<T>();
  }

 private:
  void ForceFinishBoardSteps();
  bool HasPossibleTool() const;
  void WatchIdle();
  Task<> ShowIdleHint(CancellationToken token);

  Ref<Container> _container;
  std::shared_ptr<GuideLocal> _local;
  std::vector<Ref<Object>> _steps;
  std::optional<ReactiveProperty<bool>> _holdReachingProduct;
  // The idle hint: shown or counting down, and what ends the count.
  bool _idleShown = false;
  std::optional<CancellationSource> _idleCancel;
  Disposable _idleWatch;
};
