/*
 * Puts the player into A/B test groups by a slice of the player's id, and lets those groups alter
 * the configs. A periodic check, which waits until the time is known, drops groups without an
 * enabled override entry, leaves tests that are over and joins those that fit. Membership lives in
 * the saved state, while what a group does is looked up in the current TestingConfig when needed.
 * Definitions are cached, so a change of groups forces their next reload.
 */
#include "cooking/state/core/controller_testing.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "base/frame_time.h"
#include "base/random.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/testing_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "events/app_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"
#include "framework/storage/device_storage.h"

REGISTER_STATE_CONTROLLER(Controller_Testing);

namespace {

/// Unsigned, or a range that ends in eight F's would end before it begins.
std::optional<uint32_t> ParseHex(std::string_view text) {
  text = Strings::TrimView(text);
  uint32_t value = 0;
  // The whole text must be hex digits: "1f" gives 31, while "0x1f" stops at the x and gives
  // nothing. Empty text and values above 32 bits give nothing either.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

std::string GetSocialCohort(int startDigit, int length) {
  const UserInfo& user = Controller_Social::Instance()->CurrentUser();
  std::string id = Controller_Testing::GetTestId();
  if (id.empty()) id = user.RaveId.empty() ? user.FacebookId : user.RaveId;

  // A negative startDigit means the last digits. For the id "12345678" and length 2, -1 gives "78"
  // and 0 gives "12". An id too short for the slice gives an empty text, and so no group.
  const int64_t start = startDigit < 0 ? std::ssize(id) - length : startDigit;
  if (start < 0 || length < 0 || start + length > std::ssize(id)) return {};
  return id.substr(start, length);
}

bool IsInTimeWindow(const TestingInfo& test) {
  // One bound at or before the epoch switches the whole window off, and the test is open at any
  // time. Otherwise both bounds are exclusive.
  if (std::min(test.StartTime, test.EndTime) <= DateTime::UnixEpoch()) return true;
  const DateTime now = Controller_Time::Instance()->InterpolatedTime();
  return test.StartTime < now && now < test.EndTime;
}

const TestingGroupInfo* CalculateCurrentTestingGroup(const TestingInfo& test) {
  const std::optional<uint32_t> cohort = ParseHex(GetSocialCohort(test.StartDigit, test.Length));
  if (!cohort || !IsInTimeWindow(test)) return nullptr;
  uint32_t previousMax = 0;
  for (const TestingGroupInfo& group : test.Groups) {
    const auto min = ParseHex(group.CohortMinValue), max = ParseHex(group.CohortMaxValue);
    if (!min || !max) continue;
    // The first match wins, and a later group counts only from the previous maximum upwards, so
    // the order of groups matters. With 50-60 followed by 10-90, cohort 70 falls into the second
    // group, but cohort 20 into none.
    if (std::max(*min, previousMax) <= *cohort && *cohort <= *max) return &group;
    previousMax = *max;
  }
  return nullptr;
}

void AnnounceChange() {
  EventManager::Fire(Config_ActiveTestChanged{});
  Starter_Start::TryUpdateDebugAbTestInfo();
}

}  // namespace

void State_Testing::Load(XmlNode node) {
  ActiveTests = node.LoadNodeDict("active_test", "");
  // LoadNodeList fills the set entry by entry, so old groups would otherwise stay among the loaded
  // ones.
  Groups.Clear();
  for (std::string& group : node.LoadNodeList("group", "name")) Groups.Add(std::move(group));
  Tags = node.LoadNodeDict("tag", "");
}

void State_Testing::Save(XmlNode node) const {
  node.SaveNodeDict("active_test", ActiveTests);
  node.SaveNodeList("group", "name", Groups);
  node.SaveNodeDict("tag", Tags);
}

void Controller_Testing::ReloadConfig() {
  _config = Context_Cooking::Instance().ConfigsLoader->GetLatest<TestingConfig>();
}

void Controller_Testing::Load(XmlNode node) {
  _state.Load(node);
  // Init has already fetched a config, in which the loaded groups can be looked up. Definitions
  // cached before this load may lack their overrides.
  if (HasAnyOverrides()) Controller_Defs::ForceNextReload();
}

void Controller_Testing::Reset() {
  // The next state may be another player's, who must not find these overrides in the cache.
  if (HasAnyOverrides()) Controller_Defs::ForceNextReload();
  Controller_State::Reset();
}

void Controller_Testing::Update() {
  // The timer starts at zero and is not set again while the time is unavailable, so the first
  // check comes in the first frame that has a time.
  if (_updateTimer > 0) {
    _updateTimer -= FrameTime::Delta();
  } else if (Controller_Time::Instance()->IsAvailable()) {
    _updateTimer = UpdateInterval;
    CheckCurrentActiveTests();
  }
}

void Controller_Testing::CheckCurrentActiveTests() {
  // Leaving comes before joining, so a test that is over has given up its group before new ones
  // are added. A group dropped here does not end its test: the entry in ActiveTests stays.
  RemoveDisabledGroups();
  for (const std::string& test : _state.ActiveTests.Keys()) {
    if (!IsTestingEnabled() || !IsAllowedTimeForTest(test)) TryRemoveFromAbTest(test);
  }
  if (!IsTestingEnabled()) return;
  // A listener may have the config replaced.
  for (const auto config = _config; const TestingInfo& test : config->Testings) TryStartTesting(test);
}

void Controller_Testing::RemoveDisabledGroups() {
  // A copy, because the loop below removes from the set itself.
  std::vector<std::string> disabled = _state.Groups.Items();
  std::erase_if(disabled, [this](const std::string& group) { return GetOverrideInfo(group) != nullptr; });
  if (disabled.empty()) return;
  for (const std::string& group : disabled) RemoveFromUserGroup(group);
  Owner->Save();
  Starter_Start::TryUpdateDebugAbTestInfo();
}

void Controller_Testing::TryRemoveFromAbTest(const std::string& test) {
  // Read before the entry goes, since the statistics and the group's removal both need it. A
  // persistent group stays with the player after the test, and so do its overrides.
  const std::string group = _state.ActiveTests.GetOr(test);
  Controller_Statistics::Instance()->RemoveFromABTest(test, group);
  if (!IsGroupPersist(group)) RemoveFromUserGroup(group);
  _state.ActiveTests.Remove(test);
  Owner->Save();
  AnnounceChange();
}

void Controller_Testing::TryStartTesting(const TestingInfo& test) {
  // A saved entry without a name would fail the next load.
  if (test.Name.empty() || _state.ActiveTests.Contains(test.Name)) return;
  // An empty level means no limit. A player whose highest level equals the limit is already too
  // far. The limit is checked on joining only, so passing it later does not end an active test.
  const bool hasLimit = test.MaxUserLevel != LevelId::Empty();
  if (hasLimit && test.MaxUserLevel.IsLessOrEquals(Controller_Progress::Instance()->MaxLevelId())) return;
  const TestingGroupInfo* group = CalculateCurrentTestingGroup(test);
  if (!group) return;

  // The group is stored by name, so later changes to the cohort ranges do not move a player who is
  // already in the test.
  _state.ActiveTests.Add(test.Name, group->Name);
  AddToUserGroup(group->Name);
  Owner->Save();
  Controller_Statistics::Instance()->AddToABTest(test.Name, group->Name);
  AnnounceChange();
}

bool Controller_Testing::IsTestingEnabled() const {
  // One enabled test with a name and groups is enough to keep testing on as a whole.
  return _config && std::ranges::any_of(_config->Testings, [](const TestingInfo& test) {
           return test.Enabled && !test.Name.empty() && !test.Groups.empty();
         });
}

bool Controller_Testing::HasActiveTesting() const {
  return std::ranges::any_of(_state.ActiveTests, [this](const auto& active) { return HasTesting(active.first); });
}

// The result points into the current config, so do not keep it across ReloadConfig.
const TestingInfo* Controller_Testing::GetTesting(std::string_view name) const {
  if (!_config) return nullptr;
  const auto test = std::ranges::find(_config->Testings, name, &TestingInfo::Name);
  return test == _config->Testings.end() ? nullptr : &*test;
}

bool Controller_Testing::IsAllowedTimeForTest(std::string_view name) const {
  const TestingInfo* test = GetTesting(name);
  // A test that the config no longer has is not allowed, which makes the next check leave it.
  return test && IsInTimeWindow(*test);
}

void Controller_Testing::AddToUserGroup(const std::string& group) {
  // Add tells whether the group is new, so joining again forces no reload. Saving is left to the
  // caller.
  if (!group.empty() && _state.Groups.Add(group)) Controller_Defs::ForceNextReload();
}

void Controller_Testing::RemoveFromUserGroup(const std::string& group) {
  if (_state.Groups.Remove(group)) Controller_Defs::ForceNextReload();
}

const OverrideGroupInfo* Controller_Testing::GetOverrideInfo(std::string_view group) const {
  const OverrideGroupInfo* info = _config && !group.empty() ? _config->Overrides.Groups.Find(group) : nullptr;
  // A disabled group looks the same as an unknown one to the callers: no overrides, no
  // persistence, no replaced variants.
  return info && info->Enabled ? info : nullptr;
}

bool Controller_Testing::IsGroupPersist(std::string_view group) const {
  const OverrideGroupInfo* info = GetOverrideInfo(group);
  return info && info->Persist;
}

const OrderedMap<std::string, std::string>* Controller_Testing::GetGroupOverrides(std::string_view group) const {
  const OverrideGroupInfo* info = GetOverrideInfo(group);
  return info ? &info->Overrides : nullptr;
}

bool Controller_Testing::IsGroupContainOverrides(std::string_view group) const {
  const auto* overrides = GetGroupOverrides(group);
  return overrides && !overrides->empty();
}

bool Controller_Testing::HasAnyOverrides() const {
  return std::ranges::any_of(_state.Groups,
                             [this](const std::string& group) { return IsGroupContainOverrides(group); });
}

std::string Controller_Testing::ReplaceVariant(std::string_view configName, const std::string& variant) const {
  for (const std::string& group : _state.Groups) {
    const OverrideGroupInfo* info = GetOverrideInfo(group);
    if (!info) continue;
    for (const ReplaceConfig& replace : info->ReplaceConfigs) {
      // The first match ends the search, and its result is not replaced again: with "a" to "b" in
      // one group and "b" to "c" in the next, asking for "a" gives "b".
      if (replace.ConfigName == configName && replace.OldVariant == variant) return replace.NewVariant;
    }
  }
  return variant;
}

void Controller_Testing::ApplyOverrides(XmlNode root) const {
  constexpr std::string_view RootPrefix = "root/";
  // Groups write one after another, so where two set the same path, the later one stands.
  for (const std::string& group : _state.Groups) {
    if (!IsGroupContainOverrides(group)) continue;
    for (const auto& [path, value] : *GetGroupOverrides(group)) {
      // Lower case serves the comparison only; the path keeps its own: "Root/Items" becomes
      // "Items".
      const bool hasPrefix = Strings::ToLower(path).starts_with(RootPrefix);
      try {
        root.SetValuesAt(path.substr(hasPrefix ? RootPrefix.size() : 0), value);
      } catch (const FormatException& error) {
        // One bad path must not cost the group all of its definitions.
        Log::TraceException(error);
      }
    }
  }
}

void Controller_Testing::AddTag(std::string name, std::string content) {
  // Nothing is saved here; the tag goes out with the next save.
  if (!name.empty()) _state.Tags.TryAdd(std::move(name), std::move(content));
}

std::string Controller_Testing::ConfigVariants() const {
  if (!IsTestingEnabledAndSet()) return {};
  std::string text;
  for (const std::string& group : _state.Groups) {
    const OverrideGroupInfo* info = GetOverrideInfo(group);
    if (!info) continue;
    for (const ReplaceConfig& replace : info->ReplaceConfigs) {
      text += Format("\n'{0}': old '{1}', new '{2}'", replace.ConfigName, replace.OldVariant, replace.NewVariant);
    }
  }
  return text;
}

std::string Controller_Testing::ActiveTestNames() const {
  return IsTestingEnabledAndSet() ? Strings::Join(", ", _state.ActiveTests.Keys()) : "";
}

std::string Controller_Testing::ActiveTestGroups() const {
  return IsTestingEnabledAndSet() ? Strings::Join(", ", _state.ActiveTests.Values()) : "";
}

std::string Controller_Testing::AllGroupNames() const { return Strings::Join(", ", _state.Groups.Items()); }

std::string Controller_Testing::GetTestId() {
  return Configs::Current().EnableDebugGUI ? Context_Cooking::DeviceStorage().GetString(TestIdKey) : "";
}

void Controller_Testing::UpdateTestId() {
  if (!Configs::Current().EnableDebugGUI) return;
  // Two draws of 16 hex digits each, padded with zeros, make 32 digits, so ParseHex can read a
  // cohort slice of up to eight digits from any place.
  Context_Cooking::DeviceStorage().SetString(TestIdKey,
                                             Format("{0:x16}{1:x16}", Random::NextBits(), Random::NextBits()));
}

void Controller_Testing::TryGenerateTestId() {
  if (GetTestId().empty()) UpdateTestId();
}

void Controller_Testing::RemoveTestId() {
  if (Configs::Current().EnableDebugGUI) Context_Cooking::DeviceStorage().DeleteKey(TestIdKey);
}

void Controller_Testing::ForceUpdateCurrentTests() {
  // Cleared directly, so persistent groups go too and the statistics hear of no removal. Tags
  // stay.
  _state.ActiveTests.Clear();
  _state.Groups.Clear();
  Controller_Defs::ForceNextReload();
  CheckCurrentActiveTests();
  // Needed even if no test was joined, as only a change of tests announces itself.
  Starter_Start::TryUpdateDebugAbTestInfo();
}
