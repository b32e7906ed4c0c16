#pragma once

#include <memory>

#include "base/observable.h"
#include "boot/title/title_popups.h"

class Image;
class Toggle;
struct UserData;

/// A card that sums up one profile.
class UserProfileView final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetData(std::shared_ptr<UserData> data);
  const std::shared_ptr<UserData>& Data() const { return _data; }
  /// Marks the profile as brand new.
  void EnableInitData();
  void Select(bool select, float duration);
  bool IsSelect() const;
  Observable<bool> OnToggleValueChanged() const;

 private:
  void OnWake() override;

  Ref<Text> _textQuest;
  Ref<Text> _textGold;
  Ref<Text> _textJewel;
  Ref<Text> _textXp;
  Ref<Text> _textDate;
  Ref<Toggle> _toggle;
  Ref<Image> _imgDisable;
  Ref<SceneObject> _goInitData;
  std::shared_ptr<UserData> _data;
};

/// Lets the player choose between the profile on this device and the one in the cloud.
class UserProfileSelectPopup final : public TitlePopup {
 public:
  using Profile = std::shared_ptr<UserData>;

  void Describe(Fields& f) override;

  /// Gives the one that was chosen.
  Task<Profile> Show(Profile localData, Profile serverData);
  /// For a device that has no profile yet.
  Task<Profile> ShowFirst(Profile localData, Profile serverData);
  void Show();
  void Hide();

 private:
  void OnWake() override;
  Profile Selected() const;

  Ref<UserProfileView> _userServer;
  Ref<UserProfileView> _userLocal;
  Ref<Button> _buttonSelect;
  Ref<SceneObject> _noButtonSelect;
};
