#pragma once

#include <memory>

#include "base/date_time.h"
#include "base/reactive_property.h"
#include "engine/injection/service.h"

struct UserData;

/// For a time, raises what tap producers and chests hold.
class ProductBuffController final : public Service, public IInitializable, public IFixedTickable {
 public:
  explicit ProductBuffController(Container& container);

  void Initialize() override { CheckBuff(); }
  void FixedTick() override { CheckBuff(); }

  ReadOnlyReactiveProperty<float> Buff() const;
  int CalcAmount(int amount) const;
  /// A window that is not open now is dropped at once.
  void SetBuff(DateTime start, DateTime end, float buffPer);
  /// From now, and for as much longer as the running window had left.
  void AddBuff(int minutes, float buffPer);
  void ClearBuff() { SetBuff({}, {}, 0); }
  /// Raises what they hold already, on every board and in the inventory.
  void ImmediatelyIncreaseProduct(float per);

 private:
  void CheckBuff();

  std::shared_ptr<UserData> _user;
};
