#pragma once

#include <string>

#include "cooking/ui/content_packs/preview_content.h"
#include "cooking/ui/rewards/setup_reward_icon.h"

/// The pictures of rewards; empty while they are not loaded.
namespace RewardIcons {

Sprite ByName(std::string_view name);
/// An empty name means the scene's city.
Sprite Gold(const std::string& cityName);
Sprite ExtraPoints(const std::string& cityName);
Sprite Ingredient(std::string_view name);

}  // namespace RewardIcons

/// One entry of a reward, ready for a slot.
class Model_Sprite_And_Text_View {
 public:
  static Model_Sprite_And_Text_View Named(ViewModelType type, const std::string& iconName, int value);
  static Model_Sprite_And_Text_View Booster(const std::string& name, int count);
  static Model_Sprite_And_Text_View CustomContent(const Preview_Content& preview, OverrideType type);
  static std::string DurationText(int minutes);

  /// Empty for a single item.
  std::string Text() const;
  /// For logs and test failures.
  std::string ToString() const;

  ViewModelType ModelType{};
  Sprite Icon;
  int Value = 0;
  bool IsMinutes = false;
};
