/*
 * Shows the one authored object that matches a contest's target type and hides the rest.
 * SetupForLevel switches every holder off, then looks the type up in a map built from the Content
 * list on first use and switches the match on; a type with no entry leaves everything hidden.
 */
#include "cooking/map/content_contest.h"

#include "base/exception.h"
#include "base/fields.h"
#include "base/format.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Content_Contest);

void Content_Contest::Holder_Content::Describe(Fields& f) {
  f("TargetType", TargetType);
  f("Holder", Holder);
}

void Content_Contest::Describe(Fields& f) { f("Content", Content); }

void Content_Contest::CreateCache() {
  // A kind listed twice is an authoring fault: it is reported at every use rather than one picture chosen for it.
  std::map<ExtraTargetType, Holder_Content> content;
  for (const Holder_Content& entry : Content) {
    if (!content.try_emplace(entry.TargetType, entry).second)
      throw InvalidOperationException(Format("Content_Contest: {0} is listed twice", EnumName(entry.TargetType)));
  }
  // Stored only after the whole list has passed, so a throw leaves `_isCached` false and the next
  // lookup builds again.
  _contentDict = std::move(content);
  _isCached = true;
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
