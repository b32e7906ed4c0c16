#include "lobby/features/offers/dress_up_popup.h"

#include "base/format.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/ui/content_packs/preview_content.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(DressUpEntry);
REGISTER_COMPONENT(DressUpPopup);

namespace {

Controller_Custom_Content& Packs() { return *Controller_Custom_Content::Instance(); }

/// Tabs in their order: whole packs, chef, map effect, kitchen decor.
constexpr OverrideType TabKinds[] = {OverrideType::All, OverrideType::Chef, OverrideType::MapEffect,
                                     OverrideType::Decor};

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

void DressUpEntry::SetOn(bool on) {
  _on = on;
  _onObject->SetActive(on);
  _offObject->SetActive(!on);
}

void DressUpPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Tabs", _tabs).Required();
  f("Template", _template).Required();
  f("List", _list).Required();
}

void DressUpPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("Confirm", &DressUpPopup::Confirm);
}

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
  OpenTab(0);
  Packs().ApplyNewContentViewed();
}

OverrideType DressUpPopup::KindOf(int tab) {
  return tab >= 0 && tab < static_cast<int>(std::size(TabKinds)) ? TabKinds[tab] : OverrideType::Unknown;
}

void DressUpPopup::OpenTab(int index) {
  if (index == _currentIndex) return;
  _currentIndex = index;
  _activeKey.clear();
  Fill();
}

void DressUpPopup::Fill() {
  const OverrideType kind = KindOf(_currentIndex);
  std::vector<std::string> choices{std::string()};
  if (kind == OverrideType::All) {
    for (std::string& pack : Packs().PurchasedComplexPacks()) choices.push_back(std::move(pack));
  } else {
    for (const std::string& pack : Packs().PurchasedContentPacks()) {
      if (Packs().IsPackHasContent(pack, kind)) choices.push_back(pack);
    }
  }
  for (size_t i = 0; i < choices.size(); ++i) {
    if (_entries.size() <= i) {
      const Ref<DressUpEntry> entry = Instantiate(_template, _list);
      if (const auto button = entry->GetObject().GetComponent<Button>()) {
        button->OnClick.Add(this, [this, entry] { Pick(*entry); });
      }
      _entries.push_back(entry);
    }
    _entries[i]->GetObject().SetActive(true);
    _entries[i]->Setup(choices[i], kind, IsOnFor(choices[i], kind));
  }
  for (size_t i = choices.size(); i < _entries.size(); ++i) _entries[i]->GetObject().SetActive(false);
}

void DressUpPopup::Pick(DressUpEntry& entry) {
  LobbyClicks::PlaySound();
  const std::string& pack = entry.Pack();
  if (!pack.empty() && !Packs().IsContentPackDownloaded(pack)) return;
  const bool wasOn = entry.IsOn();
  for (const auto& other : _entries) other->SetOn(false);
  if (wasOn && !pack.empty()) {
    // Taken off again: the classic look is the choice.
    _entries.front()->SetOn(true);
    _activeKey.clear();
    return;
  }
  entry.SetOn(true);
  _activeKey = pack;
}

void DressUpPopup::Confirm() {
  const OverrideType kind = KindOf(_currentIndex);
  if (kind != OverrideType::Unknown) {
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
