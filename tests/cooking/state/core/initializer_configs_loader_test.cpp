/*
 * Builds the config utils and the validator through the loader's static factories, then follows
 * one city config from its file name to its setup and its schema, which has to accept one document
 * and reject another.
 */
#include <gmock/gmock.h>

#include "cooking/state/core/initializer_configs_loader.h"
#include "engine/content/content_files.h"
#include "framework/config/configs_utils.h"
#include "framework/config/xml_validator.h"
#include "framework/xml/xml_document.h"
#include "support/engine_test.h"

namespace {

class InitializerConfigsLoader : public EngineTest {};

TEST_F(InitializerConfigsLoader, TheValidatorNamesTheCookingConfigsAndChecksEachAgainstItsSchema) {
  const auto utils = Initializer_Configs_Loader::CreateUtils();
  XmlValidator validator = Initializer_Configs_Loader::CreateValidator(utils);
  ASSERT_EQ(validator.Utils(), utils);
  const std::optional<ConfigSetup> city = validator.Utils()->TryCreateSetupByFileName("CityConfig_Paris.xml");
  // Stops the test on an empty optional, which the next line would otherwise dereference.
  ASSERT_TRUE(city);
  EXPECT_EQ(city->Pack, ConfigsPack::Balance);

  // The mounted name carries no city, so the path looked up for CityConfig_Paris.xml has to lead
  // to CityConfig.xsd.
  ContentFiles::Mount("ConfigSchemas/CityConfig.xsd", R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="root"><xs:complexType><xs:attribute name="n" type="xs:nonNegativeInteger"/></xs:complexType>
  </xs:element></xs:schema>)");
  const std::string schema = ConfigsUtils::GetSchemaPath("CityConfig_Paris.xml");
  EXPECT_TRUE(validator.ValidateXmlDocument("CityConfig_Paris.xml", XmlDocument::Parse("<root n='1'/>"), schema));
  // xs:nonNegativeInteger starts at 0, so n='1' passes and n='-1' fails on its value alone.
  EXPECT_FALSE(validator.ValidateXmlDocument("CityConfig_Paris.xml", XmlDocument::Parse("<root n='-1'/>"), schema));
  // ElementsAre wants exactly one error, so the valid document must have reported none.
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Failed to validate config: 'CityConfig_Paris.xml'")));
}

}  // namespace
