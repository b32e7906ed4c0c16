/*
 * Keeps one object of a scene dressed in the pack chosen for its kind. Enabling and every pack
 * event lead to Refresh, which compares the chosen pack with what is laid and copies, replaces or
 * removes as needed. For the chef it swaps a picture and makes no copy.
 */
#include "cooking/ui/content_packs/holder_custom_content.h"

#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/ui/content_packs/content_setups.h"
#include "engine/render/image.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "events/custom_content_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Holder_Custom_Content);

void Holder_Custom_Content::Describe(Fields& f) {
  f("Kind", _kind);
  f("Figure", _figure);
  f("Sad", _sad);
}

void Holder_Custom_Content::OnEnable() {
  // Taken only while still empty: on a later enabling the figure may already show a pack's
  // picture, which must not pass for its own.
  if (_figure && !_ownFigure) _ownFigure = _figure->GetSprite();
  EventManager::Subscribe(this, &Holder_Custom_Content::OnApplied);
  EventManager::Subscribe(this, &Holder_Custom_Content::OnLoaded);
  EventManager::Subscribe(this, &Holder_Custom_Content::OnRemoved);
  EventManager::Subscribe(this, &Holder_Custom_Content::OnSetActive);
  Refresh();
}

void Holder_Custom_Content::OnDisable() {
  EventManager::Unsubscribe(this, &Holder_Custom_Content::OnApplied);
  EventManager::Unsubscribe(this, &Holder_Custom_Content::OnLoaded);
  EventManager::Unsubscribe(this, &Holder_Custom_Content::OnRemoved);
  EventManager::Unsubscribe(this, &Holder_Custom_Content::OnSetActive);
}

void Holder_Custom_Content::OnSetActive(const CustomContentPack_SetActive& e) {
  _active = e.Active;
  Refresh();
}

void Holder_Custom_Content::Refresh() {
  const auto& packs = Controller_Custom_Content::Instance();
  // Being switched off counts as having no pack, so the laid copy is destroyed and made anew when
  // switched on.
  const std::string pack = packs && _active ? packs->GetContentName(_kind) : std::string();
  if (_kind == OverrideType::Chef) {
    if (!_figure) return;
    const Ref<Setup_Windows> chef = pack.empty() ? Ref<Setup_Windows>() : packs->GetContent<Setup_Windows>(pack);
    _figure->SetSprite(chef ? (_sad ? chef->ChefSad : chef->ChefHappy) : _ownFigure);
    return;
  }
  // The same pack stays laid; another replaces it.
  if (_content && pack == _shown) return;
  if (_content) _content->Destroy();
  _content = {};
  // Forgotten before the new pack is looked up. If its setup is not found, `_shown` stays empty
  // and the next event, such as a finished load, tries again.
  _shown.clear();
  if (pack.empty()) return;
  Ref<SceneObject> source;
  if (_kind == OverrideType::Decor) {
    if (const auto setup = packs->GetContent<Setup_Kitchen>(pack)) source = Ref(&setup->GetObject());
  } else if (_kind == OverrideType::MapEffect) {
    if (const auto setup = packs->GetContent<MapSetup>(pack)) source = Ref(&setup->GetObject());
  }
  if (!source) return;
  _content = Instantiate(source, Ref(&GetObject().GetTransform()));
  _shown = pack;
}
