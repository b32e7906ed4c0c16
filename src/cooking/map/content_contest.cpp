#include "cooking/map/content_contest.h"

#include "base/fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Content_Contest);

void Content_Contest::Holder_Content::Describe(Fields& f) {
  f("TargetType", TargetType);
  f("Holder", Holder);
}

void Content_Contest::Describe(Fields& f) { f("Content", Content); }

void Content_Contest::CreateCache() {
  _isCached = true;
  // The first entry of a kind wins, as the author listed them.
  for (const Holder_Content& entry : Content) _contentDict.try_emplace(entry.TargetType, entry);
}

const std::map<ExtraTargetType, Content_Contest::Holder_Content>& Content_Contest::ContentDict() {
  if (!_isCached) CreateCache();
  return _contentDict;
}

void Content_Contest::SetupForLevel(ExtraTargetType type) {
  HideAll();
  const auto& content = ContentDict();
  if (const auto found = content.find(type); found != content.end() && found->second.Holder)
    found->second.Holder->SetActive(true);
}

void Content_Contest::HideAll() {
  for (const Holder_Content& entry : Content) {
    if (entry.Holder) entry.Holder->SetActive(false);
  }
}
