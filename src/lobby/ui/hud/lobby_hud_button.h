#pragma once

#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

/// The side that a button leaves to; with `None` it only fades.
NAMED_ENUM(LobbyHideType, None, Right, Left);
/// The bar shows one set of buttons at a time.
NAMED_ENUM(LobbyBtnType, Default, SelectShow);
/// Which feature must be open to the player before a button may return.
NAMED_ENUM(LobbyBtnTutorialType, None, Friends, EventBtn, MailBox, StarterPack, MissionGameBtn, Interface, Guild,
           CrossPromotion, Book);

/// For a feature's button that decides by itself whether it may appear.
class ILobbyHUDButtonTutorial {
 public:
  virtual ~ILobbyHUDButtonTutorial() = default;
  virtual bool CantEnable() const = 0;
};

/// For a feature's button that sits in a column with others.
class ILobbyHUDButtonLayout {
 public:
  virtual ~ILobbyHUDButtonLayout() = default;
  virtual void LayoutUpdate() = 0;
  virtual void TrySetObject() = 0;
  virtual void SetObject(bool onOff) = 0;
};

/// A button of the lobby's bar, which leaves while popups are open.
class LobbyHUDButton final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  void Show(float duration);
  /// `pos` is a local position.
  void Hide(Vector2 pos, float duration);
  /// Takes the particle effects below it as those that come and go with it.
  void SetButtons();
  /// Takes where it stands now as the place it returns to, after its column has been laid out anew.
  void UpdateInitPos();

  bool IsShowed() const { return _isShowed; }
  Vector2 InitPos() const { return _initPos; }
  LobbyHideType HideType() const { return _hideType; }
  LobbyBtnType GetLobbyBtnType() const { return _lobbyBtnType; }
  LobbyBtnTutorialType GetLobbyBtnTutorialType() const { return _lobbyBtnTutorialType; }

 private:
  bool IsGated() const;
  void Fade(bool onOff, float duration);

  LobbyHideType _hideType = LobbyHideType::None;
  LobbyBtnType _lobbyBtnType = LobbyBtnType::Default;
  LobbyBtnTutorialType _lobbyBtnTutorialType = LobbyBtnTutorialType::None;
  std::vector<Ref<SceneObject>> _objects;
  bool _isShowed = true;
  Vector2 _initPos;
  /// The same place from the anchors, which holds when the canvas has changed its size since.
  Vector2 _home;
  Tween _tweener;
};
