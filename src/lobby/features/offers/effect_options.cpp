/*
 * Fills an option page with a classic row and one row for each purchased pack that brings the
 * page's kind of look, then turns taps on them into a pending choice. Show reads the owned packs
 * and current overrides and hands each row its pack through Setup, which works out its check mark
 * with IsPicked. A tap goes through Click, which moves the marks across the live instances of the
 * row's class and fires DressConfirm. DressUpPopup keeps that key, and nothing here writes an
 * override itself.
 */
#include "lobby/features/offers/effect_options.h"

#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/ui/content_packs/selection_scroll.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/offers/dress_up_popup.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(Item_Chef_View);
REGISTER_COMPONENT(Item_Decor_View);
REGISTER_COMPONENT(Window_Effect_Options);

namespace {

Controller_Custom_Content& Packs() { return *Controller_Custom_Content::Instance(); }

/// The classic row also stands picked while nothing overrides the kind, or while the running event's own pack does.
bool IsPicked(const std::string& pack, OverrideType kind) {
  // With an event pack "X" and a current override of "X", both the row of "X" and the classic row
  // come out picked. With an override "Y" that is no event's, only the row of "Y" does.
  const std::string current = Packs().GetCurrentOverride(kind);
  if (current == pack) return true;
  if (!pack.empty()) return false;
  const std::string event = Packs().EventContentName();
  return current.empty() || (!event.empty() && current == event);
}

/// Named after its choice, so that each can be told apart.
void NameAfter(SceneObject& row, const std::string& pack) {
  row.SetName("Entry_" + (pack.empty() ? std::string("classic") : pack));
}

void Report(const std::string& key) { EventManager::Fire(DressUpPopup::DressConfirm{key}); }

/// What a tap does on one row of a kind that picks one: the picked row gives way to the classic look.
template <class T>
void Click(T& item, bool& selected, const std::string& pack) {
  // `selected` refers to the tapped item's own flag, so the SetState calls below change it too.
  // Tapping the picked classic row first clears the flag, then the loop sets it again, and the row
  // stays picked.
  if (selected) {
    selected = false;
    // The loop walks a copy, so a change to the instance list while states are set cannot break
    // the iteration.
    for (const Ref<T>& each : std::vector<Ref<T>>(T::Instances())) {
      if (each->ContentPack().empty()) each->SetState(true);
    }
    Report({});
  } else {
    for (const Ref<T>& each : std::vector<Ref<T>>(T::Instances())) each->SetState(false);
    item.SetState(true);
    Report(pack);
  }
  // Repaints the item from the flag as the loops left it, which need not be the value set at the
  // top of the branch.
  item.SetState(selected);
}

// The pointer is borrowed from the component on the object. Show dereferences the result directly,
// so the row template must carry one of these two classes.
IDecorItem* DecorItemOf(SceneObject& object) {
  if (const Ref<Item_Chef_View> chef = object.GetComponent<Item_Chef_View>()) return chef.Get();
  if (const Ref<Item_Decor_View> decor = object.GetComponent<Item_Decor_View>()) return decor.Get();
  return nullptr;
}

}  // namespace

// A chef's outfit

void Item_Chef_View::Describe(Fields& f) {
  f("ChefImage", _chefImage).Required();
  f("CheckMark", _checkMark).Required();
  f("Button", _button).Required();
  f("Text", _text);
}

void Item_Chef_View::OnWake() {
  // Handlers attached earlier are dropped, so that one tap toggles the row once.
  _button->OnClick.Clear();
  _button->OnClick.Add(this, &Item_Chef_View::OnClickButton);
}

void Item_Chef_View::Setup(OverrideType /*type*/, const std::string& pack) {
  // Rows are reused for other packs, so the old picture is hidden until the new pack's preview has
  // come.
  _chefImage->GetObject().SetActive(false);
  NameAfter(GetObject(), pack);
  _packName = pack;
  _selected = IsPicked(pack, OverrideType::Chef);
  if (pack.empty()) {
    _chefImage->GetObject().SetActive(true);
  } else {
    const Ref<Image> image = _chefImage;
    Packs().GetOverridePreviewAsync(pack, OverrideType::Chef).Then(this, [image](const Sprite& sprite) {
      // The answer may come after the image is gone, or bring no sprite; the picture then stays
      // hidden.
      if (!image || !sprite) return;
      image->SetSprite(sprite);
      image->SetNativeSize();
      image->GetObject().SetActive(true);
    });
  }
  _checkMark->SetActive(_selected);
  if (_text) _text->SetText(SelectionScroll::PackName(pack));
}

void Item_Chef_View::SetState(bool selected) {
  _selected = selected;
  _checkMark->SetActive(selected);
}

void Item_Chef_View::OnClickButton() { Click(*this, _selected, _packName); }

// A decor or a map effect

void Item_Decor_View::Describe(Fields& f) {
  f("Icon", _icon).Required();
  f("CheckMark", _checkMark).Required();
  f("Button", _button).Required();
  f("Text", _text);
}

void Item_Decor_View::OnWake() {
  _button->OnClick.Clear();
  _button->OnClick.Add(this, &Item_Decor_View::OnClickButton);
}

void Item_Decor_View::Setup(OverrideType type, const std::string& pack) {
  NameAfter(GetObject(), pack);
  _itemName = pack;
  _viewType = type;
  // The same class serves decor and map effects, so the kind comes from the page and not from the
  // row.
  _selected = IsPicked(pack, type);
  ShowMarks();
  // The classic row keeps its template's picture, so that it is no empty card; a pack's waits for its preview.
  _icon->GetObject().SetActive(pack.empty());
  if (!pack.empty()) {
    const Ref<Image> icon = _icon;
    Packs().GetOverridePreviewAsync(pack, type).Then(this, [icon](const Sprite& sprite) {
      if (!icon || !sprite) return;
      icon->SetSprite(sprite);
      icon->GetObject().SetActive(true);
    });
  }
  if (_text) _text->SetText(SelectionScroll::PackName(pack));
}

void Item_Decor_View::SetState(bool selected) {
  _selected = selected;
  ShowMarks();
}

void Item_Decor_View::ShowMarks() {
  for (const Ref<SceneObject>& mark : _checkMark) mark->SetActive(_selected);
}

void Item_Decor_View::OnClickButton() { Click(*this, _selected, _itemName); }

// The page

void Window_Effect_Options::Describe(Fields& f) {
  f("RowTemplate", _rowTemplate).Required();
  f("RowsHolder", _rowsHolder).Required();
  f("Title", _title);
  f("Type", _type);
}

// Makes rows on demand and keeps them for later calls. After a page of five packs, a page of three
// reuses rows 0 to 2 and leaves 3 and 4 inactive.
Ref<SceneObject> Window_Effect_Options::Row(size_t index) {
  while (_rows.size() <= index) _rows.push_back(Instantiate(_rowTemplate, _rowsHolder));
  return _rows[index];
}

void Window_Effect_Options::Show(OverrideType type) {
  _type = type;
  if (_title) {
    const char* key = type == OverrideType::Decor       ? "dress_104"
                      : type == OverrideType::MapEffect ? "dress_103"
                      : type == OverrideType::Chef      ? "dress_102"
                                                        : "";
    if (*key) {
      AppUtils::TermFormat(_title, key);
    } else {
      _title->SetText("");
    }
  }
  // The new kind may fill fewer rows than the last one, so all are hidden before the needed ones
  // are switched on again.
  for (const Ref<SceneObject>& row : _rows) row->SetActive(false);
  _selected = {};
  size_t index = 0;
  for (const std::string& pack : Packs().PurchasedContentPacks()) {
    if (!Packs().IsPackHasContent(pack, type)) continue;
    const Ref<SceneObject> row = Row(index++);
    if (Packs().GetCurrentOverride(type) == pack) _selected = row;
    DecorItemOf(*row)->Setup(type, pack);
    // Each row goes in front of those before it, so packs A and B end as B, A; the template then
    // goes before both.
    row->GetTransform().SetAsFirstSibling();
    row->SetActive(true);
  }
  // The template's own row is the classic look, first of all.
  DecorItemOf(*_rowTemplate)->Setup(type, {});
  _rowTemplate->GetTransform().SetAsFirstSibling();
  _rowTemplate->SetActive(true);
  // A pack's row takes precedence as scroll target, even when the classic row is marked as well.
  if (!_selected && IsPicked({}, type)) _selected = _rowTemplate;
}

void Window_Effect_Options::Scroll() {
  // No row is chosen when the override names a pack that is neither listed nor the event's; the
  // target is then null.
  SelectionScroll::Bring(*_rowsHolder, _selected ? &_selected->GetTransform() : nullptr, _scroll);
}
