/*
 * Draws a food or a whole dish by stacking sprites onto a fixed set of image layers. FoodSetup
 * chooses sprites by upgrade level, DishSetup finds a dish's foods by name, and DishMaker puts the
 * results into layers. Levels are stored by FoodSetup::Init, so it has to run before a sprite is
 * asked for; DishSetup::GetFood does that for its callers. A disabled layer counts as free, so
 * HideAll comes before a new drawing. A content check walks the same setups and logs missing
 * sprites.
 */
#include "cooking/ui/tasks/dish_maker.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/kitchen/effects/food_presenters.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/dish_info.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/content/content_library.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(FoodSetup);
REGISTER_COMPONENT(DishSetup);
REGISTER_COMPONENT(DishMaker);

namespace {

// Levels beyond the list use its last sprite: with three sprites, index 5 gives the third and -1
// the first. An empty list gives an empty sprite.
Sprite ByClampIndex(const std::vector<Sprite>& sprites, int index) {
  if (sprites.empty()) return {};
  return sprites[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sprites.size()) - 1))];
}

// Level 0 stands for no upgrade, and also for an empty name or a missing controller.
int UpgradeLevel(const RegionId& region, std::string_view name) {
  const auto& upgrades = Controller_Upgrades::Instance();
  return upgrades && !name.empty() ? upgrades->GetUpgradeLevel(region, name) : 0;
}

// The task bundles' pictures, as the content check sees them: a dish or food with a sprite missing would draw a gap.
const ContentCheck TaskPictures{
    "task pictures", [](ContentReport& report) {
      for (const std::string& file : ContentFiles::List("cooking/task_bundles", ContentLibrary::TemplateSuffix)) {
        if (file.ends_with("/bundle.xml")) continue;
        report.Check(file, [&] {
          // The listing carries the template suffix and the library loads by path without it.
          const std::string path = file.substr(0, file.size() - ContentLibrary::TemplateSuffix.size());
          auto* root = dynamic_cast<SceneObject*>(ContentLibrary::Instance().Load(path));
          if (!root) return;
          // A dish is tried first, and it checks its own foods with the dish's name in the
          // message; a lone food is checked under its own name.
          if (const Ref<DishSetup> dish = root->GetComponent<DishSetup>())
            dish->CheckDescription(root->Name());
          else if (const Ref<FoodSetup> food = root->GetComponent<FoodSetup>())
            food->CheckDescription();
        });
      }
    }};

}  // namespace

void FoodSetup::Describe(Fields& f) {
  f("LevelType", LevelType);
  f("SecondLevelType", SecondLevelType);
  f("Scale", Scale);
  f("Offset", Offset);
  f("Sprs", Sprs);
  f("OverlayInDish", OverlayInDish);
  f("TopSprs", TopSprs);
  f("CondSprs", CondSprs);
  f("TypeLvlSprs", TypeLvlSprs);
  f("AdditionalFoods", AdditionalFoods);
  f("Presenter_Chunk_Foods", Presenter_Chunk_Foods);
}

// The object's name is kept from the first call, so renaming the object later does not change what
// GetFood matches.
const std::string& FoodSetup::Name() const {
  if (_name.empty()) _name = GetObject().Name();
  return _name;
}

// Stores the levels that the sprite getters use, so a repeat call is needed to pick up an upgrade
// or another region. The explicit level is set only when SecondLevelType is given, which is also
// the only case that reads it.
void FoodSetup::Init(const RegionId& region) {
  _region = region;
  _ownLevel = UpgradeLevel(region, Name());
  _typeLevel = UpgradeLevel(region, LevelType);
  if (!SecondLevelType.empty()) _explicitLevel = UpgradeLevel(region, SecondLevelType);
}

// The type's level picks the row, and the second type's level, or else the food's own, picks the
// column. Type level 1 and own level 2 give row 1, sprite 2. Unlike ByClampIndex, a type level
// past the last row gives an empty sprite.
Sprite FoodSetup::GetTypeLevelSprite() const {
  if (_typeLevel >= static_cast<int>(TypeLvlSprs.size())) return {};
  return TypeLvlSprs[static_cast<size_t>(_typeLevel)][SecondLevelType.empty() ? _ownLevel : _explicitLevel];
}

// The table needs both a level type and rows. Without a level type the type level is 0, so the
// first plain sprite is used.
Sprite FoodSetup::GetFoodSprite() const {
  return LevelType.empty() || TypeLvlSprs.empty() ? ByClampIndex(Sprs, _typeLevel) : GetTypeLevelSprite();
}

Sprite FoodSetup::GetTopDishSprite() const { return ByClampIndex(TopSprs, _typeLevel); }

// Conditions are tried in order, and the first one whose foods are all present and which has a
// sprite for the level wins. One needing bun and cheese must therefore stand before one needing
// only bun, or it would never be reached. When none fits, the ordinary sprite is used.
Sprite FoodSetup::GetDishSprite(const std::vector<std::string>& foods) const {
  for (const Sprite_Food_Condition& condition : CondSprs) {
    const auto& needed = condition.ConditionsForFood();
    if (!std::ranges::all_of(needed,
                             [&](const std::string& food) { return std::ranges::find(foods, food) != foods.end(); }))
      continue;
    if (Sprite sprite = condition.GetForLevel(_typeLevel)) return sprite;
  }
  return GetFoodSprite();
}

bool FoodSetup::CheckDescription(const std::string& dishName) const {
  const std::string context =
      dishName.empty() ? Format("Food {0}", Name()) : Format("Dish {0}: Food {1}", dishName, Name());
  bool sound = true;
  // One line per gap, so that the count tells how many pictures are to be drawn.
  const auto check = [&](const std::vector<Sprite>& sprites, std::string_view message) {
    for (const Sprite& sprite : sprites) {
      if (sprite) continue;
      Log::TraceErrorFormat(Tag_Cooking_Log::Task, message, context);
      sound = false;
    }
  };
  check(Sprs, "{0}:Sprs contains null sprite");
  check(TopSprs, "{0}:SprTopSprss contains null sprite");
  for (const Sprite_Food_Condition& condition : CondSprs)
    check(condition.LevelSprites, "{0}:CondSprs contains null sprite");
  for (const Sprites_Type_Food& levels : TypeLvlSprs)
    check(levels.LevelSprites(), "{0}:TypeLvlSprs contains null sprite");
  return sound;
}

void DishSetup::Describe(Fields& f) {
  f("Scale", Scale);
  f("Foods", Foods);
}

void DishSetup::DescribeOperations(Operations& op) { op("AddChildFoodSetups", &DishSetup::AddChildFoodSetups); }

// Replaces the whole list with the setups found among the children; entries set by hand are lost.
void DishSetup::AddChildFoodSetups() { Foods = GetComponentsInChildren<FoodSetup>(); }

// Initialises the setup before returning it, so callers can ask for sprites at once. With
// duplicate names the first wins, and an unknown name gives null.
Ref<FoodSetup> DishSetup::GetFood(const RegionId& region, std::string_view food) const {
  for (const Ref<FoodSetup>& setup : Foods) {
    if (!setup || setup->Name() != food) continue;
    setup->Init(region);
    return setup;
  }
  return nullptr;
}

Sprite DishSetup::GetTopSprite(const RegionId& region, std::string_view food) const {
  const Ref<FoodSetup> setup = GetFood(region, food);
  return setup ? setup->GetTopDishSprite() : Sprite();
}

bool DishSetup::CheckDescription(const std::string& dishName) const {
  bool sound = true;
  for (const Ref<FoodSetup>& food : Foods) {
    if (food) {
      // The &= evaluates the call even after a failure, so the remaining foods are still checked
      // and logged.
      sound &= food->CheckDescription(dishName);
      continue;
    }
    Log::TraceErrorFormat(Tag_Cooking_Log::Task, "{0}: Foods contains null FoodSetup", dishName);
    sound = false;
  }
  return sound;
}

void DishMaker::Describe(Fields& f) { f("Layers", Layers); }

void DishMaker::HideAll() {
  for (const Ref<Image>& layer : Layers) {
    if (layer) layer->SetEnabled(false);
  }
}

// Takes the first free layer, so the order of calls decides which layer a sprite gets. An empty
// sprite uses up no layer, and once all layers are taken further sprites are dropped.
void DishMaker::Place(const Sprite& sprite, float scale, Vector2 offset) {
  const auto free = std::ranges::find_if(Layers, [](const Ref<Image>& layer) { return layer && !layer->IsEnabled(); });
  if (free == Layers.end() || !sprite) return;
  Image& layer = **free;
  layer.SetEnabled(true);
  layer.SetSprite(sprite);
  layer.SetPreserveAspect(true);
  layer.GetTransform().SetLocalScale(scale);
  layer.GetTransform().SetSizeDelta(sprite.Size());
  layer.GetTransform().SetAnchoredPosition(offset);
}

void DishMaker::ShowFood(const RegionId& region, const Ref<FoodSetup>& food) {
  if (!food) return;
  food->Init(region);
  Place(food->GetFoodSprite(), food->Scale, food->Offset);
  for (const Ref<Presenter_Chunk_Food>& chunk : food->Presenter_Chunk_Foods) {
    if (chunk) Place(chunk->GetCurrentSprite(), food->Scale, food->Offset);
  }
}

// Walks the dish's layer tree and subtracts the height of each layer whose food is absent, so a
// top part sinks by what is missing beneath it. From 40, with an absent layer of height 6, the
// result is 34. Children of an absent layer are still visited.
float DishMaker::TopOffset(const DishInfo& dish, const std::vector<std::string>& foods, float start) {
  float offset = start;
  std::vector<const DishLayerInfo*> stack;
  for (auto it = dish.Layers.rbegin(); it != dish.Layers.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const DishLayerInfo* layer = stack.back();
    stack.pop_back();
    if (!layer) continue;
    if (std::ranges::find(foods, layer->Food) == foods.end()) offset -= static_cast<float>(layer->Height);
    for (auto it = layer->Layers.rbegin(); it != layer->Layers.rend(); ++it) stack.push_back(it->get());
  }
  return offset;
}

void DishMaker::ShowDish(const RegionId& region, const DishInfo& dish, const Ref<DishSetup>& setup,
                         const std::vector<std::string>& foods) {
  if (!setup || setup->Foods.empty()) return;
  std::vector<std::string> ordered = foods;
  const auto layerIndex = [&](const std::string& food) {
    const DishLayerInfo* layer = dish.FindLayerInfo(food);
    return layer ? layer->LayerIndex : 0;
  };
  // Lower layer indexes are placed first, and foods unknown to the dish count as 0. Indexes 2, 0
  // and unknown become 0, unknown, 2, since the stable sort keeps ties in their given order.
  std::ranges::stable_sort(ordered, {}, layerIndex);
  std::vector<Ref<FoodSetup>> placed;
  for (const std::string& name : ordered) {
    const Ref<FoodSetup> food = setup->GetFood(region, name);
    if (!food) continue;
    placed.push_back(food);
    Place(food->GetDishSprite(ordered), food->Scale * setup->Scale, food->Offset);
    for (const Ref<FoodSetup>& extra : food->AdditionalFoods) {
      if (!extra) {
        Log::TraceError(Tag_Cooking_Log::Task, "菜品为空：" + food->LevelType);
        continue;
      }
      // Extra foods are reached directly and not through GetFood, so their levels must be set
      // here.
      extra->Init(region);
      Place(extra->GetDishSprite(ordered), extra->Scale * setup->Scale, extra->Offset);
    }
  }
  // TopImage only switches the top on; the sprite itself comes from the top food's own setup.
  if (!dish.TopFood.empty() && !dish.TopImage.empty()) {
    if (const Ref<FoodSetup> top = setup->GetFood(region, dish.TopFood)) {
      Place(top->GetTopDishSprite(), setup->Scale,
            {top->Offset.x + dish.TopImagewdth, top->Offset.y + TopOffset(dish, ordered, dish.TopImageHeight)});
    }
  }
  // A second pass, so that overlays take their layers after all the foods and the dish's top.
  // Starting from 0, an absent layer of height 8 lowers the overlay's y by 8.
  for (const Ref<FoodSetup>& food : placed) {
    if (food->OverlayInDish)
      Place(food->GetTopDishSprite(), setup->Scale, {food->Offset.x, food->Offset.y + TopOffset(dish, ordered, 0)});
  }
}
