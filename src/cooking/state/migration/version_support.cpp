/*
 * Decides whether a saved state fits this build, by its version and its tags, and translates level
 * ids between NewYork and the Brooklyn and Manhattan pair. The checks log what they refuse and
 * return false. The conversions depend on the cities that are valid at the time of the call and
 * clamp the target to levels that the current campaign has.
 */
#include "cooking/state/migration/version_support.h"

#include <algorithm>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/model/campaign.h"
#include "framework/log/log.h"
#include "framework/xml/xml_node.h"

namespace {

const VersionInfo LowestSupported(0, 1, 0);
// The upper bound is exclusive: 0.1.0 is accepted, 99.0.0 is not.
const VersionInfo FirstUnsupported(99, 0, 0);

// Index 12 of 10 gives 9. The lower bound is applied last, so an empty list gives 0 and not -1.
int ClampIndex(int index, size_t count) { return std::max(0, std::min(index, static_cast<int>(count) - 1)); }

/// The nearest level that the city has.
LevelId MoveInto(const std::string& cityName, int regionIndex, const LevelId& level) {
  const CityInfo* city = ICampaign::Current() ? ICampaign::Current()->GetCityByName(cityName) : nullptr;
  if (!city || city->Regions.empty()) return LevelId::Empty();
  // Must be clamped before it picks the region whose level count limits the level index.
  regionIndex = ClampIndex(regionIndex, city->Regions.size());
  return {cityName, regionIndex, ClampIndex(level.LevelIndex(), city->Regions[regionIndex].Levels.size()),
          level.LevelType()};
}

}  // namespace

// The flags choose the version parts that enter both numbers, so parts left out cannot decide.
// Equal numbers give false.
bool Utility_Version::IsMore(const VersionInfo& current, const VersionInfo& other, bool byMajor, bool byMinor,
                             bool byRev, bool byQa) {
  return current.ToUniqueVersion(byMajor, byMinor, byRev, byQa) > other.ToUniqueVersion(byMajor, byMinor, byRev, byQa);
}

// Strict, like its counterpart below: a state from exactly this build's version is neither past
// nor future.
bool Utility_Version::IsVersionFromPast(int clientUniqueVer) {
  return IsLess(VersionInfo::FromUniqueVersion(clientUniqueVer), Configs::Version());
}

bool Utility_Version::IsVersionFromFuture(int clientUniqueVer) {
  return IsLess(Configs::Version(), VersionInfo::FromUniqueVersion(clientUniqueVer));
}

// A version below 1, or the feature being switched off, accepts the state before its tags are even
// read.
bool Support_Version::IsStateCompatible(int stateVersion, XmlNode root) {
  return stateVersion < 1 || !Features::StateCompatibleCheck() ||
         IsCompatibleState(VersionInfo::FromUniqueVersion(stateVersion), ExtractTags(root));
}

std::vector<std::string> Support_Version::ExtractTags(XmlNode root) {
  std::vector<std::string> tags = root.SelectFirstNode("version").LoadNodeList("tag", "name", "");
  std::erase(tags, "");
  return tags;
}

bool Support_Version::IsCompatibleState(const std::optional<VersionInfo>& version,
                                        const std::vector<std::string>& tags) {
  // Evaluated ahead of the tags on purpose of order: inside the && below it would be skipped after
  // a bad tag, and its log line lost.
  const bool isVersionCompatible = IsCompatibleVersion(version);
  return IsCompatibleTags(tags) && isVersionCompatible;
}

bool Support_Version::IsCompatibleVersion(const std::optional<VersionInfo>& version) {
  // A state without a version passes.
  if (!version || (LowestSupported <= *version && *version < FirstUnsupported)) return true;
  const bool isOld = *version < LowestSupported;
  Log::TraceErrorFormat(Tag_Cooking_Log::State,
                        isOld ? "IsCompatibleState: state version is lower that minimal supported (state: '{0}', "
                                "client: '{1}', min: '{2}')."
                              : "IsCompatibleState: state version is higher that maximum supported (state: '{0}', "
                                "client: '{1}', max: '{2}').",
                        version->ClientVerString(), Configs::Version().ClientVerString(),
                        (isOld ? LowestSupported : FirstUnsupported).ClientVerString());
  return false;
}

bool Support_Version::IsCompatibleTags(const std::vector<std::string>& tags) {
  // This build supports no tag.
  const auto tag = std::ranges::find_if_not(tags, [](const std::string& name) { return name.empty(); });
  if (tag == tags.end()) return true;
  Log::TraceErrorFormat(Tag_Cooking_Log::State, "IsCompatibleState: state contains unsupported tag: '{0}'.", *tag);
  return false;
}

LevelId Utils_Compatibility::ConvertLevelId(const LevelId& levelId) {
  const Controller_City& cities = *Controller_City::Instance();
  // Both cities must be valid to use the split layout; with just one of them the NewYork layout is
  // tried, and failing that the result is empty.
  if (cities.IsCityValid("Brooklyn") && cities.IsCityValid("Manhattan")) return ConvertLevelIdToFTUE(levelId);
  return cities.IsCityValid("NewYork") ? ConvertLevelIdToNewYork(levelId) : LevelId::Empty();
}

LevelId Utils_Compatibility::ConvertLevelIdToFTUE(const LevelId& levelId) {
  if (levelId.RegionId().CityName() != "NewYork") return levelId;
  const int region = levelId.RegionId().RegionIndex();
  // NewYork's region 0 becomes Brooklyn's region 0, and the later ones move down by one: region 3
  // becomes Manhattan's region 2.
  return region < 1 ? MoveInto("Brooklyn", region, levelId) : MoveInto("Manhattan", region - 1, levelId);
}

LevelId Utils_Compatibility::ConvertLevelIdToNewYork(const LevelId& levelId) {
  const RegionId& region = levelId.RegionId();
  // The reverse mapping: every Brooklyn region falls into NewYork's region 0, and Manhattan's
  // region 2 becomes region 3. Levels of other cities come back unchanged.
  if (region.CityName() == "Brooklyn") return MoveInto("NewYork", 0, levelId);
  return region.CityName() == "Manhattan" ? MoveInto("NewYork", (region + 1).RegionIndex(), levelId) : levelId;
}
