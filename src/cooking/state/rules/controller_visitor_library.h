#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/promise.h"
#include "cooking/state/core/controller_state.h"

class BundleWrapper;
class RegionId;
class Sprite;
class Transform;
class Visitor;

/// Decides which customers come to a level, fetches them, and fills the kitchen's pool. Each kind is a bundle
/// "visitor_NAME" with the template NAME, and has the sprite "visitors/NAME_icon".
class Controller_Visitor_Library final : public Controller_State<Controller_Visitor_Library> {
 public:
  using Controller_State::Controller_State;

  static constexpr size_t AbsoluteMinimumVisitorCountForPool = 10;
  /// What a shorter list is filled up to.
  static constexpr size_t StandardVisitorsCount = 20;
  static constexpr const char* FallbackVisitorName = "normal_1";

  void PostLoad() override;

  /// Picks the customers of the running level, starts to fetch them and adds their bundles.
  void GetBundlesForActiveRegion(OrderedSet<std::string>& bundles);
  void FillVisitorsPoolOnScene(const Ref<Transform>& visitorsHolder);
  /// Empty until its bundle has arrived.
  Ref<Visitor> GetDebugVisitor(const std::string& visitorName);
  Promise<Sprite> GetVisitorIconAsync(const std::string& name);
  std::vector<std::string> GetVisitorNamesForRegion(const RegionId& region) const;
  bool IsVisitorHasBundleDescription(std::string_view visitorName) const;
  /// The pack that adds this customer; empty when none does.
  std::string TryGetVisitorContentPack(std::string_view visitor) const;
  /// Adds the customers that the player chose. Many of them push the usual ones out.
  static void AddCustomVisitors(std::vector<std::string>& names, const std::vector<std::string>& selected);

 private:
  Promise<std::shared_ptr<BundleWrapper>> DownloadBundle(const std::string& visitorName);
  Ref<Visitor> LoadTemplate(std::string_view visitorName) const;
  std::vector<Ref<Visitor>> GetVisitorAssets() const;
  Ref<Visitor> AddToPool(const Ref<Visitor>& original, int index) const;

  OrderedMap<std::string, std::shared_ptr<BundleWrapper>> _downloadedBundles;
  std::vector<std::string> _currentVisitors;
  Ref<Transform> _visitorsHolder;
};
