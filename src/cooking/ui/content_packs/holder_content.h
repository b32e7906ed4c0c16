#pragma once

#include <vector>

#include "cooking/ui/content_packs/content_setups.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

class Skeleton;
struct CustomContentPack_Applied;
struct CustomContentPack_Removed;
struct CustomContentPack_SetActive;

namespace CustomContent {

/// A place on a screen that the chosen content pack can reskin. It takes its kind's setup from the pack and keeps the
/// copies it made, so that it can hide them or take them away.
class Holder_Content : public Component {
 public:
  Ref<Transform> DefaultTransform() { return Ref(&GetTransform()); }
  void AddObject(SceneObject& object) { _instastiatedObjects.emplace_back(&object); }
  void Clear();
  /// Clears only once the setup's kind has gone back to the default content: another pack keeps its copies until
  /// it is applied.
  template <class S>
  void Clear() {
    ClearIfDefault(S::ContentKind);
  }
  void SetActive(bool active);
  const std::vector<Ref<SceneObject>>& Objects() const { return _instastiatedObjects; }

 protected:
  /// The holders of the map and its bars follow the packs' changes.
  void Follow();
  void Unfollow();
  virtual void SetupContent() {}
  virtual OverrideType ContentKind() const = 0;

 private:
  void ClearIfDefault(OverrideType kind);
  void OnApplied(const CustomContentPack_Applied&) { SetupContent(); }
  void OnRemoved(const CustomContentPack_Removed&) { ClearIfDefault(ContentKind()); }
  void OnSetActive(const CustomContentPack_SetActive& e);

  std::vector<Ref<SceneObject>> _instastiatedObjects;
};

/// The holders of the map and its bars: they set up as they start and follow the packs' changes from then on.
class Holder_Content_Following : public Holder_Content {
 protected:
  void OnStart() override {
    Follow();
    SetupContent();
  }
  void OnDestroy() override { Unfollow(); }
};

}  // namespace CustomContent

/// The city map's block of buttons.
class Holder_City_Map_UI_Content final : public CustomContent::Holder_Content_Following {
 public:
  void Describe(Fields& f) override;
  void SetupContent() override;

  Ref<Transform> CakeButton;
  std::vector<Ref<Transform>> LeftButtons;

 private:
  OverrideType ContentKind() const override { return Setup_City_Map_UI::ContentKind; }
};

/// Effects over a map.
class Holder_Map_Content final : public CustomContent::Holder_Content_Following {
 public:
  void Describe(Fields&) override {}
  void SetupContent() override;

 private:
  OverrideType ContentKind() const override { return MapSetup::ContentKind; }
};

/// One counter of the top bar; the bar has one holder for each. It lays its pack before it follows the changes.
class Holder_Top_UI_Content final : public CustomContent::Holder_Content_Following {
 public:
  void Describe(Fields& f) override { f("TopType", TopType); }
  void SetupContent() override;

  UISetupType TopType = UISetupType::Live;

 private:
  OverrideType ContentKind() const override { return TopUISetup::ContentKind; }
  void OnStart() override {
    SetupContent();
    Follow();
  }
};

/// A kitchen's backdrop. A kitchen takes its pack once, as it loads.
class Holder_Kitchen_Content final : public CustomContent::Holder_Content {
 public:
  void Describe(Fields&) override {}
  void SetupContent() override;

 private:
  OverrideType ContentKind() const override { return Setup_Kitchen::ContentKind; }
  void OnStart() override { SetupContent(); }
};

/// The running kitchen's panels.
class Holder_Kitchen_UI_Content final : public CustomContent::Holder_Content {
 public:
  void Describe(Fields& f) override;
  void SetupContent() override;

  Ref<Transform> Panel, BoardLimit, BoardMultipleLimits;

 private:
  OverrideType ContentKind() const override { return Setup_Kitchen_UI::ContentKind; }
  void OnStart() override { SetupContent(); }
};

/// A window's chef, or its decor. It takes the pack each time the window shows, and gives the chef back its own
/// clips when the window goes.
class Holder_Windows_Content final : public CustomContent::Holder_Content {
 public:
  void Describe(Fields& f) override;
  void SetupContent() override;
  /// Swaps the chef's clips and goes on with what it was playing.
  void SetSkeletonData(const ClipSet& clips);

  WindowsContentType Type = WindowsContentType::Default;
  Ref<Skeleton> SkeletonView;

 private:
  OverrideType ContentKind() const override {
    return Type == WindowsContentType::WinLoseWindowChef ? OverrideType::Chef : OverrideType::Decor;
  }
  void OnWake() override;
  void OnEnable() override { SetupContent(); }
  void OnDisable() override;

  ClipSet _defaultData;
};
