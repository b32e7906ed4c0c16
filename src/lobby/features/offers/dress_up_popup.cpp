#include "lobby/features/offers/dress_up_popup.h"

#include "base/format.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/ui/content_packs/preview_content.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "events/custom_content_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/offers/content_bundle_view.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(DressUpEntry);
REGISTER_COMPONENT(DressUpPopup);

namespace {

Controller_Custom_Content& Packs() { return *Controller_Custom_Content::Instance(); }

/// The kind each tab dresses; the visitors tab has none of its own.
constexpr OverrideType TabKinds[] = {OverrideType::All, OverrideType::Unknown, OverrideType::Chef,
                                     OverrideType::MapEffect, OverrideType::Decor};

bool IsOnFor(const std::string& pack, OverrideType kind) {
  const Controller_Custom_Content& packs = Packs();
  if (kind == OverrideType::All) {
    return pack.empty() ? packs.IsDefaultContentPackActive() || packs.IsAllPackElementsActive({})
                        : packs.IsAllPackElementsActive(pack);
  }
  return packs.GetCurrentOverride(kind) == pack;
}

}  // namespace

void DressUpEntry::Describe(Fields& f) {
  f("OnObject", _onObject).Required();
  f("OffObject", _offObject).Required();
  f("BundleNameText", _name).Required();
  f("Icon", _icon).Required();
  f("DefaultIcon", _defaultIcon).Required();
}

void DressUpEntry::Setup(const std::string& pack, OverrideType kind, bool on) {
  _pack = pack;
  // Named after its choice, so that each can be told apart.
  GetObject().SetName("Entry_" + (pack.empty() ? std::string("classic") : pack));
  _defaultIcon->SetActive(pack.empty());
  if (pack.empty()) {
    AppUtils::TermFormat(_name, "dress_up_default");
    _icon->GetObject().SetActive(false);
  } else {
    const bool downloaded = Packs().IsContentPackDownloaded(pack);
    AppUtils::TermFormat(_name, downloaded ? Format("dress_up_pack_{0}", pack) : std::string("dress_up_loading"));
    const auto preview = Packs().GetContent<Preview_Content>(pack);
    _icon->GetObject().SetActive(preview != nullptr);
    if (preview) _icon->SetSprite(preview->IconOf(kind));
  }
  SetOn(on);
}

void DressUpEntry::SetupVisitor(const std::string& visitor, bool on) {
  _pack = visitor;
  GetObject().SetName("Visitor_" + visitor);
  _defaultIcon->SetActive(true);
  _icon->GetObject().SetActive(false);
  _name->SetText("");
  if (const auto& library = Controller_Visitor_Library::Instance()) {
    const Ref<Image> icon = _icon;
    const Ref<SceneObject> classic = _defaultIcon;
    library->GetVisitorIconAsync(visitor).Then(icon.Get(), [icon, classic](const Sprite& sprite) {
      if (!icon || !sprite) return;
      icon->SetSprite(sprite);
      icon->GetObject().SetActive(true);
      if (classic) classic->SetActive(false);
    });
  }
  SetOn(on);
}

void DressUpEntry::SetOn(bool on) {
  _on = on;
  _onObject->SetActive(on);
  _offObject->SetActive(!on);
}

void DressUpPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Tabs", _tabs).Required();
  f("Bundle", _bundle).Required();
  f("Options", _options).Required();
  f("NoVisitors", _noVisitors).Required();
  f("Template", _template).Required();
  f("List", _list).Required();
}

void DressUpPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("Confirm", &DressUpPopup::Confirm);
}

void DressUpPopup::OnEnable() { EventManager::Subscribe(this, &DressUpPopup::OnDressConfirm); }

void DressUpPopup::OnDisable() { EventManager::Unsubscribe(this, &DressUpPopup::OnDressConfirm); }

void DressUpPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  if (!std::exchange(_wired, true)) {
    for (size_t i = 0; i < _tabs.size(); ++i) {
      _tabs[i]->OnValueChanged.Add(this, [this, i](bool on) {
        if (on) OpenTab(static_cast<int>(i));
      });
    }
  }
  _activeKey.clear();
  _currentIndex = -1;
  if (!_tabs.empty()) _tabs.front()->SetOnSilently(true);
  OpenTab(PacksTab);
}

OverrideType DressUpPopup::KindOf(int tab) {
  return tab >= 0 && tab < static_cast<int>(std::size(TabKinds)) ? TabKinds[tab] : OverrideType::Unknown;
}

void DressUpPopup::OpenTab(int index) {
  if (index == _currentIndex) return;
  _currentIndex = index;
  _bundle->GetObject().SetActive(index == PacksTab);
  _options->SetActive(index != PacksTab);
  _visitors.clear();
  if (index == PacksTab) {
    _bundle->Show();
  } else if (index == VisitorsTab) {
    FillVisitors();
  } else {
    Fill();
  }
  _activeKey.clear();
  if (index == PacksTab) _bundle->Scroll();
}

Ref<DressUpEntry> DressUpPopup::EntryAt(size_t index) {
  while (_entries.size() <= index) {
    const Ref<DressUpEntry> entry = Instantiate(_template, _list);
    if (const auto button = entry->GetObject().GetComponent<Button>()) {
      button->OnClick.Add(this, [this, entry] { Pick(*entry); });
    }
    _entries.push_back(entry);
  }
  _entries[index]->GetObject().SetActive(true);
  return _entries[index];
}

void DressUpPopup::Fill() {
  const OverrideType kind = KindOf(_currentIndex);
  std::vector<std::string> choices{std::string()};
  for (const std::string& pack : Packs().PurchasedContentPacks()) {
    if (Packs().IsPackHasContent(pack, kind)) choices.push_back(pack);
  }
  for (size_t i = 0; i < choices.size(); ++i) EntryAt(i)->Setup(choices[i], kind, IsOnFor(choices[i], kind));
  for (size_t i = choices.size(); i < _entries.size(); ++i) _entries[i]->GetObject().SetActive(false);
  _noVisitors->SetActive(false);
}

void DressUpPopup::FillVisitors() {
  const std::vector<std::string> owned = Packs().GetAllOwnedCustomVisitors();
  // What the kitchens use now stands picked, so that confirming alone changes nothing.
  for (const std::string& visitor : Packs().CustomVisitors()) {
    if (std::ranges::find(owned, visitor) != owned.end()) _visitors.push_back(visitor);
  }
  for (size_t i = 0; i < owned.size(); ++i) {
    EntryAt(i)->SetupVisitor(owned[i], std::ranges::find(_visitors, owned[i]) != _visitors.end());
  }
  for (size_t i = owned.size(); i < _entries.size(); ++i) _entries[i]->GetObject().SetActive(false);
  _noVisitors->SetActive(owned.empty());
}

void DressUpPopup::Pick(DressUpEntry& entry) {
  LobbyClicks::PlaySound();
  const std::string& pack = entry.Pack();
  if (_currentIndex == VisitorsTab) {
    // Several at once, up to the kitchens' limit.
    if (entry.IsOn()) {
      std::erase(_visitors, pack);
      entry.SetOn(false);
    } else if (std::ssize(_visitors) < Controller_Custom_Content::MaxCustomVisitorCount) {
      _visitors.push_back(pack);
      entry.SetOn(true);
    }
    return;
  }
  if (!pack.empty() && !Packs().IsContentPackDownloaded(pack)) return;
  const bool wasOn = entry.IsOn();
  for (const auto& other : _entries) other->SetOn(false);
  if (wasOn && !pack.empty()) {
    // Taken off again: the classic look is the choice.
    _entries.front()->SetOn(true);
    EventManager::Fire(DressConfirm{});
    return;
  }
  entry.SetOn(true);
  EventManager::Fire(DressConfirm{pack});
}

void DressUpPopup::Confirm() {
  const OverrideType kind = KindOf(_currentIndex);
  if (_currentIndex == VisitorsTab) {
    Packs().RemoveAllCustomVisitor();
    for (const std::string& visitor : _visitors) Packs().UseCustomVisitor(visitor);
  } else if (kind != OverrideType::Unknown) {
    if (_activeKey.empty()) {
      Packs().RemoveOverride(kind);
    } else if (kind == OverrideType::All) {
      Packs().ActivateWholeContent(_activeKey, false);
    } else {
      Packs().ActivateContentItem(kind, _activeKey);
    }
  }
  Close();
}
