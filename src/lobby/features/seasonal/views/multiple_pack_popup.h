#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/features/seasonal/views/lobby_event_shop_pack_popup.h"

/// A pack sold as a chain of rows: its own, then those of its list, one after another. It sells the first that is
/// still for sale and shows the chain beside it. The shop counts every purchase towards the tab's rewards, which is
/// what makes a triple pack complete. With nothing left to sell it says so in place of its price.
class MultiplePackPopup final : public LobbyEventShopPackPopup {
 public:
  void Describe(Fields& f) override;
  void SetView(std::string_view shopKey) override;
  const std::string& PackKey() const { return _packKey; }
  /// All of the chain is bought.
  bool IsComplete() const { return _complete; }

 protected:
  void OnStartShow() override;

 private:
  void SetSteps();

  std::string _packKey;
  bool _complete = false;
  Ref<SceneObject> _goBuy, _goComplete;
  std::vector<Ref<SceneObject>> _steps;
  std::vector<Ref<Text>> _stepNames;
  std::vector<Ref<SceneObject>> _stepsDone;
};
