#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "cooking/ui/rewards/item_holder.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/scene/component_lookup.h"
#include "ids/reward_info.h"

/// One flying item of a reward: where it goes and what it shows.
struct CollectItem {
  Ref<Transform> Target;
  Sprite Picture;
  bool operator==(const CollectItem&) const = default;
};

/// The items that only fly, which the collect window shows for `reward`; the window is then left to run out, frame by
/// frame through the test's `runFrames`.
inline std::vector<CollectItem> CollectItems(const RewardInfo& reward, void (*runFrames)(int)) {
  std::vector<CollectItem> items;
  Manager_Window::Instance().ShowWindow<Window_Collect>([&](Window_Collect& window) {
    window.Show(reward, RewardType::Inbox, {}, true, {});
    for (const Ref<BaseItem>& item : FindComponents<BaseItem>())
      items.push_back({item->GetTarget(), item->Image->GetSprite()});
  });
  for (int i = 0; i < 900 && Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Collect); ++i)
    runFrames(1);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Collect));
  return items;
}
