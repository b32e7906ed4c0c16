#pragma once

#include <optional>
#include <string>

#include "base/fields.h"
#include "base/reactive_collection.h"

/// The saved quest lists, each in the order things happened.
struct QuestLocal {
  void Describe(Fields& f) {
    f("Opened", Opened);
    f("Completed", Completed);
    f("BookmarkKey", BookmarkKey);
  }

  ReactiveCollection<int> Opened;
  ReactiveCollection<int> Completed;
  /// The area that the player marked as favourite.
  std::optional<std::string> BookmarkKey;
};
