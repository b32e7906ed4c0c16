#pragma once

#include "engine/scene/component.h"
#include "ids/visitor_state_types.h"
#include "utils/cooking/machine_state.h"

class Visitor;

/// A customer's life from walking in to going back to the pool. A new state object is made for each change.
class VisitorFSM final : public Component {
 public:
  using EventTypes = VisitorEventTypes;
  using Machine = Machine_State<VisitorStateTypes, VisitorEventTypes>;

  static constexpr float LeftStartX = -1800;
  static constexpr float RightStartX = 1800;
  static constexpr float StartXs[] = {LeftStartX, RightStartX};
  /// Units a second.
  static constexpr float MoveSpeed = 600;
  static constexpr float ZPosStep = 30;
  static constexpr int MaxVisitor = 10;

  void Init();
  void ChangeState(VisitorStateTypes state);
  void EmitEvent(EventTypes event) { _machine.EmitEvent(event); }
  VisitorStateTypes CurrentStateType() const;
  template <class T>
  T* GetCurrentStateAs() const {
    return dynamic_cast<T*>(_machine.CurrentState().get());
  }
  /// Completes a walk at once.
  void ForceEndWalk();

 protected:
  void OnStart() override { Init(); }
  void OnUpdate() override;

 private:
  Ref<Visitor> _visitor;
  Machine _machine;
  bool _inited = false;
};
