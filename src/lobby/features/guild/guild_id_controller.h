#pragma once

#include <string>

#include "base/singleton.h"
#include "base/unbuilt.h"

/// The player's guild, by its id.
class GuildIdController {
 public:
  static GuildIdController* Instance() { return &Global<GuildIdController>(); }

  /// Empty without a guild.
  std::string Id() const {
    UNBUILT("guilds: GuildIdController.ReactiveId");
    return {};
  }
  bool EmptyId() const { return Id().empty(); }
};
