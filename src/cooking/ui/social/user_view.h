#pragma once

#include <string>

#include "engine/scene/component.h"

class Avatar_Player;
class Button;
class Image;
class Text;

/// A player's or a friend's picture and name, by user id.
class UserView final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(const std::string& userId);
  void Deinit();
  void SetState(bool active, const std::string& userId);
  const std::string& UserId() const { return _userId; }
  bool IsInited() const { return !_userId.empty(); }
  bool IsChef() const;
  /// The row's own action, which its list gives a meaning.
  const Ref<Button>& CustomButton() const { return _customButton; }
  const Ref<Text>& CustomText() const { return _customText; }

 private:
  void UpdatePicture();

  Ref<Avatar_Player> _avatar;
  Ref<Image> _chefImage;
  Ref<Text> _nameText, _customText;
  Ref<Button> _customButton;
  std::string _customFormat;
  bool _showName = true;
  std::string _userId;
};
