/*
 * Picks objects or pictures by city name and, where asked, by region index. The object collection
 * hides the listed cities' objects before showing the chosen ones, while CitySprite puts a city's
 * picture on the image beside it. A missing city, index or entry gives an empty result or changes
 * nothing.
 */
#include "cooking/ui/sprites/city_collections.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/handlers/map_handler.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(CitySprite);
REGISTER_COMPONENT(Setup_City_Content);

template <class T>
void Item_City_Collection<T>::Describe(Fields& f) {
  f("CityName", CityName);
  f("Items", Items);
}

template <class T, class C>
void Collection_City<T, C>::Describe(Fields& f) {
  f("Cities", Cities);
}

// The template bodies above are visible only in this file, so a new kind of collection needs its
// own line here or its Describe will not link.
template struct Item_City_Collection<Ref<SceneObject>>;
template struct Item_City_Collection<Sprite>;
template struct Collection_City<Ref<SceneObject>, Item_City_GO_Collection>;
template struct Collection_City<Sprite, Item_City_Sprite_Collection>;

void Collection_City_GO::SetState(std::string_view cityName, bool active) const {
  if (const std::vector<Ref<SceneObject>>* items = GetItems(cityName)) {
    for (const Ref<SceneObject>& item : *items) {
      if (item) item->SetActive(active);
    }
  }
}

void Collection_City_GO::DisableAll() const {
  for (const Item_City_GO_Collection& city : Cities) SetState(city.CityName, false);
}

void Collection_City_GO::FilterItems(std::string_view cityName) const {
  // Hiding comes first so that an object listed under several cities ends up visible if the chosen
  // city has it.
  DisableAll();
  SetState(cityName, true);
}

void Collection_City_GO::FilterItems(std::string_view cityName, int rawIndex) const {
  DisableAll();
  // An index outside the list leaves everything hidden: with three items, 0 to 2 show one and 3
  // shows none.
  if (const Item_City_GO_Collection* city = GetCollection(cityName)) {
    if (const Ref<SceneObject>* item = city->GetItem(rawIndex); item && *item) (*item)->SetActive(true);
  }
}

Sprite Colletion_City_Sprite::GetSprite(std::string_view cityName) const {
  const std::vector<Sprite>* items = GetItems(cityName);
  // Both an unknown city and a city with an empty list give an empty sprite.
  return items && !items->empty() ? items->front() : Sprite();
}

void CitySprite::Describe(Fields& f) {
  f("SetNativeSize", SetNativeSize);
  f("Sprites", Sprites);
}

Sprite CitySprite::GetSprite() const {
  const std::string city = CityHelper::CurCityName();
  const Sprite sprite = Sprites.GetSprite(city);
  // A town without its picture keeps the one drawn in the template: the tests' towns have none.
  if (!sprite) Log::TraceWarningFormat(Tag_Cooking_Log::UI, "CitySprite. Can't find sprite for '{0}'", city);
  return sprite;
}

Sprite CitySprite::GetSprite_Region(const RegionId& region) const {
  const Sprite* sprite = Sprites.GetItem(region);
  // A null pointer means that the city or index is not listed; an empty sprite means that the
  // entry was left unfilled.
  if (!sprite || !*sprite) {
    Log::TraceWarningFormat(Tag_Cooking_Log::UI, "CitySprite. Can't find sprite for '{0}'", region);
    return {};
  }
  return *sprite;
}

void CitySprite::SetupSprite(const Sprite& sprite) const {
  const Ref<Image> image = GetComponent<Image>();
  if (!sprite || !image) return;
  image->SetSprite(sprite);
  // Comes after SetSprite, because the size is to follow the new picture.
  if (SetNativeSize) image->SetNativeSize();
}

void Setup_City_Content::Describe(Fields& f) { f("CityImage", CityImage); }
