/*
 * Keeps one list of loaders for dishes and one for ingredients, and answers lookups by searching a
 * list for the content name. A download call adds a loader and starts it, while the getters only
 * read, so asking for a template or a picture starts nothing. The answer for a name can change
 * between calls, from null or a shipped picture to what the template holds, and
 * `ChefCard_ItemDownloaded` is the cue to ask again.
 */
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"

#include <memory>
#include <vector>

#include "cooking/delivery/loader_content.h"
#include "cooking/ui/chef_card/chef_card_dish_views.h"
#include "events/chef_card_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

namespace Holder_Chef_Card_Ingredients {
namespace {

/// One loader for each requested template, in request order.
template <class T>
class ItemLoader {
 public:
  virtual ~ItemLoader() = default;

  void TryDownloadItem(const std::string& name) {
    // A name that already has a loader is left alone, whether that loader is still busy, done or
    // failed, so repeated calls cost one search and no second request.
    if (name.empty() || GetByName(name)) return;
    const Ref<Map::UI::Loader_Content<T>> loader =
        MakeRef<Map::UI::Loader_Content<T>>(ContentBundleName, GetContentName(name));
    // Kept even when it fails, so that a missing template is not asked for again.
    _loaders.push_back(loader);
    // An `Exception` thrown while the download starts is logged here and a later failure goes to
    // `Catch`, so neither reaches the caller. No event is fired for either.
    try {
      loader->DownloadContent()
          .Then(loader.Get(), [](const BundleHandle&) { EventManager::Fire(ChefCard_ItemDownloaded{}); })
          .Catch(loader.Get(), [name](const Failure& error) {
            Log::TraceErrorFormat(LogTag::Bundles, "Chef card item '{0}' failed to load: {1}", name, error.Message());
          });
    } catch (const Exception& error) {
      Log::TraceException(error);
    }
  }
  // Null means either that no loader exists or that its loader holds no content;
  // `IsLoader_ContentEmpty` tells the two apart.
  const T* GetItem(const std::string& name) const {
    const Map::UI::Loader_Content<T>* loader = GetByName(name);
    return loader ? loader->Holder_Content().Get() : nullptr;
  }
  const Map::UI::Loader_Content<T>* GetByName(const std::string& name) const {
    const std::string content = GetContentName(name);
    for (const auto& loader : _loaders) {
      if (loader->ContentName() == content) return loader.Get();
    }
    return nullptr;
  }
  // Not the opposite of ready: a loader that is still waiting or has failed is neither empty nor
  // ready.
  bool IsLoader_ContentEmpty(const std::string& name) const { return !GetByName(name); }
  bool IsLoader_ContentReady(const std::string& name) const { return GetItem(name) != nullptr; }

 protected:
  // Used both to request content and to find its loader again, so an override must give the same
  // result for the same name each time.
  virtual std::string GetContentName(const std::string& name) const { return name; }

 private:
  std::vector<Ref<Map::UI::Loader_Content<T>>> _loaders;
};

class Loader_Dishes final : public ItemLoader<Item_Chef_Card_Dish> {
 protected:
  // Dishes and ingredients share one bundle, so the suffix keeps equal names apart: "soup" is
  // requested as "soup_Dish" here, but as "soup" by the ingredient loader.
  std::string GetContentName(const std::string& name) const override { return name + "_Dish"; }
};

class Loader_Ingredients final : public ItemLoader<Item_Chef_Card_Ingredient> {};

struct Registry {
  Loader_Dishes DishesContent;
  Loader_Ingredients IngredientsContent;
};

Loader_Dishes& Dishes() { return Global<Registry>().DishesContent; }
Loader_Ingredients& Ingredients() { return Global<Registry>().IngredientsContent; }

// An empty name gives an empty sprite without searching for the bare "pass_events/" prefix.
Sprite Shipped(const std::string& name) { return name.empty() ? Sprite() : Sprite::Find("pass_events/" + name); }

}  // namespace

void DownloadDish(const std::string& dish) { Dishes().TryDownloadItem(dish); }
const Item_Chef_Card_Dish* TryGetDishItem(const std::string& dish) { return Dishes().GetItem(dish); }
bool IsDishLoaderEmpty(const std::string& dish) { return Dishes().IsLoader_ContentEmpty(dish); }
bool IsDishLoaderReady(const std::string& dish) { return Dishes().IsLoader_ContentReady(dish); }

void DownloadIngredient(const std::string& ingredient) { Ingredients().TryDownloadItem(ingredient); }
const Item_Chef_Card_Ingredient* TryGetIngredientItem(const std::string& ingredient) {
  return Ingredients().GetItem(ingredient);
}
bool IsIngredientLoaderEmpty(const std::string& ingredient) { return Ingredients().IsLoader_ContentEmpty(ingredient); }
bool IsIngredientLoaderReady(const std::string& ingredient) { return Ingredients().IsLoader_ContentReady(ingredient); }

Sprite TryGetIngredientSprite(const std::string& ingredient) {
  const auto* item = TryGetIngredientItem(ingredient);
  // The shipped picture stands in only while there is no template; once it is ready its sprite is
  // returned even if that is empty.
  return item ? item->Sprite : Shipped(ingredient);
}

Sprite TryGetCoinSprite(const std::string& ingredient) {
  const auto* item = TryGetIngredientItem(ingredient);
  // Until the template is ready, the coin, the icon and the plain picture of an ingredient are all
  // the same shipped sprite.
  return item ? item->CoinSprite : Shipped(ingredient);
}

Sprite TryGetDishPartIconSprite(const std::string& ingredient) {
  const auto* item = TryGetIngredientItem(ingredient);
  return item ? item->IconSprite : Shipped(ingredient);
}

Ref<SceneObject> TryGetIngredientCookingClip(const std::string& ingredient) {
  const auto* item = TryGetIngredientItem(ingredient);
  // Clips have no shipped substitute, so an empty reference can mean a template that is not ready
  // or one without a clip.
  return item ? item->Clip : Ref<SceneObject>();
}

Sprite TryGetServedDishSprite(const std::string& dish) {
  const auto* item = TryGetDishItem(dish);
  // The shipped name has a lower-case suffix, unlike the template's: "soup" gives
  // "pass_events/soup_dish".
  return item ? item->DishSprite : Shipped(dish + "_dish");
}

Sprite TryGetPlateSprite(const std::string& dish) {
  const auto* item = TryGetDishItem(dish);
  return item ? item->PlateSprite : Shipped(dish + "_plate");
}

Ref<SceneObject> TryGetDishOpenClip(const std::string& dish) {
  const auto* item = TryGetDishItem(dish);
  return item ? item->OpenClip : Ref<SceneObject>();
}

}  // namespace Holder_Chef_Card_Ingredients
