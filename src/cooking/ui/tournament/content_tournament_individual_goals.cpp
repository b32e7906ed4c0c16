/*
 * Drives the goal boxes from a single number, _progressBarScore. Setup places the boxes, wires
 * their buttons and calls StartProgress, which tweens the bar and that number together from the
 * last stored score to the present one. OnLateUpdate compares the number with each goal's
 * percentage and plays the unlock of those it has reached. A click goes through OnClickReward to
 * the tournament controller, and a reward that is taken hides its box through DisableReward.
 */
#include "cooking/ui/tournament/content_tournament_individual_goals.h"

#include <algorithm>

#include "base/random.h"
#include "base/strings.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/features.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Content_Tournament_Individual_Goals);

namespace {

Controller_Tournament* Cup() { return Controller_Tournament::Instance().Get(); }

}  // namespace

void Content_Tournament_Individual_Goals::Reward::Describe(Fields& f) {
  f("Root", Root).Required();
  f("Button", Button);
  f("Preview", Preview);
  f("Particles", Particles);
  f("TargetValueText", TargetValueText);
}

void Content_Tournament_Individual_Goals::Describe(Fields& f) {
  f("Rewards", _rewards);
  f("IndividualGoalsDescription", _description);
  f("MaxScoreText", _maxScoreText);
  f("CurScoreText", _curScoreText);
  f("ProgressBarImage", _progressBar).Required();
  f("StartAnimDelay", _startAnimDelay);
  f("SpeedAnim", _speedAnim);
}

float Content_Tournament_Individual_Goals::ProgressFillAmount() const { return _progressBar->FillAmount(); }
void Content_Tournament_Individual_Goals::SetProgressFillAmount(float amount) { _progressBar->SetFillAmount(amount); }

void Content_Tournament_Individual_Goals::Setup(bool canShow, const std::string& tournament) {
  Controller_Tournament* cup = Cup();
  if (!cup || !Features::IndividualGoals()) return;
  // A repeated call to show a panel already on screen is dropped, so that the running bar is not
  // started over.
  if ((canShow && GetObject().IsActiveInHierarchy()) || tournament.empty()) return;
  GetObject().SetActive(canShow);

  const int max = cup->GetMaxIndividualScore(tournament);
  const int count = static_cast<int>(_rewards.size());
  // Forgets which boxes have played, so the new run of the bar can open them again.
  _rewardsAnimState.clear();
  std::vector<Ref<Transform>> roots = GetAllRewardsTransforms();
  for (int i = 0; i < count; ++i) {
    const auto goal = cup->GetIndividualRewardByIndex(tournament, i);
    if (!goal) continue;
    // RewardPercent runs from 0 to 100 and is clamped to the row. A goal at 50 stands at 0.5 * 710
    // - 35 = 320.
    const float share = std::clamp(goal->RewardPercent / 100, 0.f, 1.f);
    _rewards[static_cast<size_t>(i)].Root->SetLocalPosition({share * RowLength + RowStart, 0, 0});
  }
  for (int i = 0; i < cup->GetIndividualRewardsCount(tournament); ++i) {
    if (const auto goal = cup->GetIndividualRewardByIndex(tournament, i)) {
      _rewardsAnimState.push_back({.Percent = goal->RewardPercent, .RewardsTransforms = roots});
    }
  }
  StartProgress(tournament);

  if (_maxScoreText) _maxScoreText->SetText(std::to_string(max));
  if (_description) {
    _description->SetText(
        Controller_Locale::Trans(DescriptionLoc + Strings::ToLower(ToText(cup->GetTournamentType(tournament)))));
  }
  // The last box is left out and gets no target text from here.
  for (int i = 0; i + 1 < count; ++i) {
    const auto goal = cup->GetIndividualRewardByIndex(tournament, i);
    const Ref<Text>& value = _rewards[static_cast<size_t>(i)].TargetValueText;
    // The percentage becomes points, with the fraction dropped: 30 of a maximum of 500 shows 150,
    // and 33 of 250 is 82.5 and shows 82.
    if (goal && value)
      value->SetText(std::to_string(static_cast<int>(goal->RewardPercent * static_cast<float>(max) / 100)));
  }
  for (int i = 0; i < count; ++i) {
    Reward& reward = _rewards[static_cast<size_t>(i)];
    const auto goal = cup->GetIndividualRewardByIndex(tournament, i);
    if (!reward.Button) continue;
    // Handlers from an earlier Setup would otherwise pile up, and one tap would try to collect
    // more than once.
    reward.Button->OnClick.Clear();
    // A box with no goal, or whose reward is already picked, loses its button and is not wired.
    if (!goal || cup->IsIndividualRewardPickedByIndex(tournament, i)) {
      reward.Button->GetObject().SetActive(false);
      continue;
    }
    if (reward.Preview) reward.Preview->InitReward(goal->Reward, 0);
    reward.Button->OnClick.Add(
        this, [this, i] { OnClickReward(i, {this, &Content_Tournament_Individual_Goals::DisableReward}); });
  }
  _maxScore = max;
}

// Looks the player up by RaveId in the last known group. Gives 0 when there is no group yet or the
// player is not in it. The cup must exist, which Setup has checked.
int Content_Tournament_Individual_Goals::PresentScore(const std::string& tournament) const {
  Controller_Tournament& cup = *Cup();
  const std::string me = cup.GetTournamentRaveId(tournament);
  if (const auto* players = cup.GetLastPlayerGroupUsers(tournament)) {
    for (const auto& player : *players) {
      if (player && player->RaveId == me) return player->Scores;
    }
  }
  return 0;
}

void Content_Tournament_Individual_Goals::StartProgress(const std::string& tournament) {
  Controller_Tournament& cup = *Cup();
  // At least 1, so that a tournament without a maximum does not divide by zero.
  const float max = static_cast<float>(std::max(1, cup.GetMaxIndividualScore(tournament)));
  const int present = PresentScore(tournament);
  const int last = cup.GetLastIndividualScore();
  // Set before the tween starts, since OnLateUpdate shows and compares this number during the
  // start delay too.
  _progressBarScore = last;
  SetProgressFillAmount(static_cast<float>(last) / max);
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  // After the delay the bar and the number move side by side for the same _speedAnim, so a box
  // opens as the bar gets to it. The present score is stored as the last one only at the end; if
  // the sequence is cut short, the next run starts from the old score again.
  _seq.AppendInterval(_startAnimDelay)
      .Append(Tween::Fill(_progressBar, static_cast<float>(present) / max, _speedAnim))
      .Join(Tween::Count(this, last, present, _speedAnim, {this, [this](int score) { _progressBarScore = score; }}))
      .AppendCallback({this, [present] {
                         // The controller is fetched anew, because the callback runs later and the
                         // one from above may be gone by then.
                         if (Controller_Tournament* state = Cup()) state->UpdateLastIndividualScore(present);
                       }});
}

void Content_Tournament_Individual_Goals::OnLateUpdate() {
  if (_curScoreText) _curScoreText->SetText(std::to_string(_progressBarScore));
  // Before a Setup has given a maximum there is nothing to measure the score against.
  if (_maxScore <= 0) return;
  const float reached = static_cast<float>(_progressBarScore) / static_cast<float>(_maxScore);
  // One box a frame, so that boxes passed together still open one after the other.
  for (size_t i = 0; i < _rewardsAnimState.size(); ++i) {
    State_Rewards_Anim& state = _rewardsAnimState[i];
    // With a maximum of 500 a goal at 25 opens once the number is 125. Goals below the starting
    // score open too, in the first frames.
    if (state.Played || state.Percent / 100 > reached) continue;
    state.Played = true;
    PlayUnlock(static_cast<int>(i));
    return;
  }
}

void Content_Tournament_Individual_Goals::PlayUnlock(int index) {
  // There may be more goals than boxes; the extra ones have nothing to play.
  if (index >= static_cast<int>(_rewards.size())) return;
  const Reward& reward = _rewards[static_cast<size_t>(index)];
  const Ref<Transform> root = reward.Root;
  // Taken before the animation, so that each idle pulse comes back to the size the box had.
  const float scale = root->LocalScale().x;
  TweenSequence pulse(root);
  pulse.Append(Tween::PunchRotation(root, {0, 0, 30}, 2, {.Vibrato = 2, .Elasticity = 10}))
      .Append(Tween::LocalRotate(root, 0, 0.5f))
      .AppendCallback({root, [root, scale] {
                         TweenSequence idle(root);
                         // Grows the box by a fifth and back, then rests, 30 times over. The
                         // random rest is drawn once, when the sequence is built, so it is the
                         // same in each loop but can differ from box to box, which keeps them out
                         // of step.
                         idle.Append(Tween::Scale(root, scale * 1.2f, 0.5f))
                             .Append(Tween::Scale(root, scale, 0.5f))
                             .AppendInterval(Random::Range(1.f, 2.f))
                             .SetLoops(30);
                       }});
  if (const Ref<ParticleSystem> particles = reward.Particles) {
    Tween::After(particles, 1, {particles, [particles] {
                                  particles->GetObject().SetActive(true);
                                  particles->Play();
                                }});
  }
}

void Content_Tournament_Individual_Goals::OnClickReward(int index, Action<int> onCollect) {
  Controller_Tournament* cup = Cup();
  if (!cup) return;
  Sound::Play(AudioEvent::MenuClick);
  const std::string tournament = cup->GetCurrentTournamentName();
  bool collected = false;
  // With 5 goals only index 4 has to pass CanCollectLastReward; the others go straight to the
  // controller, which decides whether the goal can be collected.
  if (index != cup->GetIndividualRewardsCount(tournament) - 1 || CanCollectLastReward()) {
    cup->TryCollectIndividualReward(index, {this, [&collected, onCollect](int taken) {
                                              collected = true;
                                              if (onCollect) onCollect(taken);
                                            }});
  }
  // A goal not reached yet tells what it holds instead, so that the box is never a dead button.
  const Reward& reward = _rewards[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(_rewards.size()) - 1))];
  if (!collected && reward.Preview) reward.Preview->ShowHolder();
}

// Judges by what is on screen: each box but the last must have its Root hidden, which
// DisableReward does. A single box has no others to wait for and can be collected.
bool Content_Tournament_Individual_Goals::CanCollectLastReward() const {
  for (size_t i = 0; i + 1 < _rewards.size(); ++i) {
    if (_rewards[i].Root->GetObject().IsActiveInHierarchy()) return false;
  }
  return true;
}

void Content_Tournament_Individual_Goals::DisableReward(int index) {
  if (index >= 0 && index < static_cast<int>(_rewards.size()))
    _rewards[static_cast<size_t>(index)].Root->GetObject().SetActive(false);
}

// Hides the boxes of rewards the controller already counts as picked. It never shows a box again.
void Content_Tournament_Individual_Goals::UpdateRewardsState() {
  Controller_Tournament* cup = Cup();
  if (!cup) return;
  const std::string tournament = cup->GetCurrentTournamentName();
  for (int i = 0; i < static_cast<int>(_rewards.size()); ++i) {
    if (cup->IsIndividualRewardPickedByIndex(tournament, i)) DisableReward(i);
  }
}

std::vector<Ref<Transform>> Content_Tournament_Individual_Goals::GetAllRewardsTransforms() const {
  std::vector<Ref<Transform>> roots;
  for (const Reward& reward : _rewards) roots.push_back(reward.Root);
  return roots;
}
