#pragma once

#include "engine/injection/service.h"

/// Tells the player once a run, at the first idle moment in the lobby, that the services could not open their store:
/// the game plays on as if they were down, and nothing they would keep (the cloud copy, receipts) is kept.
class ServicesStoreNotice final : public Service, public IFixedTickable {
 public:
  explicit ServicesStoreNotice(Container&) {}

  void FixedTick() override;
};
