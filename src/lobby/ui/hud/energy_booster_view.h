#pragma once

#include <memory>
#include <string>

#include "base/disposable.h"
#include "base/observable.h"
#include "engine/scene/component.h"

class EnergyController;
class SceneObject;
class Text;
struct UserData;

/// The timer of the booster from the shop. It also sets how fast energy returns.
class EnergyBoosterView final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void StartObserveEnergy();
  /// Changes of the booster's purchase record, at most one a frame: its purchase count once the shop's energy tab
  /// holds it, else the changes of that tab, else of the shop's tabs.
  Observable<> GetObservableEnergy() const;

 private:
  /// Seconds in the last minute, whole minutes before it.
  static std::string LeftText(float seconds);

  Ref<Text> _text;
  Ref<SceneObject> _timer;
  std::shared_ptr<UserData> _user;
  Ref<EnergyController> _energy;
  Disposable _tick;
};
