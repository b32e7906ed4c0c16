#pragma once

#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/task.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "views/base_popup.h"

class ShopItemView;
struct ShopLocal;
class Text;

/// The real-money package of a seasonal event: one simple and one premium package per event, of which it offers one
/// or none by what the player paid before. The view's name, "ChristmasPack" or "HalloweenPack", fixes the event.
class LobbyEventPackPopup final : public BasePopup {
 public:
  NAMED_MEMBER_ENUM(PackageType, None, Pack599, Pack999);

  /// Which of the two a player is offered: a player who never paid only the simple one, once, while it is on sale;
  /// a paying player the premium one, or the other of the two a day after buying one, and nothing once both are his.
  static PackageType GetPackageType(ShopLocal& shop, std::string_view simpleKey, std::string_view premiumKey);
  static PackageType GetPackageType(std::string_view simpleKey, std::string_view premiumKey);
  /// The simple and premium keys of an event's packages; empty for an event without them.
  static std::pair<std::string, std::string> PackageKeys(LobbyEvent kind);
  /// The shop key offered for that event now; empty when none is.
  static std::string OfferedKey(LobbyEvent kind);

  void Describe(Fields& f) override;
  void Show(bool instant, const ViewArguments& arguments) override;

 private:
  Task<> EnablePurchaseAfter();

  Ref<Text> _title;
  Ref<ShopItemView> _shopItem;
  PackageType _packageType = PackageType::None;
  std::string _targetKey;
  Task<> _enabling;
};
