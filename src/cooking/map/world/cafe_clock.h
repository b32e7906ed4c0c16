#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class AudioLink;
class Image;
class ParticleSystem;
struct Window_Hide;
struct Window_Show;

/// The clock by a restaurant that waits for one level: while the player is still short of it, the clock pulses and
/// its hands run on as the map opens, and its face tells how far the player has got.
class Cafe_Clock_Effect_Open final : public Component {
 public:
  /// The hands' sprites, one for each hand.
  struct Clock {
    void Describe(Fields& f);
    std::vector<Sprite> ClockHands;
  };
  struct ClockHandsAnim {
    void Describe(Fields& f);
    float Duration = 0;
    std::vector<Sprite> ClockHands;
  };

  void Describe(Fields& f) override;

  std::vector<Ref<SceneObject>> ObjectScales;
  std::vector<Ref<Image>> ClockHands;
  Ref<ParticleSystem> Effect;
  std::string CityName;
  int IndexRegion = 0, IndexLevel = 0;
  /// Waits for the region's congratulations rather than running as the map opens.
  bool ConsiderCongrats = false;
  Ref<Transform> Target;
  bool UseTarget = false;
  std::vector<Sprite> StageClock1, StageClock2;
  std::vector<Clock> StageCafeClock;
  float Delay = 0, Sleep = 0, Duration = 0.2f, DurationDown = 0.2f;
  int Loops = 1;
  float MaxScale = 1;
  std::vector<ClockHandsAnim> ClockHandsAnims;
  float DelayClockHands = 0;
  Ref<AudioLink> OnSound;

  /// The stage that the face shows for the player's progress.
  int ClockStage() const;
  void StartAnim();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnWindowShow(const Window_Show& e);
  void OnWindowHide(const Window_Hide& e);
  void SetClock();
  void SwitchImageState(bool on);
  void CentringCamera();
  void ShowHands(const std::vector<Sprite>& sprites);
  void NextHandsStep();
  bool IsItsLevelFurthest() const;

  TweenSequence _seq;
  /// The hands' next step; a second run goes on from where the first stopped, round the steps.
  int _index = 0;
  bool _isCongratsShow = false;
};
