#pragma once

#include <memory>

#include "base/reactive_property.h"
#include "engine/injection/service.h"
#include "ids/merge_board_ident.h"

class IBoardPresenter;
class MergeBoardContent;
struct MergeBoardLocal;
struct UserData;

/// Opens the merge boards, one at a time. `ClearMissionGame` closes the open one.
class MergeBoardController final : public Service, public IFixedTickable, public IDisposable {
 public:
  explicit MergeBoardController(Container& container);
  /// None outside the lobby.
  static Ref<MergeBoardController> Instance();
  /// `None` on the map, and outside the lobby.
  static MergeBoardIdent OpenBoard();

  /// Shows the boards that are opened from now on.
  void SetPresenter(const Ref<IBoardPresenter>& presenter) { _presenter = presenter; }

  ReadOnlyReactiveProperty<Ref<MergeBoardContent>> BoardContainer() const { return _boardContainer; }
  /// The open board, or none.
  Ref<MergeBoardContent> Content() const { return _boardContainer.Value(); }
  /// Changes before the board's items are made.
  ReadOnlyReactiveProperty<MergeBoardIdent> BoardIdent() const { return _boardIdent; }
  /// False while no board is open, either way.
  Observable<bool> ObservableIsMain(bool isMain) const;
  Observable<bool> ObservableIsIdent(MergeBoardIdent board) const;

  /// The profile's record, which is made on first use.
  std::shared_ptr<MergeBoardLocal> GetBoard(MergeBoardIdent board);
  void Init(MergeBoardIdent board);
  void Init(const std::shared_ptr<MergeBoardLocal>& record);
  void Clear();

  void FixedTick() override;
  void Dispose() override;

  /// Set by the shop when an expansion is bought, and taken by the view that celebrates it.
  bool IsShowBuyBoardAnim = false;

 private:
  Ref<Container> _container;
  std::shared_ptr<UserData> _user;
  Ref<IBoardPresenter> _presenter;
  ReactiveProperty<Ref<MergeBoardContent>> _boardContainer;
  ReactiveProperty<MergeBoardIdent> _boardIdent;
};
