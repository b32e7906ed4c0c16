#pragma once

#include <memory>
#include <utility>

/// A state machine with no transitions of its own: a state, or the owner, decides what comes next.
template <class StateTypes, class EventTypes>
class Machine_State {
 public:
  /// The base of its states.
  class IState {
   public:
    explicit IState(StateTypes type) : _type(type) {}
    virtual ~IState() = default;

    StateTypes StateType() const { return _type; }
    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}
    virtual void Receive(EventTypes) {}

   private:
    StateTypes _type;
  };
  using StatePtr = std::shared_ptr<IState>;

  /// The first state is not entered.
  explicit Machine_State(StatePtr initial = nullptr) : _state(std::move(initial)) {}

  const StatePtr& CurrentState() const { return _state; }
  /// Setting the same state again exits and enters it.
  void SetCurrentState(StatePtr state) {
    Call(&IState::Exit);
    _state = std::move(state);
    Call(&IState::Enter);
  }
  void Update() { Call(&IState::Update); }
  void EmitEvent(EventTypes event) { Call(&IState::Receive, event); }

 private:
  template <class Method, class... Args>
  void Call(Method method, Args... arguments) {
    // The copy keeps alive a state that replaces itself.
    if (const StatePtr state = _state) ((*state).*method)(arguments...);
  }

  StatePtr _state;
};
