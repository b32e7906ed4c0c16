#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "cooking/ui/content_packs/override_type.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace CustomContent {
class Holder_Content;
}
class Holder_City_Map_UI_Content;
class Holder_Map_Content;
class Holder_Top_UI_Content;
class Holder_Kitchen_Content;
class Holder_Kitchen_UI_Content;
class Holder_Windows_Content;
class Setup_Event_Prize;
struct RewardInfo;

// A content pack's bundle holds one setup for each part of the screens it reskins, each on the object named after
// its type. A setup lists placements: which of its objects goes where on the holder's screen.

NAMED_ENUM(CityMapUIContentType, Default, LeftButtons, CakeButton, ChildStageUI, RightButtons);
NAMED_ENUM(MapContentType, Default, Camera, Stage);
NAMED_ENUM(ConditionType, None, IgnoredCities, SpecifiedCities);
NAMED_ENUM(UISetupType, Live, jewel, Shop, Box, Regiona, Star);
NAMED_ENUM(KitchenUIContentType, Default, Panel, BoardLimit, BoardMultipleLimits);
NAMED_ENUM(WindowsContentType, Default, WinLoseWindowChef, ShopWindow);

namespace CustomContent {

/// One placement: a copy of `GO`, moved by `Offset`, at index `Sibling` among its new siblings (-1: last). The
/// namespace keeps these apart from the windows' registry and the event windows, which have names of the same kind.
struct Info_Content {
  Ref<SceneObject> GO;
  Vector3 Offset;
  int Sibling = -1;

  void Describe(Fields& f);
  /// Copies `GO` under the parent and hands the copy to the holder; nothing without either.
  void SimpleInstantiate(const Ref<Transform>& parent, Holder_Content& holder) const;
};

}  // namespace CustomContent

struct Info_City_Map_UI_Content : CustomContent::Info_Content {
  CityMapUIContentType Type = CityMapUIContentType::Default;
  /// Below 0: a copy on every left button.
  int LeftButtonIndex = -1;

  void Describe(Fields& f);
  void Apply(Holder_City_Map_UI_Content& holder) const;
};

struct Info_Map_Content : CustomContent::Info_Content {
  MapContentType Type = MapContentType::Default;
  ConditionType CondType = ConditionType::None;
  /// Towns by name, and event maps by their scene's name ("ExtraMap_LargeFT").
  std::vector<std::string> CondValues;

  void Describe(Fields& f);
  void Apply(Holder_Map_Content& holder) const;
  /// Whether the open city lets this placement in; the world map has no city and lets in what ignores cities.
  bool CheckCondition() const;
};

struct Info_Top_UI_Content : CustomContent::Info_Content {
  UISetupType Type = UISetupType::Live;

  void Describe(Fields& f);
  void Apply(Holder_Top_UI_Content& holder) const;
};

struct Info_Kitchen_Content : CustomContent::Info_Content {
  void Apply(Holder_Kitchen_Content& holder) const;
};

struct Info_Kitchen_UI_Content : CustomContent::Info_Content {
  KitchenUIContentType Type = KitchenUIContentType::Default;

  void Describe(Fields& f);
  void Apply(Holder_Kitchen_UI_Content& holder) const;
};

struct Info_Windows_Content : CustomContent::Info_Content {
  WindowsContentType Type = WindowsContentType::Default;
  /// The chef's clips, which also give its pictures.
  ClipSet SkeletonViewData;

  void Describe(Fields& f);
  void Apply(Holder_Windows_Content& holder) const;
};

/// What the setups share: a holder takes a setup by clearing what it made before and applying each placement in turn.
class Setup : public Component {
 public:
  template <class Info, class Holder>
  static void SetupContent(const std::vector<Info>& content, Holder& holder) {
    holder.Clear();
    for (const Info& info : content) info.Apply(holder);
  }
};

/// A setup of one kind of placement, and the kind of content that its pack is chosen for.
template <class Info, OverrideType Kind>
class Setup_Of : public Setup {
 public:
  static constexpr OverrideType ContentKind = Kind;
  void Describe(Fields& f) override { f("content", content); }

  std::vector<Info> content;
};

/// The city map's buttons and its stage's block.
class Setup_City_Map_UI final : public Setup_Of<Info_City_Map_UI_Content, OverrideType::Decor> {};
/// Effects over the map, on the main camera or in the lobby's interface.
class MapSetup final : public Setup_Of<Info_Map_Content, OverrideType::MapEffect> {};
/// The top bar's counters.
class TopUISetup final : public Setup_Of<Info_Top_UI_Content, OverrideType::Decor> {};
/// A kitchen's decor, laid over its backdrop.
class Setup_Kitchen final : public Setup_Of<Info_Kitchen_Content, OverrideType::Decor> {};
/// The running kitchen's panels.
class Setup_Kitchen_UI final : public Setup_Of<Info_Kitchen_UI_Content, OverrideType::Decor> {};
/// The windows' chef; their other holders take the decor's pack.
class Setup_Windows final : public Setup_Of<Info_Windows_Content, OverrideType::Chef> {};

/// The row of a pack's preview that shows what the purchase grants.
class Holder_Content_Preview_Booster final : public Component {
 public:
  void Describe(Fields& f) override;
  /// Nothing without a prize view.
  void Setup(const RewardInfo& reward);

  Ref<Setup_Event_Prize> PrizeSetup;
};

/// A pack's look before it is bought, on the object "Holder_Content_Preview_Window" of its bundle. Its children may
/// be named "BtnClose", "BtnConfirm", "TxtPrice", "TxtReal" and "RewardContent" (with a "Template").
/// `Holder_Booster`, when given, is the row that the town map's window fills with what the purchase grants.
class Holder_Content_Preview_Window final : public Component {
 public:
  void Describe(Fields& f) override;

  Vector2 CloseButtonPos, ConfirmButtonPos;
  bool ShowConfirmButton = true;
  bool NeedUiOverride = false;
  bool NeedPriceOnButton = true;
  bool CustomAlignment = false;
  Ref<Holder_Content_Preview_Booster> Holder_Booster;
};
