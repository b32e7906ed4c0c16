#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

/// Plays the cooking mode by itself for soak tests, on the object "[AutoPlay]" that the start screen's testers' button
/// makes: the map's offers, the settings, shop and factory once between levels, the next level with its upgrades and
/// a booster, and the kitchen through its own routing. It acts only behind the debug gate.
class AutoPlay final : public Component {
 public:
  /// One step of the play; `Update` gives the next, itself to stay.
  class State {
   public:
    virtual ~State() = default;
    virtual std::shared_ptr<State> Update(const std::shared_ptr<State>& self) = 0;
    virtual const char* Name() const = 0;

   protected:
    std::shared_ptr<State> CheckNotification_Achievement();
    std::shared_ptr<State> CheckTaskState();
    std::shared_ptr<State> TryBackToMap(const std::shared_ptr<State>& self);

    float _safeTimer = 0;
  };

  void Describe(Fields&) override {}
  /// The level counter of the run, for the log.
  static int LevelCount();

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  void WatchActiveScene();

  std::shared_ptr<State> _state;
  std::string _curScene;
};
