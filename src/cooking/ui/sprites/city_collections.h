#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/region_id.h"

class SceneObject;

/// One city's things, by region index.
template <class T>
struct Item_City_Collection {
  std::string CityName;
  std::vector<T> Items;

  const std::string& GetCityName() const { return CityName; }
  /// None outside the list.
  const T* GetItem(int index) const {
    return index < 0 || index >= static_cast<int>(Items.size()) ? nullptr : &Items[index];
  }
  const std::vector<T>& GetAllItems() const { return Items; }

  void Describe(Fields& f);
};

struct Item_City_GO_Collection : Item_City_Collection<Ref<SceneObject>> {};
struct Item_City_Sprite_Collection : Item_City_Collection<Sprite> {};

/// Things that look the same in every city but show each city's own. A city listed twice is served by its first entry.
template <class T, class C>
struct Collection_City {
  std::vector<C> Cities;

  const C* GetCollection(std::string_view cityName) const {
    for (const C& city : Cities) {
      if (city.GetCityName() == cityName) return &city;
    }
    return nullptr;
  }
  const std::vector<T>* GetItems(std::string_view cityName) const {
    const C* city = GetCollection(cityName);
    return city ? &city->GetAllItems() : nullptr;
  }
  const T* GetItem(const RegionId& region) const {
    const C* city = GetCollection(region.CityName());
    return city ? city->GetItem(region.RegionIndex()) : nullptr;
  }

  void Describe(Fields& f);
};

/// Objects by city: shown and hidden together, or one region's alone.
struct Collection_City_GO : Collection_City<Ref<SceneObject>, Item_City_GO_Collection> {
  void SetState(std::string_view cityName, bool active) const;
  void DisableAll() const;
  void FilterItems(std::string_view cityName) const;
  /// Only that city's object at `rawIndex` stays active.
  void FilterItems(std::string_view cityName, int rawIndex) const;
};

struct Colletion_City_Sprite : Collection_City<Sprite, Item_City_Sprite_Collection> {
  /// The first of the city's; none without one.
  Sprite GetSprite(std::string_view cityName) const;
};

/// An image that shows the picture of the city the screen is about.
class CitySprite final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetCurCitySprite() { SetupSprite(GetSprite()); }
  Sprite GetSprite() const;
  Sprite GetSprite_Region(const RegionId& region) const;
  /// No sprite, or no image, leaves the picture as it was.
  void SetupSprite(const Sprite& sprite) const;

  bool SetNativeSize = false;
  Colletion_City_Sprite Sprites;

 private:
  void OnStart() override { SetCurCitySprite(); }
};

/// On a city's task content: the city's picture for the daily tasks.
class Setup_City_Content final : public Component {
 public:
  void Describe(Fields& f) override;

  Sprite CityImage;
};
