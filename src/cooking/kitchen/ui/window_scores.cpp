#include "cooking/kitchen/ui/window_scores.h"

#include <algorithm>

#include "base/format.h"
#include "base/math.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/social/controller_scores.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/social/rating_list.h"
#include "cooking/utils/view_behaviours.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "events/level_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Window_Scores);

namespace {

/// The list lays its rows out by their own heights, so a spacer's height is its size as well as its minimum.
void SetSpacerHeight(LayoutElement& spacer, float height) {
  spacer.MinHeight = height;
  Transform& transform = spacer.GetTransform();
  transform.SetSize({transform.Size().x, height});
}

}  // namespace

void Window_Scores::Describe(Fields& f) {
  f("RaitingList", RaitingList);
  f("CongratsEffect", CongratsEffect);
  f("OldPosDummy", OldPosDummy);
  f("NewPosDummy", NewPosDummy);
  f("Scroll", Scroll);
  f("MaskTransform", MaskTransform);
}

bool Window_Scores::CheckDescription() const {
  if (RaitingList && CongratsEffect && OldPosDummy && NewPosDummy && Scroll && MaskTransform) return true;
  Log::TraceError(Tag_Cooking_Log::Window, this, "Window_Scores. Wrong description!");
  return false;
}

float Window_Scores::MoveUpTime(int oldRank, int newRank) {
  return static_cast<float>(std::clamp(oldRank - newRank - 2, 0, 8)) * 0.2f + 0.5f;
}

int Window_Scores::OldRank(std::vector<int> scores, int meIndex, int oldScore) {
  scores[meIndex] = oldScore;
  std::ranges::stable_sort(scores, std::greater{});
  return static_cast<int>(std::ranges::find(scores, oldScore) - scores.begin());
}

// Read as the panel wakes, not as it starts: the win window fills it in the frame that shows it, before its start.
void Window_Scores::OnWake() {
  if (OldPosDummy) _originMinHeight = OldPosDummy->MinHeight;
}

void Window_Scores::OnStart() {
  EventManager::Subscribe<Social_LoggedInChange>(this, &Window_Scores::OnSocialChange);
  EventManager::Subscribe<Social_FriendsChange>(this, &Window_Scores::OnSocialChange);
}

void Window_Scores::OnDisable() {
  _animIsPlaying = false;
  EventManager::Unsubscribe(this, &Window_Scores::OnScoresChange);
  EventManager::Unsubscribe<Social_LoggedInChange>(this, &Window_Scores::OnSocialChange);
  EventManager::Unsubscribe<Social_FriendsChange>(this, &Window_Scores::OnSocialChange);
}

void Window_Scores::Init(const LevelId& levelId) {
  EventManager::Subscribe(this, &Window_Scores::OnScoresChange);
  _levelId = levelId;
  UpdateStatus();
}

void Window_Scores::UpdateStatus() {
  if (CongratsEffect) {
    CongratsEffect->GetObject().SetActive(false);
    CongratsEffect->Local = false;
  }
  SetupFriends();
  if (RaitingList) RaitingList->SetFriendsScrollPosition();
  Controller_Scores::Instance()->PostScore(_levelId, false);
  Controller_Scores::Instance()->UpdateScores(_levelId);
}

void Window_Scores::SetupFriends() {
  if (!RaitingList) return;
  RaitingList->SetupFriends(_levelId);
  for (const Ref<LayoutElement>& dummy : {OldPosDummy, NewPosDummy}) {
    if (dummy) SetSpacerHeight(*dummy, _originMinHeight);
  }
  const int me = RaitingList->MeIndex();
  if (me < 0) {
    // Nobody to compare with: the list simply starts at its top.
    _seq =
        Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(0.1f).AppendCallback({this, [this] {
                                                                                         if (Scroll)
                                                                                           Scroll->SetVerticalPosition(
                                                                                               1);
                                                                                       }});
    return;
  }
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen || RaitingList->ScoresInfo.empty() || me >= static_cast<int>(RaitingList->PlayerPads.size())) return;
  const Ref<FriendPad> row = RaitingList->PlayerPads[me];
  const int oldScore = kitchen->ScoreOnStart;
  std::vector<int> scores;
  for (const FriendPad::Info& info : RaitingList->ScoresInfo) scores.push_back(info.Score);
  _oldRankPos = OldRank(scores, me, oldScore);
  if (RaitingList->ScoresInfo[me].Score > oldScore && me >= _oldRankPos && CongratsEffect) {
    CongratsEffect->CopyFrom = &row->GetTransform();
    CongratsEffect->GetObject().SetActive(true);
  }
  if (me < _oldRankPos && _oldRankPos >= 0 && row && !_animIsPlaying) return ChangePads(row);
  _seq =
      Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(0.1f).AppendCallback({this, [this, row] {
                                                                                       if (row)
                                                                                         CenterOn(row->GetTransform());
                                                                                     }});
}

void Window_Scores::CenterOn(Transform& row) {
  if (Scroll) Scroll->SetNormalizedPosition(Scroll->PositionCentering(row));
}

void Window_Scores::PlaceRow(Transform& row, Transform& slot) const {
  Layout::Flush();
  Vector3 at = slot.Position();
  // Lifted out of the list, the row is not masked by it: where its slot has scrolled out of sight, it waits at the
  // list's edge rather than show over the rest of the window.
  if (MaskTransform) {
    const Rect own = row.LocalRect();
    const float below = row.Position().y - row.LocalToWorld({0, own.y, 0}).y;
    const float above = row.LocalToWorld({0, own.y + own.height, 0}).y - row.Position().y;
    const Rect view = MaskTransform->LocalRect();
    const float bottom = MaskTransform->LocalToWorld({0, view.y, 0}).y;
    const float top = MaskTransform->LocalToWorld({0, view.y + view.height, 0}).y;
    if (top - bottom >= below + above) at.y = std::clamp(at.y, bottom + below, top - above);
  }
  row.SetPosition(at);
}

void Window_Scores::LabelRanks(bool beforeClimb) {
  const int me = RaitingList->MeIndex();
  const std::vector<Ref<FriendPad>>& pads = RaitingList->PlayerPads;
  for (int i = 0; i < static_cast<int>(pads.size()); ++i) {
    if (!pads[i] || !pads[i]->RankLabel) continue;
    int rank = i + 1;
    // The rows the player passes stood one place higher, and the player at the old rank.
    if (beforeClimb && i == me) rank = _oldRankPos + 1;
    if (beforeClimb && i > me && i <= _oldRankPos) rank = i;
    pads[i]->RankLabel->SetText(Format("{0}", rank));
  }
  // The player's row climbs by its new score: below, it shows the best it had.
  if (me < 0 || me >= static_cast<int>(pads.size()) || !pads[me] || !pads[me]->ScoreLabel) return;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const int score = beforeClimb && kitchen ? kitchen->ScoreOnStart : RaitingList->ScoresInfo[me].Score;
  pads[me]->ScoreLabel->SetText(Format("{0}", score));
}

void Window_Scores::ChangePads(const Ref<FriendPad>& me) {
  if (!OldPosDummy || !NewPosDummy || !Scroll || !CongratsEffect) return;
  _animIsPlaying = true;
  Scroll->SetEnabled(false);
  const Ref<Transform> rows = OldPosDummy->GetTransform().Parent();
  Transform& oldDummy = OldPosDummy->GetTransform();
  Transform& newDummy = NewPosDummy->GetTransform();
  oldDummy.SetAsLastSibling();
  newDummy.SetAsLastSibling();
  // The old spacer stands after the row that holds the old rank, the new one where the player's row was.
  for (const Ref<FriendPad>& pad : RaitingList->PlayerPads) {
    if (pad && !pad->IsHide() && pad->RankLabel && pad->RankLabel->GetText() == Format("{0}", _oldRankPos + 1)) {
      oldDummy.SetSiblingIndex(pad->GetTransform().SiblingIndex() + 1);
      break;
    }
  }
  newDummy.SetSiblingIndex(me->GetTransform().SiblingIndex());
  // Until the row climbs the list reads as it stood before the level, or a "1" would wait under a "2".
  LabelRanks(true);
  const float targetHeight = NewPosDummy->MinHeight;
  SetSpacerHeight(*NewPosDummy, 1);
  oldDummy.GetObject().SetActive(true);
  newDummy.GetObject().SetActive(true);
  Transform& row = me->GetTransform();
  row.SetParent(CongratsEffect->GetTransform().Parent(), true);
  row.SetAsLastSibling();
  const float moveUp = MoveUpTime(_oldRankPos, RaitingList->MeIndex());
  const Ref<FriendPad> kept = me;
  // Until it climbs, the row rides in its old slot. Places are read as the sequence runs, never as it is built: the
  // window may still be popping in from nothing, and the list may scroll.
  const auto stay = [this, kept] {
    if (kept) PlaceRow(kept->GetTransform(), OldPosDummy->GetTransform());
  };
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .InsertCallback(1, {this,
                                 [this, stay] {
                                   CenterOn(OldPosDummy->GetTransform());
                                   stay();
                                 }})
             .Append(Tween::Value(this, 0, 1, 2.5f, {this, [stay](float) { stay(); }}))
             .AppendInterval(0.5f)
             .Join(Tween::Scale(row, 1.05f, 0.25f))
             .AppendCallback({this, [this] { _scrollFrom = Scroll->VerticalPosition(); }})
             .Append(Tween::Value(this, 0, 1, moveUp,
                                  {this,
                                   [this, stay](float t) {
                                     const float to = Scroll->PositionCentering(NewPosDummy->GetTransform()).y;
                                     Scroll->SetVerticalPosition(Math::LerpUnclamped(_scrollFrom, to, t));
                                     stay();
                                   }})
                         .SetEase(Ease::InQuad))
             .AppendCallback({this,
                              [this, kept] {
                                if (kept) _climbFrom = kept->GetTransform().Position();
                                LabelRanks(false);
                              }})
             .Append(Tween::Value(this, 0, 1, 0.5f,
                                  {this,
                                   [this, kept](float t) {
                                     if (!kept) return;
                                     Layout::Flush();
                                     const Vector3 to = NewPosDummy->GetTransform().Position();
                                     kept->GetTransform().SetPosition(Math::LerpUnclamped(_climbFrom, to, t));
                                   }})
                         .SetEase(Ease::OutQuad))
             // The new slot opens as the old one closes, so that the list never holds a row more than it shows.
             .Join(Tween::Value(this, 1, targetHeight, 0.5f,
                                {this, [this](float h) { SetSpacerHeight(*NewPosDummy, h); }}))
             .Join(Tween::Value(this, targetHeight, 0, 0.5f,
                                {this, [this](float h) { SetSpacerHeight(*OldPosDummy, h); }}))
             .AppendCallback({this, [this, kept, rows] {
                                OldPosDummy->GetObject().SetActive(false);
                                NewPosDummy->GetObject().SetActive(false);
                                if (kept) {
                                  kept->GetTransform().SetParent(rows, true);
                                  kept->GetTransform().SetSiblingIndex(NewPosDummy->GetTransform().SiblingIndex());
                                  CongratsEffect->CopyFrom = &kept->GetTransform();
                                }
                                CongratsEffect->GetObject().SetActive(true);
                                Scroll->SetEnabled(true);
                                _animIsPlaying = false;
                              }});
  if (const Ref<CanvasGroup> fade = CongratsEffect->GetComponent<CanvasGroup>()) {
    fade->SetAlpha(0);
    _seq.Append(Tween::Fade(fade, 1, 0.2f));
  }
  _seq.Join(Tween::Scale(row, 0.9f, 0.25f));
}

void Window_Scores::OnScoresChange(const Scores_Change& e) {
  if (e.LevelId == _levelId && !_animIsPlaying) SetupFriends();
}

void Window_Scores::OnSocialChange() {
  if (!_animIsPlaying) SetupFriends();
}
