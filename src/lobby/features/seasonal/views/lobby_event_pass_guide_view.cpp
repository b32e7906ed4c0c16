/*
 * Runs the guide line of an event pass and its receive-all button. SetView stores the situation
 * and types the line that fits it; a press runs ReceiveAll, which reads that situation and leaves
 * the playing of the rewards to the host. After the event a press may only change the situation,
 * or, without the ticket, lead on to the purchase view once the rewards have played.
 */
#include "lobby/features/seasonal/views/lobby_event_pass_guide_view.h"

#include <algorithm>

#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/pass_purchase_after_event.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

std::vector<std::pair<int, bool>> GivenPassRewards(const std::string& eventKey,
                                                   std::vector<std::pair<int, bool>> listed) {
  const auto events = LobbyEventController::Instance();
  // Keeps the rewards already accepted. Without a controller none can be confirmed, so the result
  // is empty.
  std::erase_if(listed, [&](const std::pair<int, bool>& reward) {
    return !events || !events->IsAlreadyAcceptReward(eventKey, reward.first, reward.second);
  });
  return listed;
}

bool ListsStep(const std::vector<std::pair<int, bool>>& rewards, int step) {
  return std::ranges::any_of(rewards, [step](const std::pair<int, bool>& reward) { return reward.first == step; });
}

void LobbyEventPassGuideView::Describe(Fields& f) {
  f("Description", _description).Required();
  f("ReceiveAll", _receiveAll).Required();
}

void LobbyEventPassGuideView::SetView(SeasonStepGuideViewType situation,
                                      const std::vector<std::pair<int, bool>>* unreceived) {
  _situation = situation;
  // This comes before the lookups because ReceiveAll hides the object and may call back here to
  // show it again. If the run or its steps are not found, the view is still visible, with its
  // former text.
  GetObject().SetActive(true);
  SetButton(true);
  const auto events = LobbyEventController::Instance();
  const std::string key = _host ? _host->GetKey() : std::string();
  const auto* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(key));
  if (!events || !row || LobbyEventPassStepData::GetAllData(row->PassKey()).empty()) return;
  const int maxStep = LobbyEventPassStepData::GetMaxStep(row->PassKey());
  switch (situation) {
    case SeasonStepGuideViewType::AlreadyPurchased: return SetText("UISeasonStep_TutorialAlreadyPurchased");
    case SeasonStepGuideViewType::AfterPurchase: return SetText("UISeasonStep_TutorialAfterPurchase");
    case SeasonStepGuideViewType::AfterEvent:
      if (unreceived && !unreceived->empty()) return SetText("UISeasonStep_TutorialReceiveAll");
      // Nothing waits here, as null and an empty list count alike. With a top step of 30, a player
      // at 12 gets the AfterEvent line and one at 30 the recommendation.
      return SetText(events->GetRewardPassStep(key) < maxStep ? "UISeasonStep_TutorialAfterEvent"
                                                              : "UISeasonStep_TutorialPurchaseRecommendation");
    default: return;
  }
}

void LobbyEventPassGuideView::SetButton(bool shown) { _receiveAll->GetObject().SetActive(shown); }

void LobbyEventPassGuideView::SetText(std::string_view term) {
  // The earlier typing is ended first, or two tweens would write to the same text.
  Tween::KillOn(_description, true);
  const std::string text = AppUtils::TermFormat(term);
  // Thirty letters a second, as the lobby's dialogues type.
  Tween::Type(_description, text, static_cast<float>(text.size()) / 30.f);
}

void LobbyEventPassGuideView::OnWake() { _receiveAll->OnClick.Add(this, &LobbyEventPassGuideView::OnReceiveAll); }

void LobbyEventPassGuideView::OnReceiveAll() {
  // A press while the routine still runs is dropped, so the rewards are not started twice.
  if (_routine.IsRunning()) return;
  _routine = ReceiveAll();
}

Task<> LobbyEventPassGuideView::ReceiveAll() {
  const auto events = LobbyEventController::Instance();
  if (!_host || !events) co_return;
  const std::string key = _host->GetKey();
  GetObject().SetActive(false);
  // Ticket and step are read before the effect plays, and the check after it uses these same
  // values.
  const bool vip = events->IsVip(key);
  const int step = events->GetRewardPassStep(key);
  // Going to AlreadyPurchased also overwrites the stored situation, which is why the next press
  // passes this branch and reaches the rewards.
  if (_situation == SeasonStepGuideViewType::AfterEvent) {
    // With the ticket the first press only says that its rewards are in too; the next one plays them.
    if (vip) co_return SetView(SeasonStepGuideViewType::AlreadyPurchased, nullptr);
    if (step < 1) co_return co_await _host->StartReceiveAllRewardsFX();
  }
  if (_situation == SeasonStepGuideViewType::AfterPurchase) {
    if (const auto effects = GetEffectController::Instance()) {
      effects->SpawnDespawnEffect("FX_Paperconfetti", GetEffectController::Anchor(HudAnchor::Parent));
    }
  }
  co_await _host->StartReceiveAllRewardsFX();
  if (_situation == SeasonStepGuideViewType::AfterEvent && !vip && step > 0) {
    const auto kind = LobbyEventController::KindOf(key);
    // Set before the view opens, so that it can be read from the start; a key without a kind
    // clears it and opens nothing.
    PassPurchaseAfterEvent() = kind.has_value();
    if (kind) UIViewController::ShowView("EventPassPurchase_" + std::string(EnumName(*kind)), key);
  }
}
REGISTER_COMPONENT(LobbyEventPassGuideView);
