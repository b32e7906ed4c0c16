/*
 * Maps the content version record onto its fields; `Load` returns true after parsing, so readers
 * must allow for an empty `Common`.
 */
#include "cooking/state/config/version_config.h"

void VersionConfig::CommonInfo::Describe(Fields& f) {
  f.Record("common");
  f("version", Version);
  f("deprecated", Deprecated);
}

bool VersionConfig::Load(XmlNode root) {
  CustomXmlParser::ParseConfig(*this, root);
  return true;
}

void VersionConfig::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
}
