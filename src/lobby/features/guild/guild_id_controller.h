#pragma once

#include <string>

#include "base/reactive_property.h"
#include "base/singleton.h"

/// The player's guild, by its id. No guild can be joined in this game, so the id stays empty.
class GuildIdController {
 public:
  static GuildIdController* Instance() { return &Global<GuildIdController>(); }

  /// Empty without a guild.
  std::string Id() const { return ReactiveId.Value(); }
  bool EmptyId() const { return Id().empty(); }

  ReactiveProperty<std::string> ReactiveId;
};
