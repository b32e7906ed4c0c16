/*
 * Flattens a tree of elements into texts by dotted id, and builds such ids to look up stock names
 * by number.
 */
#include "cooking/state/config/config_locale.h"

#include "base/format.h"
#include "framework/log/log.h"

std::string Config_Locale::GetStdName(int index) const {
  return Translations.GetOr(Format("Common.Tournaments.StdName_{0}", index));
}

std::string Config_Locale::GetStdLastName(int index) const {
  return Translations.GetOr(Format("Common.Tournaments.StdLastName_{0}", index));
}

bool Config_Locale::Load(XmlNode root) {
  // The empty prefix keeps the root's own name out of the ids.
  ReadChildren(root, "");
  return true;
}

void Config_Locale::ReadChildren(XmlNode parent, const std::string& prefix) {
  for (const XmlNode node : parent.Children()) {
    const std::string id = std::string(prefix).append(node.Name());
    if (const std::string_view text = node.FindAttr("text").value_or(""); !text.empty()) {
      // Creates an empty entry for a new id. Since empty texts are skipped above, a filled entry
      // can only be a duplicate.
      std::string& entry = Translations[id];
      if (!entry.empty()) Log::TraceErrorFormat(Tag_Cooking_Log::Locale, "Duplicate entries in loc file for '{0}'", id);
      entry = text;
    }
    // An element may have both a text and children: A with a child B can give "A" and "A.B".
    if (*node.Children()) ReadChildren(node, id + '.');
  }
}
