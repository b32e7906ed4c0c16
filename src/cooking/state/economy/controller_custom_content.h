#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/exception.h"
#include "base/ordered_map.h"
#include "base/promise.h"
#include "base/task.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/ui/content_packs/override_type.h"
#include "engine/render/sprite.h"
#include "framework/delivery/bundles_holder.h"

struct BattlePass_Active;
struct CustomUIContentItem;
struct ExtraMap_EventActiveChange;
struct Purchase_Success;
struct Reward_Collected;
struct SaleBundle_StateChanged;

/// The content packs the player owns, the pack chosen for each kind of content, the chosen custom visitors and the
/// packs whose preview has been shown. It fetches the packs' bundles and hands their content to the scenes' holders.
class Controller_Custom_Content final : public Controller_State<Controller_Custom_Content> {
 public:
  static constexpr int MaxCustomVisitorCount = 10;
  static constexpr int MaxCustomVisitorCountBeforeOverride = 4;
  static constexpr const char* VipPack = "vip_extra_customer";

  /// What is saved.
  struct State {
    OrderedSet<std::string> AvailableContentPacks;
    /// Purchase names.
    OrderedSet<std::string> ShownContentPacks;
    std::vector<std::string> SelectedVisitors;
    bool HasNewContent = false;
    std::string PackForDecorations, PackForEffects, PackForChef;
  };

  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void Reset() override;

  const OrderedSet<std::string>& PurchasedContentPacks() const { return _state.AvailableContentPacks; }
  bool IsPackOwned(std::string_view pack) const { return _state.AvailableContentPacks.Contains(std::string(pack)); }
  bool IsSelectedVisitorPurchased(std::string_view pack) const { return !pack.empty() && IsPackOwned(pack); }
  std::vector<std::string> PurchasedComplexPacks() const;
  const CustomUIContentItem* GetContentPackDescription(std::string_view pack) const;
  bool IsValidContentPack(std::string_view pack) const { return GetContentPackDescription(pack) != nullptr; }
  std::vector<std::string> GetCustomUIPacks() const;
  bool IsPackHasContent(std::string_view pack, OverrideType kind) const;
  std::string GetCurrentOverride(OverrideType kind) const;
  /// Whether the player owns any pack, so that the event's pack no longer stands in.
  bool UseOnlyDefaultPack() const { return !_state.AvailableContentPacks.empty(); }
  std::string EventContentName() const;
  std::string GetContentName(OverrideType kind) const;
  bool IsPackUsed(std::string_view pack) const;
  bool IsAllPackElementsActive(std::string_view pack) const;
  bool IsDefaultContentPackActive() const;
  bool HasNewContent() const { return _state.HasNewContent; }
  const std::vector<std::string>& CustomVisitors() const { return _state.SelectedVisitors; }
  bool CanSelectMoreVisitors() const { return std::ssize(_state.SelectedVisitors) < MaxCustomVisitorCount; }
  bool IsVisitorSelected(std::string_view visitor) const;
  bool IsCustomVisitorsOverrideDefault() const;
  std::vector<std::string> GetAllOwnedCustomVisitors() const;
  bool CanPreviewWindowShow(std::string_view purchase) const;
  bool IsContentPackDownloaded(std::string_view pack) const;
  /// The bundle that holds a pack's content.
  std::string BundleOf(std::string_view pack) const;

  /// The object named `name` from the pack's bundle, once downloaded.
  Ref<SceneObject> GetContent(std::string_view pack, std::string_view name) const;
  /// The component T of the object of its own name in the pack's bundle, once downloaded.
  template <class T>
  Ref<T> GetContent(std::string_view pack) const {
    const BundleHandle* bundle = FindBundle(pack);
    return bundle ? (*bundle)->LoadAsset<T>(::TypeName(typeid(T))) : Ref<T>();
  }
  /// The content that applies to T's kind now: a setup type names its kind with `ContentKind`.
  template <class T>
  Ref<T> GetContent(OverrideType kind = OverrideType::Unknown) const {
    if constexpr (requires { T::ContentKind; }) {
      if (kind == OverrideType::Unknown) kind = T::ContentKind;
    }
    const std::string pack = GetContentName(kind);
    return pack.empty() ? Ref<T>() : GetContent<T>(pack);
  }
  template <class T>
  bool IsDefaultContent(OverrideType kind = OverrideType::Unknown) const {
    if constexpr (requires { T::ContentKind; }) {
      if (kind == OverrideType::Unknown) kind = T::ContentKind;
    }
    return GetContentName(kind).empty();
  }
  /// Without blocking; none while the bundle is not downloaded (this starts no download).
  template <class T>
  Task<Ref<T>> AsyncGetContent(std::string pack) {
    const BundleHandle* bundle = FindBundle(pack);
    if (!bundle) co_return Ref<T>();
    const BundleHandle handle = *bundle;
    co_return co_await handle->LoadAssetAsyncByTask<T>(::TypeName(typeid(T)));
  }
  /// The pack's picture for one kind, downloading its bundle first when needed.
  Promise<Sprite> GetOverridePreviewAsync(std::string pack, OverrideType kind);

  void ObtainContent(std::string_view pack);
  void ActivateWholeContent(std::string_view pack, bool ignoreVisitors);
  void ActivateContentItem(OverrideType kind, std::string_view pack);
  void RemoveOverride(OverrideType kind);
  void ActivateVisitorsFromPack(std::string_view pack);
  void UseCustomVisitor(std::string_view visitor);
  void RemoveCustomVisitor(std::string_view visitor);
  void RemoveAllCustomVisitor();
  void ApplyNewContentViewed();
  void AddShownPreviewWindow(std::string_view purchase);
  void ActivateLastPurchasedPack();
  /// Hides the chosen packs while a preview shows, and shows them again.
  void SetActiveCurrentOverride(bool active);
  void DownloadPack(std::string_view pack);
  void ApplyPack();

  const State& SavedState() const { return _state; }

 private:
  const BundleHandle* FindBundle(std::string_view pack) const { return _loadedBundles.Find(BundleOf(pack)); }
  void LoadRelevantPacks();
  void RemoveUnownedOverride();
  void DropUnusableVisitors();
  void OnVipStatus(bool active);
  void OnPackBundleDownloaded(const std::string& bundleName, const BundleHandle& bundle);
  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnRewardCollected(const Reward_Collected& e);
  void OnExtraMapChange(const ExtraMap_EventActiveChange& e);
  void OnBattlePassActive(const BattlePass_Active& e);
  void OnSaleBundleChanged(const SaleBundle_StateChanged& e);
  void Refresh();
  void SaveState() const;

  State _state;
  OrderedMap<std::string, BundleHandle> _loadedBundles;
  std::string _lastPurchasedContent;
  bool _waitingForCollect = false;
};
