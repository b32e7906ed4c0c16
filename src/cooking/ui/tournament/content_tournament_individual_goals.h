#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class Image;
class ParticleSystem;
class Preview_Reward;
class Text;

/// The personal goals of the rating window: a bar that fills from the score the player saw last time to the present
/// one, a box for each goal at its share of the bar, which opens as the bar passes it and pays on a tap.
class Content_Tournament_Individual_Goals final : public Component {
 public:
  static constexpr const char* DescriptionLoc = "MapUI.Window_Tournament_Rating.Description_Target.";
  /// The boxes stand on a row this long, the first share at its start.
  static constexpr float RowLength = 710, RowStart = -35;

  struct Reward {
    void Describe(Fields& f);

    Ref<Transform> Root;
    Ref<Button> Button;
    Ref<Preview_Reward> Preview;
    Ref<ParticleSystem> Particles;
    Ref<Text> TargetValueText;
  };

  void Describe(Fields& f) override;
  void Setup(bool canShow, const std::string& tournament);
  /// The last goal waits until the others are taken.
  void OnClickReward(int index, Action<int> onCollect);
  bool CanCollectLastReward() const;
  void DisableReward(int index);
  void UpdateRewardsState();
  std::vector<Ref<Transform>> GetAllRewardsTransforms() const;
  float ProgressFillAmount() const;
  void SetProgressFillAmount(float amount);
  /// The score the bar shows while it moves.
  int ProgressBarScore() const { return _progressBarScore; }

 private:
  struct State_Rewards_Anim {
    bool Played = false;
    float Percent = 0;
    std::vector<Ref<Transform>> RewardsTransforms;
  };

  void OnLateUpdate() override;
  int PresentScore(const std::string& tournament) const;
  void StartProgress(const std::string& tournament);
  void PlayUnlock(int index);

  std::vector<Reward> _rewards;
  Ref<Text> _description, _maxScoreText, _curScoreText;
  Ref<Image> _progressBar;
  float _startAnimDelay = 1.5f, _speedAnim = 1;
  int _progressBarScore = 0, _maxScore = 0;
  std::vector<State_Rewards_Anim> _rewardsAnimState;
  TweenSequence _seq;
};
