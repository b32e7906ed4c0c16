/*
 * Describes the XML of the A/B tests and of the changes that their groups bring. The root keeps
 * the two apart: `testing` elements divide players into groups, `overrides` says what a group
 * changes, and the group's name links them.
 */
#include "cooking/state/config/testing_config.h"

#include "base/strings.h"

void TestingGroupInfo::Describe(Fields& f) {
  f.Record("group");
  f("name", Name);
  f("cohort_min_value", CohortMinValue).SkipDefault();
  f("cohort_max_value", CohortMaxValue).SkipDefault();
  f.AfterRead([this] {
    // Case matters when hexadecimal texts are compared: `a` sorts after `F` in ASCII, though it is
    // the smaller digit. A bound given as `a0` is therefore kept as `A0`.
    CohortMinValue = Strings::ToUpper(CohortMinValue);
    CohortMaxValue = Strings::ToUpper(CohortMaxValue);
  });
}

void TestingInfo::Describe(Fields& f) {
  f.Record("testing");
  f("name", Name);
  f("enabled", Enabled);
  f("max_user_level", MaxUserLevel).SkipDefault("((,0),0)");
  // The default of -1, which takes the last characters of the id, lies outside the range of 0 to
  // 31, so `Range` is given it separately.
  f("start_digit", StartDigit)
      .SkipDefault("-1")
      .Range(TestingConfig::MinStartDigit, TestingConfig::MaxStartDigit, TestingConfig::DefaultStartDigit, true);
  f("length", Length).AlwaysWritten().Range(1, TestingConfig::MaxStartDigit);
  f("start_time", StartTime);
  f("end_time", EndTime);
  f("group", Groups);
}

void ReplaceConfig::Describe(Fields& f) {
  f.Record("replace_config");
  f("name", ConfigName).CustomValue("ConfigName");
  f("old_variant", OldVariant).CustomValue("ConfigVariant");
  f("new_variant", NewVariant).CustomValue("ConfigVariant");
}

void OverrideGroupInfo::Describe(Fields& f) {
  f.Record("group");
  f("name", Name).CustomValue("TestingGroupName");
  f("enabled", Enabled);
  f("persist", Persist);
  f("override", Overrides);
  f("replace_config", ReplaceConfigs);
}

void OverrideInfo::Describe(Fields& f) {
  f.Record("overrides");
  f("group", Groups);
  f.AfterRead([this] {
    // The key replaces any name read from the element, so a group taken out of the map still
    // carries the name it was filed under.
    for (auto& [name, group] : Groups) group.Name = name;
  });
}

bool TestingConfig::Load(XmlNode root) { return CustomXmlParser::ParseConfig(*this, root); }

void TestingConfig::Describe(Fields& f) {
  f.Record("root");
  f("testing", Testings).Access(AccessRules::Transient);
  f("overrides", Overrides).Access(AccessRules::Transient);
}
