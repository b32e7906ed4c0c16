/*
 * Runs a counted chain of flying icons. Init has to come first: it stores the callbacks and the
 * count and works out the timing and the sprite. Execute then schedules one StartItem per image,
 * and each landing calls StartItem again, so a few images serve any number of items. Once the full
 * count has set off, the next StartItem call goes to Finish.
 */
#include "cooking/kitchen/ui/effect_items.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/kitchen/effects/fly_effect.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Effect_Items);

void Effect_Items::Describe(Fields& f) {
  f("Delay", Delay);
  f("MinTotalDuration", MinTotalDuration);
  f("MaxTotalDuration", MaxTotalDuration);
  f("PreferredStepDuration", PreferredStepDuration);
  f("MinStepDuration", MinStepDuration);
  f("MaxStepDuration", MaxStepDuration);
  f("Source", Source);
  f("Items", Items);
  f("FlyEffect", FlyEffect);
  f("CurrentInterval", CurrentInterval);
  f("Destination", Destination);
  f("SpeedScale", SpeedScale);
}

bool Effect_Items::CheckDescription() const {
  if (Source && FlyEffect) return true;
  Log::TraceError(Tag_Cooking_Log::UI, this, "Effect_Items: Wrong description!");
  return false;
}

// An image's enabled flag doubles as its busy mark: enabled means in use, disabled means free for
// StartItem to take.
void Effect_Items::LockItem(const Ref<Image>& image) {
  if (image) image->SetEnabled(true);
}

void Effect_Items::UnlockItem(const Ref<Image>& image) {
  if (image) image->SetEnabled(false);
}

void Effect_Items::Init(LevelTarget::Types type, int iterations, Action<> itemArrived, Action<> allItemsArrived) {
  _itemArrived = std::move(itemArrived);
  _allItemsArrived = std::move(allItemsArrived);
  _curIterations = 0;
  _maxIterations = iterations;
  _currentType = type;
  _complete = false;
  // With nothing to count, timing and sprites stay as they were. If Execute runs all the same, the
  // first StartItem finds 0 >= 0 and goes straight to Finish.
  if (iterations <= 0) return;
  const float total = std::clamp(PreferredStepDuration / iterations, MinTotalDuration, MaxTotalDuration);
  // With the default limits, 2 iterations give a total of 0.75 and a step of 0.375; 10 give 0.075,
  // which is raised to 0.25.
  const float step = std::clamp(total / iterations, MinStepDuration, MaxStepDuration);
  if (FlyEffect) FlyEffect->MinDuration = FlyEffect->MaxDuration = step;
  CurrentInterval = step;
  _itemSprite = Controller_Sprite_Setup::Instance()->GetTargetSprite(type);
  std::vector<Ref<Image>> images = Items;
  images.insert(images.begin(), Source);
  for (const Ref<Image>& image : images) {
    if (!image) continue;
    // Without a sprite for this target the images are hidden, so they do not show an old picture.
    if (!_itemSprite) {
      image->SetEnabled(false);
      continue;
    }
    image->SetSprite(_itemSprite);
    image->SetNativeSize();
  }
}

void Effect_Items::Execute() {
  if (!CheckDescription()) return;
  // Drops launches still pending from an earlier Execute, which would otherwise mix with the new
  // ones.
  _seq.Kill();
  _seq = TweenSequence(this);
  const float start = Delay > 0 ? Delay * SpeedScale : 0;
  _seq.AppendInterval(start).AppendCallback({this, [this] { LockItem(Source); }});
  const int count = static_cast<int>(Items.size());
  for (int i = 0; i < count; ++i) {
    // Spreads the first launches: with an interval of 0.25, three images, a scale of 1 and a delay
    // of 0.5, they fall at 0.5, 0.625 and 0.75.
    _seq.InsertCallback(
        start + SpeedScale * (CurrentInterval / static_cast<float>(count) * 1.5f) * static_cast<float>(i),
        {this, [this] { StartItem(); }});
  }
}

void Effect_Items::OnLastItem() { UnlockItem(Source); }

void Effect_Items::StartItem() {
  // Flights still under way when Finish runs land later and come back here; without this check
  // they would report the end again.
  if (_complete) return;
  if (_curIterations >= _maxIterations) return Finish();
  // The source icon disappears as the last item leaves it.
  if (_curIterations == _maxIterations - 1) OnLastItem();
  // The item is counted when its turn comes, before a free image is looked for, so the count does
  // not depend on one being free.
  OnItemArrived();
  ++_curIterations;
  const auto free = std::ranges::find_if(Items, [](const Ref<Image>& image) { return image && !image->IsEnabled(); });
  if (free == Items.end() || !FlyEffect) return;
  const Ref<Image> image = *free;
  LockItem(image);
  const Vector3 from = Source->GetTransform().Position();
  const Vector3 to = Destination ? Destination->Position() : from;
  FlyEffect->SendTransform(image->GetTransform(), {from.x, from.y}, {1, 1}, {to.x, to.y},
                           {this, [this, image] { OnItemComplete(image); }});
}

void Effect_Items::OnItemComplete(const Ref<Image>& image) {
  // Freed before StartItem, so that the same image can take the next item.
  UnlockItem(image);
  StartItem();
}

void Effect_Items::Finish() {
  UnlockItem(Source);
  for (const Ref<Image>& image : Items) UnlockItem(image);
  // Set before the callback, so that IsComplete() is already true inside it.
  _complete = true;
  if (_allItemsArrived) _allItemsArrived();
}
