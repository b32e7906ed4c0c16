// The content check of what the cooking windows can ask for by name: each window of the table, each dress that a
// window wears for an event's level, and each reward icon that a slot asks for. The game composes these names as it
// goes, so a missing one would only show in play, as an error and a plain window or an empty slot.

#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/kitchen/ui/initializer_base_content.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/ui/rewards/setup_reward_icon.h"
#include "cooking/ui/windows/setup_window_content.h"
#include "engine/content/bundle.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "ids/booster_name.h"
#include "ids/chest_name.h"

namespace {

constexpr std::string_view File = "cooking/windows";

/// The family of bundles that a window type lives in, for the city's own windows.
std::string FamilyOf(WindowContentType type) {
  switch (type) {
    case WindowContentType::Common_Startup: return "windows_startup";
    case WindowContentType::Common: return "windows";
    case WindowContentType::Map: return "windows_map";
    case WindowContentType::Kitchen: return "windows_kitchen";
    default: return {};
  }
}

/// The renovation's towns, each with a city config of its own.
std::vector<std::string> RenovationCities() {
  constexpr std::string_view prefix = "ExtraCityConfig_";
  std::vector<std::string> cities;
  for (const std::string& path : ContentFiles::List("Configs/Balance", ".xml")) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.starts_with(prefix)) cities.push_back(name.substr(prefix.size(), name.size() - prefix.size() - 4));
  }
  return cities;
}

/// Where a window's dress for a level type is looked for, as the loader composes it: the city's family for the
/// events that play in it, an event's own bundle for those that bring their own.
std::vector<std::pair<std::string, std::string>> DressesFor(const Info_Content& info, LevelType type) {
  const auto own = [&](const std::string& name, const std::string& parameter) {
    const std::string bundle =
        info.Type == WindowContentType::Common_Startup ? FamilyOf(info.Type) : "windows_" + Strings::ToLower(name);
    return std::pair{bundle, info.Identifier + "_" + parameter};
  };
  switch (type) {
    case LevelType::LargeFT: return {own(Controller_Large_FT::LargeFoodTruckDefaultName, "LargeFT")};
    case LevelType::Diner: return {own(Controller_Diner::DinerDefaultName, "Diner")};
    case LevelType::ExtraContent: {
      std::vector<std::pair<std::string, std::string>> dresses;
      for (const std::string& city : RenovationCities()) dresses.push_back(own(city, "ExtraContent_" + city));
      return dresses;
    }
    default: return {{FamilyOf(info.Type), info.Identifier + "_" + std::string(ToText(type))}};
  }
}

bool BundleHolds(const std::string& bundle, const std::string& asset) {
  const std::shared_ptr<Bundle> opened = Bundle::Open(bundle);
  return opened && opened->Contains(asset);
}

/// Rows of the table that no cooking window answers to: the lobby's own view stack opens the day's tasks.
bool IsLobbyOnly(const std::string& window) { return window == "DailyTaskPopup"; }

void CheckWindows(ContentReport& report) {
  const Setup_Window_Content setup = Setup_Window_Content::Create();
  for (const auto& [window, info] : setup.Windows) {
    if (IsLobbyOnly(window)) continue;
    report.Check(File, [&] {
      if (info.Type == WindowContentType::Resources) {
        if (!ContentFiles::Exists(info.Identifier + ".xml"))
          report.Fault(File, 0, Format("window {0} has no template '{1}'", window, info.Identifier));
      } else if (!BundleHolds(FamilyOf(info.Type), info.Identifier)) {
        report.Fault(File, 0, Format("window {0} is not in the bundle '{1}'", window, FamilyOf(info.Type)));
      }
    });
  }
  for (const DressedWindow& dressed : Initializer_Base_Content::DressedWindows()) {
    const Info_Content* info = setup.Contents.Find(std::string(dressed.Name));
    if (!info) {
      report.Fault(File, 0, Format("the dressed window {0} has no content row", dressed.Name));
      continue;
    }
    for (const LevelType type : dressed.LevelTypes) {
      report.Check(File, [&] {
        const auto dresses = DressesFor(*info, type);
        if (dresses.empty()) report.Fault(File, 0, Format("{0} has no dress for {1}", dressed.Name, type));
        for (const auto& [bundle, asset] : dresses) {
          if (!BundleHolds(bundle, asset))
            report.Fault(File, 0,
                         Format("{0} for {1}: '{2}' is not in the bundle '{3}'", dressed.Name, type, asset, bundle));
        }
      });
    }
  }
}

/// Every name that a reward slot or the collect window asks the reward icons for.
std::vector<std::string> RewardIconNames() {
  std::vector<std::string> names{"Real",     "Lives",        "Ticket",          "ExtraLevelPoints",
                                 "Marathon", "CharityEvent", "BattlePassPoint", "ChallengeCard"};
  for (const BoosterName booster : EnumValues<BoosterName>()) {
    // An endless booster shows as its booster.
    if (const std::string name(EnumName(booster)); !name.starts_with(Controller_Boosters::InfString)) {
      names.push_back(name);
    }
  }
  for (const ChestName chest : EnumValues<ChestName>()) names.push_back("Ticket" + std::string(EnumName(chest)));
  return names;
}

void CheckRewardIcons(ContentReport& report) {
  constexpr std::string_view bundle = "rewardiconsetup";
  report.Check(File, [&] {
    const std::shared_ptr<Bundle> opened = Bundle::Open(bundle);
    const Ref<Setup_Reward_Icon> icons = opened ? opened->Load<Setup_Reward_Icon>("Setup_Reward_Icon") : nullptr;
    if (!icons) return report.Fault(File, 0, Format("the bundle '{0}' has no reward icons", bundle));
    for (const std::string& name : RewardIconNames()) {
      const Setup_Reward_Icon::Item* item = icons->Find(name);
      if (!item || !item->Icon) report.Fault(File, 0, Format("the reward icons have no picture for '{0}'", name));
    }
  });
}

const ContentCheck Windows{"cooking windows", CheckWindows};
const ContentCheck RewardIcons{"reward icons", CheckRewardIcons};

}  // namespace
