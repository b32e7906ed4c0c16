/*
 * Gives two pointing hints. The level hint listens to a merged stream of view, screen, dialogue
 * and board events, and once they settle it shows a named hand if the level is 1 and no view is
 * open; a rise above level 1 sets the flag and ends all its subscriptions. The other hint runs
 * once as a chain: an optional dialogue finish, a condition, a short delay, then the hand and an
 * optional line.
 */
#include "lobby/guide/steps/guide_step_level_up.h"

#include "base/message_broker.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "events/board_events.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/story/dialogue_controller.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

GuideStepLevelUp::GuideStepLevelUp(GuideStepIdentity identity, Ref<Transform> levelClick)
    : _identity(std::move(identity)), _levelClick(std::move(levelClick)) {}

void GuideStepLevelUp::Initialize() {
  const Observable<bool> life = GuideSteps::FirstTrue(_identity.Property);
  const auto views = UIViewController::Instance();
  const auto screens = ScreenController::Instance();
  if (!views || !screens) return;
  using MessageBroker::Receive;
  const Observable<int> stackCount = views->AllStack().ObserveCountChanged();
  Streams::AnyOf(stackCount, screens->ScreenState(), Receive<DialogueFinish>(), Receive<UIViewPush>(),
                 Receive<UIViewPop>(), Receive<TutorialStepFinish>(), Receive<ItemMoveRestore>(), Receive<ItemMove>(),
                 Receive<ItemSpawn>())
      .Debounce(HintDebounce)
      .TakeUntil(life)
      .Subscribe(this, [this] {
        // Both conditions are read after the debounce, so a view opened or a level gained during
        // the wait cancels the hint.
        if (UserData::Instance()->Level.Value() == 1 && IsEmptyView()) RunLevelClickPoint();
      });
  // A jump past level 2 finishes the step too, since the filter accepts anything above 1, and
  // `First` keeps later levels from finishing it again.
  UserData::Instance()
      ->Level.Where([](int level) { return level > 1; })
      .First()
      .TakeUntil(life)
      .Subscribe(this, [this](int) { Finish(); });
  // The hand goes whenever the stack turns from empty to covered or back.
  stackCount.Select([](int count) { return count == 0; })
      .DistinctUntilChanged()
      .TakeUntil(life)
      .Subscribe(this, [](bool) { HideClickPoint(); });
}

void GuideStepLevelUp::Finish() {
  *_identity.Property = true;
  HideClickPoint();
}

void GuideStepLevelUp::ShowClickPoint(const Ref<Transform>& target) {
  if (!GuideHandClick::IsShow()) GuideHandClick::Spawn(target, ClickPointId);
}

void GuideStepLevelUp::HideClickPoint() {
  if (GuideHandClick::ShowId() == ClickPointId) GuideHandClick::Despawn();
}

// A missing view controller counts as nothing open here, while `IsOpenViewPlayerLevel` answers
// false in that case.
bool GuideStepLevelUp::IsEmptyView() {
  const auto views = UIViewController::Instance();
  return !views || views->IsEmpty();
}

bool GuideStepLevelUp::IsOpenViewPlayerLevel() {
  const auto views = UIViewController::Instance();
  return views && views->VisibleContainsName(ViewDB::PlayerLevel);
}

GuideStepShowClickDialogueAfter::GuideStepShowClickDialogueAfter(ReadOnlyReactiveProperty<bool> condition,
                                                                 std::string msg,
                                                                 std::optional<GuideConditionDialogueAfter> dialogues,
                                                                 Ref<Transform> target)
    : _property(std::move(condition)),
      _msg(std::move(msg)),
      _conditionDialogueGroup(std::move(dialogues)),
      _rectTransform(std::move(target)) {}

// Without named dialogues the wait starts at once. Otherwise only the first matching finish starts
// it, so replaying a dialogue shows nothing more. The filter holds its own copy of the groups.
void GuideStepShowClickDialogueAfter::Initialize() {
  if (!_conditionDialogueGroup) return ShowAfterDelay().Forget();
  MessageBroker::Receive<DialogueFinish>()
      .First(
          [groups = *_conditionDialogueGroup](const DialogueFinish& finish) { return groups.Contains(finish.Group); })
      .Subscribe(this, [this](const DialogueFinish&) { ShowAfterDelay().Forget(); });
}

// A condition that became true before the dialogue ended passes straight through. It is not read
// again after the delay, so turning false in that time does not stop the hint.
Task<> GuideStepShowClickDialogueAfter::ShowAfterDelay() {
  co_await Wait::Until([this] { return _property.Value(); });
  co_await Wait::Seconds(Delay);
  Run();
}

void GuideStepShowClickDialogueAfter::Run() {
  // A target gone with its view takes only the hand away: the line still helps.
  GuideHandClick::Spawn(_rectTransform);
  if (!_msg.empty()) GuideSteps::ShowDialog(_msg, true);
}
