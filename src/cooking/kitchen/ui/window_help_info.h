#pragma once

#include <vector>

#include "base/enum.h"
#include "cooking/ui/windows/controller_window.h"

NAMED_ENUM(HelpType, None, Boosters, Cakes, Money, Recommendation, Combo);

/// A page of help on one topic: each item belongs to one. The pause window opens it on its boosters, since the
/// lobby's own list needs the lobby.
class Window_Help_Info final : public Window_Base {
 public:
  struct HelpItem {
    void Describe(Fields& f);

    HelpType Type = HelpType::None;
    Ref<SceneObject> Item;
  };

  void Describe(Fields& f) override;
  /// Exactly the items of that topic show.
  void Show(HelpType type);

  std::vector<HelpItem> Items;
};
