#pragma once

#include <string_view>

#include "base/disposable.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "ids/merge_board_ident.h"

class Animator;
class Button;
class MergeBoardController;

/// The offer that lies on the main board's locked row until the row is bought, and opens the popup that sells it.
class ItemContentsView final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  /// Past level 3, on a board not yet expanded.
  static bool IsShow();
  void OnClickBuy();
  void OnRefreshState();
  void OnSetState(std::string_view shopKey);
  /// On arrival at the board: celebrates an expansion bought elsewhere.
  bool IsTrue();
  void OnSetComeMainToPlayAnim();

 private:
  void OnEnable() override;
  void OnDisable() override;
  Task<> PlayAnimRefresh();
  bool OnMainBoard() const;
  /// Opens the popup by itself once, when the board has come up and settled. A popup, a guide's box or a lesson
  /// in the way then puts it off to a later visit.
  Task<> OpenFirstTime();

  MergeBoardIdent _ident = MergeBoardIdent::Main;
  Ref<Button> _btnBuy;
  Ref<Animator> _animator;
  Disposable _disposablePurchasedMsg;
  Ref<MergeBoardController> _boardManager;
  Task<> _refreshing;
};
