#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"
#include "framework/config/configs_settings.h"

struct OverrideGroupInfo;
struct TestingConfig;
struct TestingInfo;

/// The tests and groups that the player is in.
struct State_Testing {
  /// The group joined in each test.
  OrderedMap<std::string, std::string> ActiveTests;
  OrderedSet<std::string> Groups;
  OrderedMap<std::string, std::string> Tags;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// Puts the player into the groups of A/B tests, and makes the configs look as those groups want them.
class Controller_Testing final : public Controller_State<Controller_Testing> {
 public:
  static constexpr float UpdateInterval = 10;
  static constexpr const char* TestIdKey = "test_id";

  using Controller_State::Controller_State;

  void Init() override { ReloadConfig(); }
  void Load(XmlNode node) override;
  void PostLoad() override { ReloadConfig(); }
  void Save(XmlNode node) override { _state.Save(node); }
  void TryRefreshConfig() override { ReloadConfig(); }
  void Update() override;
  void Reset() override;

  /// The variant to ask the config loader for, in place of this one.
  template <class Config>
  static std::string GetReplacedConfigVariant(const std::string& variant = {}) {
    return Instance() ? Instance()->TryReplaceConfigVariant<Config>(variant) : variant;
  }
  template <class Config>
  std::string TryReplaceConfigVariant(const std::string& variant = {}) const {
    return ReplaceVariant(ConfigKey::Of<Config>().Name, variant);
  }
  /// Rewrites values of the document in place. Only the definitions have overrides.
  template <class Config>
  static XmlNode TryOverrideConfig(XmlNode root) {
    if (Instance() && root && ConfigKey::Of<Config>().Name == "DefsConfig") Instance()->ApplyOverrides(root);
    return root;
  }

  bool IsTestingEnabled() const;
  bool HasActiveTesting() const;
  bool IsTestingEnabledAndSet() const { return IsTestingEnabled() && HasActiveTesting(); }
  const TestingInfo* GetTesting(std::string_view test) const;
  bool HasTesting(std::string_view test) const { return GetTesting(test) != nullptr; }
  bool IsAllowedTimeForTest(std::string_view test) const;

  void AddToUserGroup(const std::string& group);
  void RemoveFromUserGroup(const std::string& group);
  bool IsGroupPersist(std::string_view group) const;
  bool IsGroupContainOverrides(std::string_view group) const;
  const OrderedMap<std::string, std::string>* GetGroupOverrides(std::string_view group) const;

  bool HasTag(std::string_view name) const { return _state.Tags.Contains(name); }
  std::string GetTagValue(std::string_view name) const { return _state.Tags.GetOr(name); }
  /// A tag that is there keeps its content.
  void AddTag(std::string name, std::string content);

  // For statistics and the debug display. All but the last are empty unless the player is in a running test.
  std::string ConfigVariants() const;
  std::string ActiveTestNames() const;
  std::string ActiveTestGroups() const;
  std::string AllGroupNames() const;

  // The debug test id stands in for the player's id. Without the debug interface there is none.
  static std::string GetTestId();
  static void UpdateTestId();
  static void TryGenerateTestId();
  static void RemoveTestId();
  void ForceUpdateCurrentTests();

 private:
  void ReloadConfig();
  const OverrideGroupInfo* GetOverrideInfo(std::string_view group) const;
  bool HasAnyOverrides() const;
  std::string ReplaceVariant(std::string_view configName, const std::string& variant) const;
  void ApplyOverrides(XmlNode root) const;

  void CheckCurrentActiveTests();
  void RemoveDisabledGroups();
  void TryRemoveFromAbTest(const std::string& test);
  void TryStartTesting(const TestingInfo& test);

  State_Testing _state;
  std::shared_ptr<const TestingConfig> _config;
  float _updateTimer = 0;
};
