#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class City_World_Map;
class Image;
class Text;
class Button;

/// A city's own achievement under its marker on the world map: the cup of the level reached, its stars and the way
/// to the next level; its button opens the city with the achievements shown.
class Counter_City_Achievement final : public Component {
 public:
  void Describe(Fields& f) override;

  void GoToCity();

  std::string AchievementName, CityName;
  Ref<City_World_Map> CityButton;
  Ref<::Text> Count;
  Ref<Image> Progress, Cup;
  std::vector<Sprite> CupSprites;
  std::vector<Ref<Image>> Stars;
  Ref<::Button> GoButton;
  std::string CountFormat = "{0} / {1}";
  /// A term that says what the count counts, in place of the bare format; the counter stands alone on the world map.
  std::string CountTerm;

 private:
  void OnStart() override;
};
