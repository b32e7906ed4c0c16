/*
 * Fills a page with reusable rows, one for each guest owned, and keeps the list of picked rows. A
 * row's flag decides its check marks while the page's list decides the limit and the order, so a
 * tap has to change both. Show must run before taps count, as it gives the rows their page and
 * guest.
 */
#include "cooking/ui/content_packs/character_options.h"

#include <algorithm>

#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/ui/content_packs/selection_scroll.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

REGISTER_COMPONENT(Item_Character_View);
REGISTER_COMPONENT(Window_Character_Options);

// A guest

void Item_Character_View::Describe(Fields& f) {
  f("VisitorAvatar", _visitorAvatar).Required();
  f("CheckMark", _checkMark).Required();
  f("Button", _button).Required();
}

void Item_Character_View::OnWake() {
  _button->OnClick.Clear();
  _button->OnClick.Add(this, &Item_Character_View::OnClickButton);
}

void Item_Character_View::ShowMarks(bool shown) {
  for (const Ref<SceneObject>& mark : _checkMark) mark->SetActive(shown);
}

void Item_Character_View::Setup(Window_Character_Options& window, const std::string& visitor) {
  _window = Ref<Window_Character_Options>(&window);
  ShowMarks(false);
  // Hidden until its icon arrives, so a reused row never shows the previous guest's picture.
  _visitorAvatar->GetObject().SetActive(false);
  // Named after its guest, so that each can be told apart.
  GetObject().SetName("Visitor_" + visitor);
  _visitorName = visitor;
  _selected = Controller_Custom_Content::Instance()->IsVisitorSelected(visitor);
  ShowMarks(_selected);
  if (const auto& library = Controller_Visitor_Library::Instance()) {
    const Ref<Image> avatar = _visitorAvatar;
    library->GetVisitorIconAsync(visitor).Then(this, [avatar](const Sprite& sprite) {
      if (!avatar || !sprite) return;
      avatar->SetSprite(sprite);
      avatar->GetObject().SetActive(true);
    });
  }
}

void Item_Character_View::SetDefaultState() { ShowMarks(_selected); }

// A picked row can always be let go, but a new one needs room: with nine picked the tap makes ten,
// and a tap on an eleventh row changes nothing.
void Item_Character_View::OnClickButton() {
  if (!_window) return;
  if (_selected) {
    // Cleared before DefaultState, which redraws the marks from this flag.
    _selected = false;
    _window->Remove(*this);
    _window->DefaultState();
  } else if (_window->CanSelect()) {
    _selected = true;
    _window->DefaultState();
    _window->Add(*this);
  }
}

// The page

void Window_Character_Options::Describe(Fields& f) {
  f("RowTemplate", _rowTemplate).Required();
  f("RowsHolder", _rowsHolder).Required();
  f("EmptyPrompt", _emptyPrompt);
}

void Window_Character_Options::Show() {
  // Rows outlive a showing. With five rows and three guests now owned, the last two stay hidden.
  for (const Ref<Item_Character_View>& row : _rows) row->GetObject().SetActive(false);
  // Picks are rebuilt below from what Controller_Custom_Content reports, so a pick it doesn't know
  // of is dropped.
  ClearAllSelect();
  const std::vector<std::string> owned = Controller_Custom_Content::Instance()->GetAllOwnedCustomVisitors();
  for (size_t i = 0; i < owned.size(); ++i) {
    if (i == _rows.size()) _rows.push_back(Instantiate(_rowTemplate, _rowsHolder));
    const Ref<Item_Character_View>& row = _rows[i];
    row->Setup(*this, owned[i]);
    if (row->IsSelected()) Add(*row);
    // This reverses the order: guests A, B, C end up as C, B, A in the holder.
    row->GetTransform().SetAsFirstSibling();
    row->GetObject().SetActive(true);
  }
  if (_emptyPrompt) _emptyPrompt->SetActive(owned.empty());
}

void Window_Character_Options::Add(Item_Character_View& item) {
  // A row already listed keeps its place, so adding it twice doesn't use up the limit.
  if (std::ranges::find(_selected, &item, &Ref<Item_Character_View>::Get) == _selected.end())
    _selected.emplace_back(&item);
}

void Window_Character_Options::Remove(Item_Character_View& item) {
  std::erase_if(_selected, [&item](const Ref<Item_Character_View>& each) { return each.Get() == &item; });
}

void Window_Character_Options::DefaultState() {
  for (const Ref<Item_Character_View>& row : _rows) row->SetDefaultState();
}

std::vector<std::string> Window_Character_Options::GetAllSelected() const {
  std::vector<std::string> names;
  for (const Ref<Item_Character_View>& row : _selected) names.push_back(row->VisitorName());
  return names;
}

void Window_Character_Options::Scroll() {
  SelectionScroll::Bring(*_rowsHolder, _selected.empty() ? nullptr : &_selected.back()->GetTransform(), _scroll);
}
