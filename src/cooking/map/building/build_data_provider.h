#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/object.h"

class BuildItem;
class BuildSlot;
class Content_Build_Item;

/// Where a map's renovation reads and keeps its data: a city's build points, or the renovation event's points and
/// spoons. Slots are known by name; so are their items, as the configs give them.
class IBuildDataProvider {
 public:
  virtual ~IBuildDataProvider() = default;

  virtual std::optional<int> GetCurrentLevelForSlot(const std::string& slot) = 0;
  virtual Ref<BuildItem> GetCurrentItem(const std::string& slot, const std::vector<Ref<BuildItem>>& items) = 0;
  /// None once the slot is at its best.
  virtual Ref<BuildItem> GetNextUpgradeOrDefault(const std::string& slot, const std::vector<Ref<BuildItem>>& items) = 0;
  virtual std::optional<int> GetBuildItemLevel(const std::string& slot, const Ref<BuildItem>& item) = 0;
  virtual std::optional<int> GetBuildItemCost(const std::string& slot, const Ref<BuildItem>& item) = 0;
  /// The content template of a look, by the look's name; none without the bundle or the component.
  virtual Ref<Content_Build_Item> LoadItemContent(const std::string& slot, const std::string& item) = 0;
  virtual bool IsAbleToRenovate(const std::string& slot, const std::string& item) = 0;
  virtual bool IsItemAppeared(const std::string& item) = 0;
  virtual void SetItemAppeared(const std::string& item) = 0;
  virtual void BuyUpgrade(const std::string& slot, const std::string& item, bool rebuild, bool premium) = 0;
  virtual int GetBuildPoints() = 0;
  virtual bool CanSlotUnlock(const BuildSlot& slot, const std::vector<Ref<BuildSlot>>& slots) = 0;
  virtual bool IsPremiumItemBought(const std::string& item) = 0;
};

/// A city's map with renovation: build points of the city, choices kept by its map-build record.
class Provider_City_Build_Data final : public IBuildDataProvider {
 public:
  std::optional<int> GetCurrentLevelForSlot(const std::string& slot) override;
  Ref<BuildItem> GetCurrentItem(const std::string& slot, const std::vector<Ref<BuildItem>>& items) override;
  Ref<BuildItem> GetNextUpgradeOrDefault(const std::string& slot, const std::vector<Ref<BuildItem>>& items) override;
  std::optional<int> GetBuildItemLevel(const std::string& slot, const Ref<BuildItem>& item) override;
  std::optional<int> GetBuildItemCost(const std::string& slot, const Ref<BuildItem>& item) override;
  Ref<Content_Build_Item> LoadItemContent(const std::string& slot, const std::string& item) override;
  bool IsAbleToRenovate(const std::string& slot, const std::string& item) override;
  bool IsItemAppeared(const std::string&) override { return true; }
  void SetItemAppeared(const std::string&) override {}
  void BuyUpgrade(const std::string& slot, const std::string& item, bool rebuild, bool premium) override;
  int GetBuildPoints() override;
  bool CanSlotUnlock(const BuildSlot&, const std::vector<Ref<BuildSlot>>&) override { return true; }
  bool IsPremiumItemBought(const std::string&) override { return false; }

 private:
  std::string RegionOf(const std::string& slot) const;
};

/// The renovation event's map: extra-level points, spoons for premium items, its own record of what stands where.
class Provider_Event_Build_Data final : public IBuildDataProvider {
 public:
  std::optional<int> GetCurrentLevelForSlot(const std::string& slot) override;
  Ref<BuildItem> GetCurrentItem(const std::string& slot, const std::vector<Ref<BuildItem>>& items) override;
  Ref<BuildItem> GetNextUpgradeOrDefault(const std::string& slot, const std::vector<Ref<BuildItem>>& items) override;
  std::optional<int> GetBuildItemLevel(const std::string& slot, const Ref<BuildItem>& item) override;
  std::optional<int> GetBuildItemCost(const std::string& slot, const Ref<BuildItem>& item) override;
  Ref<Content_Build_Item> LoadItemContent(const std::string& slot, const std::string& item) override;
  bool IsAbleToRenovate(const std::string& slot, const std::string& item) override;
  bool IsItemAppeared(const std::string& item) override;
  void SetItemAppeared(const std::string& item) override;
  void BuyUpgrade(const std::string& slot, const std::string& item, bool rebuild, bool premium) override;
  int GetBuildPoints() override;
  bool CanSlotUnlock(const BuildSlot& slot, const std::vector<Ref<BuildSlot>>& slots) override;
  bool IsPremiumItemBought(const std::string& item) override;
};
