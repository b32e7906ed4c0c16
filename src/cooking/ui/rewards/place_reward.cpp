#include "cooking/ui/rewards/place_reward.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cooking/state/core/configs.h"
#include "cooking/ui/rewards/reward_item.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"

namespace {

/// A row, laid out by the layout group on its object.
class Placer_Reward_Horizontal final : public Placer_Reward {
 public:
  void Describe(Fields& f) override {
    Placer_Reward::Describe(f);
    f("AvatarOverride", _avatarOverride);
  }
  std::vector<Ref<RewardItem>> Setup(int count) override {
    // The slots stand edge to edge; a row that wants air between them gets it from its slot's picture.
    if (const Ref<HorizontalLayout> layout = GetComponent<HorizontalLayout>()) layout->Spacing = 0;
    std::vector<Ref<RewardItem>> slots;
    for (int i = 0; i < count; ++i) slots.push_back(InstantiateReward(&GetTransform()));
    if (_avatarOverride && count > 0) slots[count / 2]->GetObject().SetName(slots[count / 2]->Name() + "Avatar");
    Fit(slots);
    return slots;
  }

 private:
  /// A long row (a bonus adds prizes) shrinks as a whole to stay inside its rectangle rather than run past the well
  /// or into the row below.
  void Fit(const std::vector<Ref<RewardItem>>& slots) {
    const Ref<HorizontalLayout> layout = GetComponent<HorizontalLayout>();
    float width = 0, height = 0;
    for (const Ref<RewardItem>& slot : slots) {
      const Transform& t = slot->GetTransform();
      width += t.Size().x * t.LocalScale().x;
      height = std::max(height, t.Size().y * t.LocalScale().y);
    }
    if (layout && !slots.empty()) width += layout->Spacing * static_cast<float>(slots.size() - 1);
    const Vector2 room = GetTransform().Size();
    float scale = 1;
    if (width > room.x && room.x > 0) scale = room.x / width;
    if (height > room.y && room.y > 0) scale = std::min(scale, room.y / height);
    GetTransform().SetLocalScale(scale);
  }

  /// An avatar takes the middle.
  bool _avatarOverride = false;
};

/// An arc through the middle point, from right to left. More slots spread wider.
class Placer_Reward_Circle final : public Placer_Reward {
 public:
  void Describe(Fields& f) override {
    Placer_Reward::Describe(f);
    f("MiddlePoint", _middlePoint).Required();
    f("Offset", _offset);
    f("TestCount", _testCount);
  }
  void DescribeOperations(Operations& op) override { op("Test", &Placer_Reward_Circle::Test); }
  std::vector<Ref<RewardItem>> Setup(int count) override {
    const float radius = GetTransform().Size().x - 50;
    const Vector3 middle = GetTransform().WorldToLocal(_middlePoint->Position());
    const int perSide = count / 2, step = perSide > 0 ? 90 / perSide : 0;
    const bool isEven = count % 2 == 0;
    std::vector<Ref<RewardItem>> slots;
    for (int i = perSide; i >= -perSide; --i) {
      if (i == 0 && isEven) continue;
      const float gap = isEven && std::abs(i) == 1 ? 0.35f : _offset;
      const float degrees = _scale * (400 / radius) * gap * static_cast<float>(step * i * count) * 0.15f / 0.55f;
      const float radians = degrees * std::numbers::pi_v<float> / 180;
      Transform& slot = slots.emplace_back(InstantiateReward(&GetTransform()))->GetTransform();
      slot.SetLocalPosition(middle + Vector3{radius * std::sin(radians), radius * (std::cos(radians) - 1), 0});
      slot.SetLocalAngle(-degrees);
    }
    return slots;
  }

 private:
  /// An authoring aid: lays out `TestCount` slots to look at.
  void Test() {
    if (Configs::Current().EnableDebugGUI) Setup(_testCount);
  }

  Ref<Transform> _middlePoint;
  float _offset = 0.6f;
  int _testCount = 5;
};

}  // namespace

REGISTER_COMPONENT(Placer_Reward_Horizontal);
REGISTER_COMPONENT(Placer_Reward_Circle);
REGISTER_COMPONENT(Place_Reward);

void Placer_Reward::Describe(Fields& f) {
  f("RewardItemPrefab", _rewardItemPrefab).Required();
  f("Scale", _scale);
}

Ref<RewardItem> Placer_Reward::InstantiateReward(const Ref<Transform>& parent) const {
  const Ref<RewardItem> slot = Instantiate(_rewardItemPrefab, parent);
  slot->GetTransform().SetLocalScale(_scale);
  return slot;
}

void Place_Reward::Describe(Fields& f) {
  f("Placers", _placers);
  f("TestCount", _testCount);
}

void Place_Reward::DescribeOperations(Operations& op) { op("Test", &Place_Reward::Test); }

void Place_Reward::Test() {
  if (Configs::Current().EnableDebugGUI) SetupPlace_Reward(_testCount);
}

std::vector<int> Place_Reward::GetCountPerLine(int count, int lines) {
  std::vector<int> counts(lines);
  for (int i = 0; i < count && lines > 0; ++i) ++counts[count <= 4 ? 0 : i % lines];
  return counts;
}

std::vector<Ref<RewardItem>> Place_Reward::SetupPlace_Reward(int count) {
  for (const Ref<RewardItem>& old : std::exchange(_rewardItems, {})) old->GetObject().DestroyNow();
  const std::vector<int> counts = GetCountPerLine(count, static_cast<int>(_placers.size()));
  for (size_t line = 0; line < counts.size(); ++line) _placers[line]->SetActive(counts[line] > 0);
  // Lines that share their room know their size only once the empty ones are gone.
  Layout::Rebuild(GetTransform());
  for (size_t line = 0; line < counts.size(); ++line) {
    for (const Ref<RewardItem>& slot : _placers[line]->Setup(counts[line])) _rewardItems.push_back(slot);
  }
  return _rewardItems;
}
