#pragma once

#include <string>
#include <vector>

#include "lobby/economy/get_effect.h"

/// The floating number of a seasonal event's points, with a badge while multiplied points apply.
class EffectText_LobbyEvent : public EffetcText {
 public:
  void Describe(Fields& f) override;
  Task<> SetEffectAsync(std::string text, Vector3 start, bool applyMultiple);

 protected:
  std::string _lobbyEvent;

 private:
  Ref<SceneObject> _goMultiple;
};
