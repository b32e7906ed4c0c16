/*
 * Runs two sliding quest cards: one announces newly opened quests from a queue, the other hints
 * that an open quest can be paid for. The hint begins with a star update, which is compared with
 * the costs of the open quests; a waiting task then holds it back until the lobby is visible and
 * triggers the card on the lobby bar. Both cards share one slide-and-fade routine, and each keeps
 * a flag so that a second run can't start over the first.
 */
#include "lobby/ui/widgets/quest_widgets.h"

#include <algorithm>

#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/localization/localization.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/views/quest_small_views.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "views/base_popup.h"

namespace {

std::vector<int> StarCostsOfOpenQuests() {
  std::vector<int> costs;
  const auto quests = QuestController::Instance();
  if (!quests) return costs;
  for (const int id : quests->GetOpenedQuestList()) {
    // Only the first needed count is taken as the cost. Quests without a row or without a count
    // are left out, so they never cause a hint.
    if (const auto* row = QuestData::GetData(id); row && !row->NeedItemCount.empty())
      costs.push_back(row->NeedItemCount.front());
  }
  return costs;
}

/// Hints at a quest that the stars now pay for, as soon as the lobby can be seen. Its object outlives the scenes.
class QuestTips final : public Component {
  void OnStart() override { EventManager::Subscribe(this, &QuestTips::OnUpdateStar); }
  void OnDestroy() override { EventManager::Unsubscribe(this, &QuestTips::OnUpdateStar); }

  void OnUpdateStar(const UpdateStar& stars) {
    // When stars are added, only costs crossed by this change count: going from 3 to 5 makes 4 and
    // 5 due, but not 3, which was affordable before. For other updates, whatever the new total
    // covers is due.
    const auto isDue = [&](int cost) { return cost <= stars.NewValue && (!stars.IsAdd || cost > stars.OldValue); };
    // One waiting hint is enough, so updates that arrive meanwhile start no second task.
    if (!_isPending && std::ranges::any_of(StarCostsOfOpenQuests(), isDue)) HintInLobby().Forget();
  }

  static Ref<WidgetQuestTips> Widget() {
    // Looked up anew at each use, because the waiting task can outlast the bar it first found.
    const auto bar = LobbyUIController::Instance();
    return bar ? bar->WidgetQuestTips : nullptr;
  }

  Task<> HintInLobby() {
    _isPending = true;
    // A dialogue covers the bar, and its name tag would sit over the card.
    co_await Wait::Until(
        [] { return Widget() && CookingStatus::IsLoadingCoverGone() && !DialogueController::IsProgress(); });
    co_await Wait::Seconds(0.5f);
    // Cleared before the last check, so a hint dropped for a tutorial doesn't block the later
    // ones. The widget is checked again because the bar may have gone during the pause.
    _isPending = false;
    if (Widget() && !CookingStatus::IsTutorialActive()) Widget()->Trigger();
  }

  bool _isPending = false;
};

}  // namespace

REGISTER_COMPONENT(QuestTips);
REGISTER_COMPONENT(WidgetQuest);
REGISTER_COMPONENT(WidgetQuestTips);

void SlidingCard::Describe(Fields& f) {
  f("From", _start);
  f("To", _target);
}

Task<> SlidingCard::SlideAndFade(float staySeconds, float fadeSeconds) {
  const auto group = GetObject().GetOrAddComponent<CanvasGroup>();
  // A fade left over from a cut-off run would go on lowering the alpha that is reset next.
  Tween::KillOn(group);
  group->SetAlpha(1);
  // Moved to the start before it is switched on, so the card doesn't flash where the last run
  // ended.
  GetTransform().SetLocalPosition(_start);
  SetActive(true);
  co_await Tween::LocalMove(this, _target, 1);
  co_await Tween::Fade(group, 0, fadeSeconds).SetDelay(staySeconds);
}

void WidgetQuest::Describe(Fields& f) {
  SlidingCard::Describe(f);
  f("Icon", _icon).Required();
  f("Count", _expCount).Required();
  f("Description", _description).Required();
}

// Must be read before the first Fill, which replaces the icon.
void WidgetQuest::OnWake() { _defaultIcon = _icon->GetSprite(); }

void WidgetQuest::Add(const std::vector<int>& questIds) {
  if (!UserData::Instance()->GameLockSetting->TaskUnlock) return;
  _questIds.insert(_questIds.end(), questIds.begin(), questIds.end());
  // Ids added during a run are picked up by its loop, which tests the queue again after each card.
  // No wait lies between the loop's last test and the clearing of the flag, so an id can't be left
  // behind.
  if (!std::exchange(_isPlaying, true)) Play().Forget();
}

Task<> WidgetQuest::Play() {
  while (!_questIds.empty()) {
    co_await Wait::NextFrame();
    Fill(_questIds.front());
    _questIds.pop_front();
    // A card takes about 1.8 seconds: 1 to slide, 0.3 to stay and 0.5 to fade.
    co_await SlideAndFade(0.3f, 0.5f);
  }
  _isPlaying = false;
  SetActive(false);
}

void WidgetQuest::Fill(int questId) {
  const auto* row = QuestData::GetData(questId);
  if (!row) return;
  _description->SetQuestId(questId);
  const auto rewards = QuestData::GetReward(questId);
  // Only the first reward's count is shown; without rewards the text is emptied, so the last
  // quest's number doesn't linger.
  _expCount->SetText(rewards && !rewards->empty() ? Format("{0}", rewards->front().Count) : std::string());
  // A quest whose picture is missing keeps the card's own icon rather than the last quest's.
  const Sprite sprite = QuestTaskImage(*row);
  _icon->SetSprite(sprite ? sprite : _defaultIcon);
}

void WidgetQuestTips::Describe(Fields& f) {
  SlidingCard::Describe(f);
  f("Duration", _duration);
}

void WidgetQuestTips::Trigger() {
  if (std::exchange(_isPlaying, true)) return;
  // OnDisable clears the flag but leaves the task alone, so an earlier run may still be waiting
  // and would move the card along with the new one.
  _playing.Cancel();
  _playing = Play();
}

Task<> WidgetQuestTips::Play() {
  co_await Wait::NextFrame();
  co_await SlideAndFade(_duration, 1);
  _isPlaying = false;
  SetActive(false);
}

// A dialogue that starts while the card is up would have its name tag over it; the hint can wait for the next star.
void WidgetQuestTips::OnUpdate() {
  if (!_isPlaying || !DialogueController::IsProgress()) return;
  _playing.Cancel();
  // The cancelled task no longer reaches its own clean-up; switching the card off clears the flag
  // through OnDisable, so the next Trigger is accepted.
  SetActive(false);
}

void WidgetQuestTips::ShowQuestPopup() {
  if (CookingStatus::IsTutorialActive()) return;
  if (!UIViewController::CheckViewIsHide<BasePopup>(ViewDB::Regional)) UIViewController::HideView(ViewDB::Regional);
  UIViewController::ShowView(ViewDB::Quest);
}
