#pragma once

#include <string>

#include "base/disposable.h"
#include "lobby/map/interaction_objects.h"

/// A character's speech bubble on the map: a tap starts its next conversation. "Magnolia" talks on a schedule.
class DialogueInteractionObj final : public InteractionObj {
 public:
  void Describe(Fields& f) override { f("key", key); }
  InteractionType interactionType() const override { return InteractionType::DialogueInteraction; }
  void OnClicked() override;

  /// Shows the bubble when it is due, or waits for that.
  void StartTimer();
  bool IsVisible() const;

  std::string key;

 private:
  void OnWake() override;
  void WaitForChangePopupToClose();

  Disposable _disposable;
  Disposable _disposableShow;
};
