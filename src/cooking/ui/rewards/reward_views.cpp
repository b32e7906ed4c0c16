/*
 * Looks up the pictures of rewards and builds the models that RewardItem::Setup shows. Pictures
 * that differ by city go through OfCity, and others are found by name; without the sprite
 * controller both ways give an empty sprite instead of failing. A model carries its icon, its
 * value and whether that value is minutes, and its text follows from the last two. That text also
 * decides whether a slot shows its label.
 */
#include "cooking/ui/rewards/reward_views.h"

#include "base/format.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

// The city is the one named, else the current one, else the last whose sprites were set up.
Sprite OfCity(const std::string& cityName, Sprite_DependType kind) {
  const Ref<Controller_Sprite_Setup> sprites = Controller_Sprite_Setup::Instance();
  if (!sprites) return {};
  const std::string city = cityName.empty() ? CityHelper::CurCityName() : cityName;
  return sprites->GetSprite_Depend(city.empty() ? sprites->GetLastCitySetup_Sprite() : sprites->GetSetup_Sprite(city),
                                   kind);
}

}  // namespace

Sprite RewardIcons::ByName(std::string_view name) {
  const Ref<Controller_Sprite_Setup> sprites = Controller_Sprite_Setup::Instance();
  return sprites ? sprites->GetRewardIcon(name) : Sprite();
}

Sprite RewardIcons::Gold(const std::string& cityName) { return OfCity(cityName, Sprite_DependType::MoneyIcon_White); }

Sprite RewardIcons::ExtraPoints(const std::string& cityName) {
  return OfCity(cityName, Sprite_DependType::ExtraContentPoint);
}

// Falls back to the card's picture, as RewardItem::SetupChefCardIngredient does, so that slots and
// flying icons agree.
Sprite RewardIcons::Ingredient(std::string_view name) {
  if (const Sprite own = Holder_Chef_Card_Ingredients::TryGetCoinSprite(std::string(name))) return own;
  return ByName("ChallengeCard");
}

Model_Sprite_And_Text_View Model_Sprite_And_Text_View::Named(ViewModelType type, const std::string& iconName,
                                                             int value) {
  const Sprite icon = RewardIcons::ByName(iconName);
  // The model is still returned with its empty icon; a slot that takes its icon from the model
  // then stays free.
  if (!icon) Log::TraceErrorFormat(Tag_Cooking_Log::Rewards, "Couldn't find reward icon for '{0}'", iconName);
  return {type, icon, value};
}

Model_Sprite_And_Text_View Model_Sprite_And_Text_View::Booster(const std::string& name, int count) {
  // A name no booster has is a fault of the reward's table; its icon, if any, is still shown.
  if (!EnumFactory<BoosterName>::TryParse(name, true))
    Log::TraceErrorFormat(Tag_Cooking_Log::Defs, "Can't parse booster name '{0}'", name);
  Model_Sprite_And_Text_View model = Named(ViewModelType::Booster, name, count);
  // Immortality is counted in minutes, so a value of 30 must read as a time and not as thirty
  // items.
  model.IsMinutes = name == EnumName(BoosterName::Immortality);
  return model;
}

Model_Sprite_And_Text_View Model_Sprite_And_Text_View::CustomContent(const Preview_Content& preview,
                                                                     OverrideType type) {
  // Any type other than the first three takes the effect's icon. The value of 1 below gives an
  // empty text, so content shows without a count.
  const Sprite& icon = type == OverrideType::Decor     ? preview.DecorIcon
                       : type == OverrideType::Chef    ? preview.ChefIcon
                       : type == OverrideType::Visitor ? preview.VisitorIcon
                                                       : preview.EffectIcon;
  return {ViewModelType::CustomContent, icon ? icon : preview.LargeIcon, 1};
}

// Up to and including 1440 minutes the time is written the ordinary way. Beyond that it is days
// and whole hours, and spare minutes are dropped: 1530 gives 1 day and 90 / 60 = 1 hour.
std::string Model_Sprite_And_Text_View::DurationText(int minutes) {
  constexpr int Day = 24 * 60;
  if (minutes <= Day) return Controller_Locale::FormatTimeMinutes(static_cast<float>(minutes));
  return Controller_Locale::TransFormat("Common.TimeShortWithDays", minutes / Day, minutes % Day / 60);
}

// A duration is written whatever its value, while a plain 1 or 0 gives nothing.
std::string Model_Sprite_And_Text_View::Text() const {
  if (IsMinutes) return DurationText(Value);
  return Value > 1 ? std::to_string(Value) : "";
}

std::string Model_Sprite_And_Text_View::ToString() const {
  return Format("Model type:'{0}', Icon:'{1}', Value: '{2}', Text: '{3}'", EnumName(ModelType), Icon.Name(), Value,
                Text());
}
