/*
 * Checks the rules that tie a config type to its file name, its built-in path, its pack and its
 * XML schema. The naming tests take a file name apart into type and variant, then go through a
 * registration to reach the pack and path. The validator test runs as one sequence: each mount
 * through the static ContentFiles::Mount changes what the next validator finds, so its blocks
 * can't be reordered.
 */
#include <gtest/gtest.h>

#include "engine/content/content_files.h"
#include "framework/config/config.h"
#include "framework/config/configs_utils.h"
#include "framework/config/xml_validator.h"
#include "framework/xml/xml_document.h"
#include "support/logged_errors.h"

namespace {

// The type that gets registered; its struct name is also the first part of its file names.
struct CityConfig final : IConfig {
  void Describe(Fields&) {}
  bool Load(XmlNode) override { return true; }
};
// Stays unregistered throughout, so that a well-formed name can be told apart from a known one.
struct DefsConfig final : IConfig {
  void Describe(Fields&) {}
  bool Load(XmlNode) override { return true; }
};

TEST(ConfigsNaming, FileNamesSplitIntoTypeAndVariant) {
  // The split is at the first underscore, so "Paris_Old" stays whole as the variant. The extension
  // is matched by case, and a second dot or an empty stem means no key at all.
  const struct {
    const char* file;
    const char* name;
    const char* variant;
  } cases[] = {
      {"CityConfig_Paris_Old.xml", "CityConfig", "Paris_Old"},
      {"DefsConfig.xml", "DefsConfig", ""},
      {"DefsConfig.XML", nullptr, nullptr},
      {"DefsConfig", nullptr, nullptr},
      {"a.b.xml", nullptr, nullptr},
      {".xml", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<ConfigKey> key = ConfigsUtils::TryParseConfigFileName(c.file);
    ASSERT_EQ(key.has_value(), c.name != nullptr) << c.file;
    // A refused name has no key, so the checks below would read an empty optional.
    if (!key) continue;
    EXPECT_EQ(key->Name, c.name) << c.file;
    EXPECT_EQ(key->Variant, c.variant) << c.file;
  }
  // The variant is dropped here: every variant of a type shares that type's schema.
  EXPECT_EQ(ConfigsUtils::GetSchemaPath("CityConfig_Paris.xml"), "ConfigSchemas/CityConfig");
}

TEST(ConfigsNaming, OnlyARegisteredTypeHasABuiltInCopy) {
  ConfigsSettings settings;
  settings.RegisterConfig<CityConfig>(ConfigsPack::Balance);
  // A type belongs to one pack; registering it again throws even when the pack differs.
  EXPECT_THROW(settings.RegisterConfig<CityConfig>(ConfigsPack::Events), ArgumentException);
  const ConfigsUtils utils(settings, nullptr);

  // No variant and an empty variant must give the same file name, without a trailing underscore.
  EXPECT_EQ(ConfigKey::Of<CityConfig>().FileName(), ConfigKey::Of<CityConfig>("").FileName());
  EXPECT_EQ(utils.GetEmbeddedConfigPath(ConfigKey::Of<CityConfig>()), "Configs/Balance/CityConfig");
  EXPECT_EQ(utils.GetEmbeddedConfigPath(ConfigKey::Of<CityConfig>("Paris")), "Configs/Balance/CityConfig_Paris");
  EXPECT_EQ(utils.GetEmbeddedConfigPath(ConfigKey::Of<CityConfig>("")), "Configs/Balance/CityConfig");
  // An unregistered type yields an empty path rather than an exception, so callers have to test
  // for it.
  EXPECT_EQ(utils.GetEmbeddedConfigPath(ConfigKey::Of<DefsConfig>()), "");
  EXPECT_TRUE(settings.TryCreateSetup(ConfigKey::Of<CityConfig>().Name));
  EXPECT_FALSE(settings.TryCreateSetup(ConfigKey::Of<DefsConfig>().Name));
  EXPECT_FALSE(utils.TryCreateSetupByFileName("DefsConfig.xml"));
  const std::optional<ConfigSetup> paris = utils.TryCreateSetupByFileName("CityConfig_Paris.xml");
  ASSERT_TRUE(paris);
  EXPECT_EQ(paris->Pack, ConfigsPack::Balance);
  EXPECT_EQ(paris->Key.Variant, "Paris");
}

// A pack's text is its member's name; an index naming a pack we do not know counts it as the configs pack.
TEST(ConfigsNaming, PacksAreNamedByTheirMembers) {
  EXPECT_EQ(Factory_Configs_Pack::ConvertToString(ConfigsPack::Purchases), "Purchases");
  EXPECT_EQ(Factory_Configs_Pack::Parse("Events"), ConfigsPack::Events);
  const LoggedErrors errors;
  EXPECT_EQ(Factory_Configs_Pack::Parse("Seasons"), ConfigsPack::Configs);
  EXPECT_EQ(errors.Count("Seasons"), 1);
}

// Own uses the type Count without including anything, so it only compiles together with Base.
// Count starts at 0, which is why n='-1' fails and n='1' passes.
constexpr const char* Base = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="Count"><xs:restriction base="xs:int"><xs:minInclusive value="0"/></xs:restriction></xs:simpleType>
</xs:schema>)";
constexpr const char* Own = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="root"><xs:complexType><xs:attribute name="n" type="Count"/></xs:complexType></xs:element>
</xs:schema>)";

TEST(XmlValidator, AConfigWithoutAUsableSchemaPasses) {
  const XmlDocument bad = XmlDocument::Parse("<root n='-1'/>");
  const XmlDocument good = XmlDocument::Parse("<root n='1'/>");
  const LoggedErrors errors;
  {
    XmlValidator validator;
    EXPECT_TRUE(validator.ValidateXmlDocument("CityConfig.xml", bad, "ConfigSchemas/CityConfig"));
  }
  ContentFiles::Mount("ConfigSchemas/CityConfig.xsd", Own);
  // With an empty base schema Count can't be resolved, so there is nothing to validate against and
  // even the bad document passes.
  ContentFiles::Mount("ConfigSchemas/BaseSchema.xsd", "");
  {
    XmlValidator validator;
    EXPECT_TRUE(validator.ValidateXmlDocument("CityConfig.xml", bad, "ConfigSchemas/CityConfig"));
  }
  ContentFiles::Mount("ConfigSchemas/BaseSchema.xsd", Base);
  {
    XmlValidator validator;
    EXPECT_TRUE(validator.ValidateXmlDocument("CityConfig.xml", good, "ConfigSchemas/CityConfig"));
    // This count runs from the top of the test, so it also proves that the two passes without a
    // usable schema logged nothing.
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_FALSE(validator.ValidateXmlDocument("CityConfig_Paris.xml", bad, "ConfigSchemas/CityConfig"));
    EXPECT_EQ(errors.Count("Failed to validate config: 'CityConfig_Paris.xml'"), 1);
  }
  {
    // Compiled once for all the configs of a type.
    XmlSchemaCache schemas;
    const _xmlSchema* first = schemas.LoadSchemaSet("ConfigSchemas/CityConfig");
    // Without this check two failed loads would compare equal as null pointers.
    ASSERT_TRUE(first);
    EXPECT_EQ(schemas.LoadSchemaSet("ConfigSchemas/CityConfig"), first);
  }
  // Markup that breaks off still lets the config pass, but unlike the absent schema it is logged.
  ContentFiles::Mount("ConfigSchemas/CityConfig.xsd", "<xs:schema");
  {
    XmlValidator validator;
    EXPECT_TRUE(validator.ValidateXmlDocument("CityConfig.xml", bad, "ConfigSchemas/CityConfig"));
    EXPECT_EQ(errors.Count("Failed to read schema 'ConfigSchemas/CityConfig'"), 1);
  }
}

}  // namespace
