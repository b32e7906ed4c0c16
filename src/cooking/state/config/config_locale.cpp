#include "cooking/state/config/config_locale.h"

#include <vector>

#include "base/format.h"
#include "framework/log/log.h"

std::string Config_Locale::GetStdName(int index) const {
  return Translations.GetOr(Format("Common.Tournaments.StdName_{0}", index));
}

std::string Config_Locale::GetStdLastName(int index) const {
  return Translations.GetOr(Format("Common.Tournaments.StdLastName_{0}", index));
}

bool Config_Locale::Load(XmlNode root) {
  // A stack rather than recursion, because the file is downloaded and may nest without limit.
  struct Pending {
    XmlNode Node;
    size_t PrefixLength;
  };
  std::vector<Pending> pending = {{*root.Children(), 0}};
  std::string id;
  while (!pending.empty()) {
    const auto [node, prefixLength] = pending.back();
    pending.pop_back();
    if (!node) continue;

    id.resize(prefixLength);
    id.append(id.empty() ? "" : ".").append(node.Name());
    if (const std::string_view text = node.FindAttr("text").value_or(""); !text.empty()) {
      std::string& entry = Translations[id];
      if (!entry.empty()) Log::TraceErrorFormat(Tag_Cooking_Log::Locale, "Duplicate entries in loc file for '{0}'", id);
      entry = text;
    }
    pending.push_back({node.NextSibling(), prefixLength});
    pending.push_back({*node.Children(), id.size()});
  }
  return true;
}
