#pragma once

#include <vector>

#include "base/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/avatar_frame.h"
#include "ids/avatar_id.h"

class Button;
class CanvasGroup;
class Image;
class ScrollView;
class SelectTeam;
struct Avatar_Selected;
struct AvatarFrame_Selected;

/// One avatar of the picker: locked until the player owns it, marked while it is the saved one, swollen while chosen.
class Selectable_Tournament_Avatar final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(bool selected, bool locked, const Sprite& sprite, const AvatarId& avatar, bool socialIcon);
  void SetSelectState(bool selected);
  void SetOwnState(bool own);
  Sprite GetSprite() const;
  const AvatarId& ID() const { return _thisAvatar; }
  bool IsLocked() const { return _locked; }
  bool IsSelected() const { return _selected; }
  bool IsOwn() const { return _isOwn; }

 private:
  void OnClick();

  Ref<SceneObject> _lock, _own;
  Ref<Image> _avatarImage, _facebookIcons;
  Ref<Button> _selectButton;
  Ref<Transform> _content;
  bool _locked = false, _selected = false, _isOwn = false;
  AvatarId _thisAvatar = AvatarId::Empty();
};

/// One frame of the picker, as an avatar is.
class Selectable_Tournament_Frame final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(bool selected, bool locked, const Sprite& sprite, const AvatarFrame& frame);
  void SetSelectState(bool selected);
  void SetOwnState(bool own);
  Sprite GetSprite() const;
  const AvatarFrame& ID() const { return _thisFrame; }
  bool IsLocked() const { return _locked; }
  bool IsSelected() const { return _selected; }

 private:
  void OnWake() override;
  void OnClick();

  std::vector<Ref<SceneObject>> _lock;
  Ref<SceneObject> _own;
  Ref<Button> _selectButton;
  Ref<Transform> _content;
  Ref<Image> _frame, _frameMask;
  bool _locked = false, _selected = false;
  AvatarFrame _thisFrame = AvatarFrame::Empty();
};

/// The picker of the player's avatar and frame, a panel of the lobby's profile popup, or on a town's map a window of
/// its own: the avatars owned first (the new ones at the top), then the locked ones; its OK saves the choice of the
/// open tab.
class Window_Tournament_Avatar final : public Component {
 public:
  enum class Tab { Avatar = 1, Frame = 2 };

  void Describe(Fields& f) override;
  void Show();
  /// How to get a locked one, for a second.
  void ShowTips();
  void Hide();
  void ApplyChangeAvatar();
  Tab CurrentTab() const { return _tab; }
  void SwitchTab(int tab);
  const std::vector<Ref<Selectable_Tournament_Avatar>>& AvatarItems() const { return _avatarItems; }
  const std::vector<Ref<Selectable_Tournament_Frame>>& FrameItems() const { return _frameItems; }
  const Ref<Selectable_Tournament_Frame>& DefaultFrameItem() const { return _frameItemsDefault; }
  /// The preview shows the player's current picture in its frame, or the plain disc without one.
  void SetPreview();

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAvatarSelected(const Avatar_Selected& e);
  void OnFrameSelected(const AvatarFrame_Selected& e);
  void FillAvatars();
  void FillFrames();
  void KeyFirstFreeAvatar();
  Ref<Selectable_Tournament_Avatar> AvatarSlot(size_t index);
  Ref<Selectable_Tournament_Frame> FrameSlot(size_t index);
  Task<> ScrollToSelection(bool frames);
  Task<> HideTipsLater();

  Ref<Button> _okButton;
  /// The social picture's stand-in while the network gives none.
  Sprite _defaultFacebookAvatar;
  Ref<Selectable_Tournament_Frame> _frameItemsDefault;
  std::vector<Ref<Selectable_Tournament_Avatar>> _avatarItems;
  std::vector<Ref<Selectable_Tournament_Frame>> _frameItems;
  Ref<Selectable_Tournament_Avatar> _avatarItemSample;
  Ref<Selectable_Tournament_Frame> _frameItemSample;
  Ref<Transform> _avatarContent, _frameContent;
  Ref<Image> _avatarImage, _avatarFrameImage, _avatarFrameImageDefault;
  Ref<CanvasGroup> _tips;
  Ref<ScrollView> _scrollAvatar, _scrollFrame;
  Ref<SelectTeam> _selectTeam;

  Ref<Selectable_Tournament_Avatar> _selectedAvatar, _ownAvatar;
  Ref<Selectable_Tournament_Frame> _selectedFrame, _ownFrame;
  Tab _tab = Tab::Avatar;
  Task<> _scroll, _tipsLater;
};
