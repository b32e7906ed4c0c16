/*
 * Puts the clan pages on screen and carries the player between them: starting, creating,
 * searching, joining, viewing, editing, leaving and handing a clan on to a new leader. A page asks
 * Controller_Clans for something, waits on the promise it gets back, fills its panels from the
 * Clan data and lets MapStarter open the page that follows. Creating, leaving and removing a
 * member are first confirmed through Window_Clans_Notice, which holds the action until the player
 * accepts. Rows and panels learn of changes through EventManager, so their subscriptions must end
 * with them. Controls are mostly filled without notifying, so the owner of a panel reads its value
 * after Setup instead of waiting for a change event.
 */
#include "cooking/ui/clans/clan_windows.h"
#include "cooking/ui/windows/canvas_window.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/random.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/clans_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/ui/common/view_parts.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/text_utils.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "events/app_events.h"
#include "events/backend_events.h"
#include "events/clan_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"
#include "utils/lobby/term_format.h"

REGISTER_ASSET(Container_Clans_Icons);
REGISTER_COMPONENT(Item_Clans_Icon);
REGISTER_COMPONENT(Window_Clans_Notice);
REGISTER_COMPONENT(Window_Clans_Start);
REGISTER_COMPONENT(Item_Clans_Name_Generator);
REGISTER_COMPONENT(Item_Clans_Icons);
REGISTER_COMPONENT(Panel_Clans_Icons);
REGISTER_COMPONENT(Panel_Clans_Language);
REGISTER_COMPONENT(Panel_Clans_Cities_Drop_Down);
REGISTER_COMPONENT(Item_Clans_Private_Open);
REGISTER_COMPONENT(Window_Clans_Create);
REGISTER_COMPONENT(ClansItem);
REGISTER_COMPONENT(Loading_Clans_Join_Window_Under_List);
REGISTER_COMPONENT(ClansPanel);
REGISTER_COMPONENT(Window_Clans_Join);
REGISTER_COMPONENT(Item_Clans_Player);
REGISTER_COMPONENT(Member_Clans_Player_Item);
REGISTER_COMPONENT(Leader_Clans_Player_Item_New);
REGISTER_COMPONENT(Panel_Clans_Members_List);
REGISTER_COMPONENT(Panel_Clans_Info_Summary);
REGISTER_COMPONENT(Panel_Clans_Info_Admin);
REGISTER_COMPONENT(Window_Clans_Info);
REGISTER_COMPONENT(Window_Clans_Members);
REGISTER_COMPONENT(Window_Clans_Choose_New_Leader);
REGISTER_COMPONENT(Button_Clans);

using namespace ClanViews;
using ViewParts::Quietly;
using ViewParts::Rebind;
using ViewParts::SetShown;
using ViewParts::SetText;

namespace {

// Lives in Global and not in the button, because a request can be made before the map's button
// exists. RequestOnMapOpen raises it and Button_Clans::OnStart lowers it.
struct PendingClansOpen {
  bool IsPending = false;
};

// Points into the clan's own data, so the caller must keep the Clan alive as long as it uses the
// result. Null stands both for no clan and for a clan without a summary.
const Dto::CustomGroupSummary* Summary(const Clan& clan) {
  return clan && clan->SummaryData ? &*clan->SummaryData : nullptr;
}

/// Letters of any script, and digits: the ASCII ones by class, the rest of Unicode by being neither punctuation nor
/// a symbol of the ranges that names meet.
bool IsLetterOrDigit(char32_t c) {
  // ASCII is decided here in full: a hyphen, an underscore or a plain apostrophe is refused, while
  // the space is let through by IsValidSymbols, not here.
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  // The curly apostrophe U+2019 falls in this range, so it is refused just as the plain one is.
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // General punctuation, arrows, symbols.
  if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation.
  if (c >= 0xFE30 && c <= 0xFE4F) return false;
  // The range stops right before the fullwidth digits, which start at U+FF10 and so pass.
  if (c >= 0xFF00 && c <= 0xFF0F) return false;
  if (c >= 0x1F000) return false;  // Emoji and pictographs.
  // Latin-1 signs, with the no-break space, the multiplication sign and the division sign.
  // Accented letters lie outside them: U+00E9, the e with an acute accent, passes.
  if (c == 0xA0 || (c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7) return false;
  // Whatever no range above caught counts as a letter. That includes combining marks, which
  // scripts such as Devanagari need to write their vowels.
  return true;
}

}  // namespace

// A borrowed pointer that can be null while there is no controller. Code that may run that early
// tests it before use.
Controller_Clans* ClanViews::Clans() { return Controller_Clans::Instance().Get(); }
std::string ClanViews::Trans(std::string_view key) { return Controller_Locale::Trans(key); }
void ClanViews::Click() { Sound::Play(AudioEvent::MenuClick); }

// Tries the sources in order: the local name for the player's own id, the shared state of that id,
// the caller's fallback, and last the common default name. An empty name at one step moves on to
// the next, so the result comes from the first source that has something to show.
std::string ClanViews::PlayerName(const std::string& brainCloudId, const std::string& fallback) {
  // The empty test comes first so that a missing id does not match a player id that is itself
  // still empty.
  if (!brainCloudId.empty() && brainCloudId == Controller_Clans::PlayerId()) {
    const Ref<Controller_Social>& social = Controller_Social::Instance();
    if (social) {
      const std::string name = social->LocalDisplayName();
      if (!name.empty()) return Utils_Locale::GetStandardNameLocalized(name);
    }
  }
  const Ref<Controller_Shared_State>& shared = Controller_Shared_State::Instance();
  const auto state = shared && !brainCloudId.empty() ? shared->TryGetSharedStateForBrainCloudId(brainCloudId) : nullptr;
  if (state && !state->DisplayName.empty()) return Utils_Locale::GetStandardNameLocalized(state->DisplayName);
  if (!fallback.empty()) return fallback;
  return Trans("Common.Tournaments.DefaultName");
}

// The icon set

void Container_Clans_Icons::IconInfo::Describe(Fields& f) {
  f("Id", Id).Required();
  f("Sprite", Sprite).Required();
}

// Searches from the front, so the first of two icons with the same id wins. The result points into
// Icons and holds as long as that list is neither changed nor freed.
const Container_Clans_Icons::IconInfo* Container_Clans_Icons::TryGetSticker(const std::string& id) const {
  for (const IconInfo& icon : Icons) {
    if (icon.Id == id) return &icon;
  }
  return nullptr;
}

// An unknown or empty id gives the first icon of the set, and null comes back only for an empty
// set. Callers that must tell an unknown id apart use TryGetSticker.
const Container_Clans_Icons::IconInfo* Container_Clans_Icons::TryGetStickerOrFirst(const std::string& id) const {
  const IconInfo* found = TryGetSticker(id);
  return found ? found : Icons.empty() ? nullptr : &Icons.front();
}

// Null when there is no controller or no bundle yet. The callers keep their own reference and ask
// again on a later setup if they got nothing.
Ref<Container_Clans_Icons> Container_Clans_Icons::Load(const char* name) {
  const auto* clans = Clans();
  const auto& bundle = clans ? clans->IconsContainerBundleWrapper() : nullptr;
  return bundle ? bundle->LoadAsset<Container_Clans_Icons>(name) : nullptr;
}

void Item_Clans_Icon::Describe(Fields& f) { f("Icon", _icon).Required(); }

// The result tells whether the icon set is there, not whether the id was found: an unknown id
// shows the first icon and still gives true. The set is loaded on the first call and tried again
// on later ones while it is missing.
bool Item_Clans_Icon::Setup(const std::string& iconId) {
  if (!_container) _container = Container_Clans_Icons::Load(Container_Clans_Icons::IconsName);
  const auto* icon = _container ? _container->TryGetStickerOrFirst(iconId) : nullptr;
  if (icon) _icon->SetSprite(icon->Sprite);
  return static_cast<bool>(_container);
}

// The notice

void Window_Clans_Notice::Describe(Fields& f) {
  f("AcceptButton", _acceptButton).Required();
  f("DeclineButton", _declineButton).Required();
  f("Header", _header).Required();
  f("Description", _description).Required();
  f("AcceptLabel", _acceptLabel);
}

// Everything the window needs is captured by value, so the caller's strings and action may be gone
// by the time the window runs the lambda.
void Window_Clans_Notice::Open(Action<> accept, const std::string& header, const std::string& description,
                               bool hideAllWindow) {
  Manager_Window::Instance().ShowWindow<Window_Clans_Notice>(
      [accept, header, description, hideAllWindow](Window_Clans_Notice& window) {
        window.Show(accept, header, description, hideAllWindow);
      });
}

// The action decides the form of the notice. With one it is a question, with a yes and a way to
// decline; with an empty one it is a message, the decline button is hidden and the accept button
// reads as Ok.
void Window_Clans_Notice::Show(Action<> accept, const std::string& header, const std::string& description,
                               bool hideAllWindow) {
  _accept = std::move(accept);
  _hideAll = hideAllWindow;
  _header->SetText(header);
  _description->SetText(description);
  const bool asks = static_cast<bool>(_accept);
  SetText(_acceptLabel, Trans(asks ? "MapUI.Clans.Common.Yes" : "Common.Ok"));
  _declineButton->GetObject().SetActive(asks);
  Rebind(_acceptButton, {this, [this] { OnAccept(); }});
  Rebind(_declineButton, {this, [this] { Controller().Hide(); }});
  Controller().Show();
}

void Window_Clans_Notice::OnAccept() {
  // The action is moved out before anything runs, so a second tap during closing finds an empty
  // one and cannot, for example, leave a clan twice.
  Action<> accept = std::exchange(_accept, {});
  if (_hideAll) {
    // This window is among those being hidden, so the callback holds the action by value and does
    // not reach back into the window for it.
    Manager_Window::Instance().TryToHideAllWindows([accept] {
      if (accept) accept();
    });
    return;
  }
  // In this branch the action runs first, while the notice is still up, and the notice hides after
  // it. An action that waits for the notice to close therefore has to wait without blocking.
  if (accept) accept();
  Controller().Hide();
}

// The start window

void Window_Clans_Start::Describe(Fields& f) {
  f("CanJoinObjects", _canJoinObjects);
  f("CantJoinObjects", _cantJoinObjects);
  f("AvailableAtText", _availableAtText);
  f("CreateButton", _createButton).Required();
  f("JoinButton", _joinButton).Required();
}

// The tutorial event goes out last, when the lists are shown or hidden and both buttons are bound,
// so a listener finds the page ready.
void Window_Clans_Start::Show() {
  Controller().Show();
  Init();
  Controller_Tutorial::Instance()->EmitEvent("clans_start_window");
}

// The two lists of objects are opposites, and exactly one of them shows. A missing controller
// counts as not available.
void Window_Clans_Start::Init() {
  const bool available = Clans() && Clans()->IsFeatureAvailableByLevel();
  for (const auto& object : _canJoinObjects) SetShown(object, available);
  for (const auto& object : _cantJoinObjects) SetShown(object, !available);
  if (Clans()) {
    // The index counts from zero while players count levels from one, so an index of 9 reads as
    // level 10.
    SetText(_availableAtText,
            Controller_Locale::TransFormat("MapUI.Clans.StartWindow.AvailableAt", Clans()->FeatureLevelIndex() + 1));
  }
  Rebind(_createButton, {this, [this] {
                           Click();
                           Controller().Hide();
                           MapStarter::OpenWindow_Clans_Create();
                         }});
  Rebind(_joinButton, {this, [this] {
                         Click();
                         Controller().Hide();
                         // Window_Clans_Join tests for this type when it hides, and for this one
                         // it opens the start page again.
                         MapStarter::OpenWindow_Clans_Join(WindowType::Window_Clans_Start);
                       }});
}

// The name field

void Item_Clans_Name_Generator::Describe(Fields& f) {
  f("ClanNameFields", _clanNameFields).Required();
  f("RefreshNameButton", _refreshNameButton);
  f("Root", _root);
  f("RotationSpeed", _rotationSpeed);
  f("EditIcon", _editIcon);
  f("ChatCountText", _chatCountText);
  f("InvalidColor", _invalidColor);
}

// The modulo keeps the index inside the list. Without fields the result is null, which CurrentName
// turns into an empty name.
Ref<InputField> Item_Clans_Name_Generator::CurrentInputField() const {
  return _clanNameFields.empty() ? nullptr : _clanNameFields[_index % _clanNameFields.size()];
}

// Gives a reference to the field's own text, so a caller that keeps the name past an edit or a
// refresh must copy it. The static empty string gives the reference something to point at when
// there is no field.
const std::string& Item_Clans_Name_Generator::CurrentName() const {
  static const std::string none;
  const Ref<InputField> field = CurrentInputField();
  return field ? field->GetText() : none;
}

// Counts characters as code points and not as bytes: a name of four Cyrillic letters takes eight
// bytes in UTF-8 but counts as 4. A name exactly at the limit passes, and without a controller
// there is no limit to test against.
bool Item_Clans_Name_Generator::IsValidNameLenght() const {
  return !Clans() || static_cast<int>(Strings::CountCodePoints(CurrentName())) <= Clans()->MaxClanNameSize();
}

// "Bistro 24" passes and "Bistro-24" does not. An empty name passes too, since there is nothing in
// it to refuse, so callers that need a name test for that themselves.
bool Item_Clans_Name_Generator::IsValidSymbols(const std::string& name) {
  std::string_view rest = name;
  while (!rest.empty()) {
    const char32_t c = Strings::PopCodePoint(rest);
    if (c != U' ' && !IsLetterOrDigit(c)) return false;
  }
  return true;
}

// Brings the drum back to its first face, with the given name on it and the other faces blank. The
// angles and the index have to be reset together: FrontFace works the shown face out from the
// angle, while CurrentName goes by the index.
void Item_Clans_Name_Generator::Setup(const std::string& baseName) {
  _index = 0;
  _targetDegree = 0;
  _degree = 0;
  for (size_t i = 0; i < _clanNameFields.size(); ++i) {
    const Ref<InputField>& field = _clanNameFields[i];
    // Set silently, so the change handlers do not run while the fields are being filled. The count
    // is brought up to date once at the end.
    field->SetTextSilently(i == 0 ? baseName : std::string());
    // Cleared first, because Setup runs again each time the page is shown and the handlers would
    // otherwise pile up.
    field->OnValueChanged.Clear();
    field->OnValueChanged.Add({this, [this](std::string value) { UpdateTextCharCount(value); }});
  }
  Rebind(_refreshNameButton, {this, [this] { RefreshName(); }});
  UpdateTextCharCount(CurrentName());
  EventManager::Subscribe(this, &Item_Clans_Name_Generator::OnAppPause);
}

void Item_Clans_Name_Generator::OnDestroy() { EventManager::Unsubscribe(this, &Item_Clans_Name_Generator::OnAppPause); }

// Drops the focus of the fields when the app goes to the background. Coming back does nothing, so
// the player has to tap the field again.
void Item_Clans_Name_Generator::OnAppPause(const State_AppPause& e) {
  if (!e.Pause) return;
  for (const Ref<InputField>& field : _clanNameFields) field->Unfocus();
}

// Turns the drum by one face and puts a generated name on it. The name on the face before stays in
// its field until the drum comes round to it again.
void Item_Clans_Name_Generator::RefreshName() {
  const float now = FrameTime::RealTime();
  // A negative time means that no tap has been taken yet. A tap inside the delay is dropped
  // without moving the time, so steady tapping is slowed but not locked out.
  if (_lastTapTime >= 0 && now - _lastTapTime < TapDelay) return;
  if (_clanNameFields.empty() || !Clans()) return;
  // The target keeps growing and is not wrapped at a full turn, so the drum turns the same way
  // each time. It stays in step with the index: with four fields the fifth tap gives -450 degrees,
  // which FrontFace reads as 5 quarter turns and so as face 1, and the index is 1 as well.
  _targetDegree -= 90;
  _lastTapTime = now;
  _index = (_index + 1) % static_cast<int>(_clanNameFields.size());
  // A silent change does not reach the handler, which is why the count is updated by hand right
  // after it.
  CurrentInputField()->SetTextSilently(Clans()->GenerateClanName());
  UpdateTextCharCount(CurrentName());
}

// Finds the face nearest the front from the current angle, not from the target, so the faces
// change over halfway through a turn: at -44 degrees it is still face 0, at -46 it is face 1.
int Item_Clans_Name_Generator::FrontFace() const {
  const int count = static_cast<int>(_clanNameFields.size());
  if (count == 0) return 0;
  const int turns = static_cast<int>(std::lround(-_degree / 90));
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again: -1 turn with four faces gives 3.
  return ((turns % count) + count) % count;
}

// The number comes from the value passed in, while the colour judges the text of the current
// field. The two agree as long as callers pass the current field's text.
void Item_Clans_Name_Generator::UpdateTextCharCount(const std::string& value) {
  if (!_chatCountText || !Clans()) return;
  _chatCountText->SetColor(IsValidNameLenght() ? Color::White() : _invalidColor);
  _chatCountText->SetText(
      Format("{0}/{1}", static_cast<int>(Strings::CountCodePoints(value)), Clans()->MaxClanNameSize()));
}

// The drum turns about its x axis on a flat screen: the face nearest the front shows, as high as it stands upright,
// flat at the half turn where the next face takes over; the others wait hidden.
void Item_Clans_Name_Generator::OnUpdate() {
  SetShown(_editIcon, CurrentName().empty());
  // Covers a share of the remaining way each frame, fast at first and slower near the end. The
  // share is capped at 1 so that a long frame lands on the target and does not swing past it. With
  // a speed of 10 and a frame of 0.02 seconds it is a fifth. Unscaled time keeps the drum turning
  // when game time is slowed or stopped.
  _degree += (_targetDegree - _degree) * std::min(1.f, FrameTime::UnscaledDelta() * _rotationSpeed);
  // Steps that shrink with the distance would creep toward the target without a clear end, so the
  // last hundredth of a degree is skipped.
  if (std::abs(_targetDegree - _degree) < 0.01f) _degree = _targetDegree;
  const int front = FrontFace();
  for (size_t i = 0; i < _clanNameFields.size(); ++i) {
    _clanNameFields[i]->GetObject().SetActive(static_cast<int>(i) == front);
  }
  if (_root) {
    // The angle left to the nearest upright face, between -45 and 45 degrees. Doubling it in the
    // cosine below makes the face vanish exactly at 45, where FrontFace hands over. At -30 the
    // offset is -30 and the height cos 60 = 0.5; at -60 the next face is nearest, the offset is 30
    // and the height is 0.5 again.
    const float offset = _degree + 90.f * static_cast<float>(std::lround(-_degree / 90));
    const Vector3 scale = _root->LocalScale();
    _root->SetLocalScale({scale.x, std::abs(std::cos(offset * 2 * std::numbers::pi_v<float> / 180)), scale.z});
  }
}

// The icon picker

void Item_Clans_Icons::Describe(Fields& f) {
  f("Name", _name);
  f("Icon", _icon).Required();
  f("Button", _button).Required();
}

// The choice keeps a plain pointer to the panel, so it must not outlive it. The panel creates its
// choices under its own root.
void Item_Clans_Icons::Init(const std::string& name, const Sprite& sprite, Panel_Clans_Icons& panel) {
  _name = name;
  _icon->SetSprite(sprite);
  _panel = &panel;
  Rebind(_button, {this, [this] { OnSelectClick(); }});
}

void Item_Clans_Icons::OnSelectClick() {
  if (!_panel) return;
  _panel->Select(_name);
  _panel->Hide();
}

void Panel_Clans_Icons::Describe(Fields& f) {
  f("IconTemplate", _iconTemplate).Required();
  f("Root", _root).Required();
  f("CanvasGroup", _canvasGroup);
  f("CloseButtons", _closeButtons);
  f("Icon", _icon);
}

void Panel_Clans_Icons::LoadContainer() { _container = Container_Clans_Icons::Load(Container_Clans_Icons::IconsName); }

// Fills the panel once. While the icon set cannot be loaded or is empty it returns before _init is
// raised, so the next call tries again. After a success later calls do nothing, and the selection
// made earlier stays.
void Panel_Clans_Icons::Setup() {
  if (_init) return;
  LoadContainer();
  if (!_container) return;
  if (_container->Icons.empty()) {
    Log::TraceError(ClansLogTag, "Container.Icons.Count <= 0");
    return;
  }
  for (const Ref<Button>& close : _closeButtons) Rebind(close, {this, [this] { Hide(); }});
  const Clan clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  // A player who already has a clan starts from that clan's icon.
  if (const auto* summary = Summary(clan); summary && summary->iconId) SetSelectedItemId(*summary->iconId);
  // The template stays hidden, and each copy is switched on only after Init has given it its
  // picture and handler.
  _iconTemplate->SetActive(false);
  for (const auto& icon : _container->Icons) {
    const Ref<SceneObject> choice = Instantiate(_iconTemplate, _root);
    choice->GetComponent<Item_Clans_Icons>()->Init(icon.Id, icon.Sprite, *this);
    choice->SetActive(true);
  }
  // Shows the first icon without storing its id. SelectedItemId gives the first id for an empty
  // selection too, so the picture and the saved value agree.
  if (_selectedItemId.empty() && _icon) {
    if (const auto* first = _container->TryGetStickerOrFirst("")) _icon->SetSprite(first->Sprite);
  }
  _init = true;
}

// An empty result is possible only when nothing was chosen and the set is missing or has no icons.
std::string Panel_Clans_Icons::SelectedItemId() const {
  if (!_selectedItemId.empty() || !_container || _container->Icons.empty()) return _selectedItemId;
  return _container->Icons.front().Id;
}

// An id the set does not know is kept although the picture stays as it was, so saving a clan sends
// its icon id back unchanged. An empty id is ignored, which means a selection cannot be cleared
// this way.
void Panel_Clans_Icons::SetSelectedItemId(const std::string& id) {
  if (id.empty()) return;
  if (!_container) LoadContainer();
  if (const auto* icon = _container ? _container->TryGetSticker(id) : nullptr; icon && _icon) {
    _icon->SetSprite(icon->Sprite);
  }
  _selectedItemId = id;
}

void Panel_Clans_Icons::Select(const std::string& id) { SetSelectedItemId(id); }

void Panel_Clans_Icons::Show() {
  GetObject().SetActive(true);
  if (_canvasGroup) Tween::Fade(_canvasGroup.Get(), 1, 0.25f).From(0);
}

// The object has to stay active while it fades and is switched off when the fade ends. Without a
// canvas group there is nothing to fade and it goes at once.
void Panel_Clans_Icons::Hide() {
  GetObject().SetActive(true);
  if (!_canvasGroup) return GetObject().SetActive(false);
  Tween::Fade(_canvasGroup.Get(), 0, 0.25f).From(1).OnComplete(this, [this] { GetObject().SetActive(false); });
}

// The language

void Panel_Clans_Language::Describe(Fields& f) { f("LanguagesDropdown", _languagesDropdown).Required(); }

// "French" becomes "MapUI.Window_Languages.French.Name". The text put in must be the language's
// name as the keys spell it, which is why callers replace "ChineseSimplified" with "Chinese".
std::string Panel_Clans_Language::GetLocaleId(const std::string& language) {
  return "MapUI.Window_Languages." + language + ".Name";
}

// The dropdown holds translated captions, so their order depends on the player's language and an
// index means nothing outside this panel. The map from caption to language name is what turns a
// choice back into a value to store, and it is rebuilt together with the options.
void Panel_Clans_Language::Setup() {
  _languagesDropdown->ClearOptions();
  _languageNameLocAndSysLanguage.clear();
  std::vector<std::string> captions;
  for (const SystemLanguage language : Locale::Utils::SupportedLanguages) {
    // Chinese is offered once: the plain value is skipped, and the simplified one appears under
    // the caption for "Chinese" but is stored as "ChineseSimplified".
    if (language == SystemLanguage::Chinese) continue;
    const std::string name = language == SystemLanguage::ChineseSimplified ? "Chinese" : ToText(language);
    const std::string caption = Trans(GetLocaleId(name));
    _languageNameLocAndSysLanguage[caption] = ToText(language);
    captions.push_back(caption);
  }
  // Sorts by the bytes of the captions, which for UTF-8 is the order of the code points and not an
  // alphabet's own order.
  std::ranges::sort(captions);
  _languagesDropdown->AddOptions(captions);
  const Clan clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  const auto* summary = Summary(clan);
  const std::string selected =
      summary && summary->language
          ? GetLocaleId(*summary->language)
          : GetLocaleId(Controller_Locale::Instance()->CurrentLocale() == SystemLanguage::ChineseSimplified
                            ? "Chinese"
                            : Controller_Locale::Instance()->CurrentLocaleString());
  _languagesDropdown->SetValueWithoutNotify(GetValueByLang(selected));
}

// Compares translated captions, so the options must have been filled in the same language as the
// key is translated to now. Gives -1 when the language is not on offer.
int Panel_Clans_Language::GetValueByLang(const std::string& key) const {
  const std::string caption = Trans(key);
  const auto& options = _languagesDropdown->Options();
  const auto found = std::ranges::find(options, caption);
  return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

// Looks the shown caption up in the map and gives the stored name, such as "ChineseSimplified". A
// caption the map does not hold gives an empty string, and creating or saving a clan passes that
// on as the language.
std::string Panel_Clans_Language::LanguagesDropdownStringValue() const {
  const auto found = _languageNameLocAndSysLanguage.find(_languagesDropdown->CaptionText());
  return found == _languageNameLocAndSysLanguage.end() ? std::string() : found->second;
}

// The first city

void Panel_Clans_Cities_Drop_Down::Describe(Fields& f) { f("CitiesDropDown", _citiesDropDown); }

// Offers the cities from the first up to the one of the player's highest unlocked level, so a clan
// cannot be given a first city its owner has not reached. The minimum is reset to empty first and
// stays so until a choice is made or a clan's own city is applied.
void Panel_Clans_Cities_Drop_Down::Setup() {
  _minLevel = LevelId::Empty();
  if (!_citiesDropDown) {
    Log::TraceError(ClansLogTag, "CitiesDropDown is empty");
    return;
  }
  _citiesDropDown->ClearOptions();
  _cityNames.clear();
  const Controller_City& cities = *Controller_City::Instance();
  const int last = cities.GetCityIndex(Controller_Progress::Instance()->UnlockedMaxLevelId().RegionId().CityName());
  std::vector<std::string> captions;
  for (int i = 0; i <= last; ++i) {
    const CityInfo* city = cities.GetCityByIndex(i);
    // A missing city is left out of both lists at once. The index in the dropdown must match the
    // index in _cityNames, since OnChanged looks the name up by it.
    if (!city) continue;
    _cityNames.push_back(city->Name);
    captions.push_back(AppUtils::TermFormat(city->Name + Utils_Locale::CityNameTermEnd));
  }
  _citiesDropDown->AddOptions(captions);
  _citiesDropDown->OnValueChanged.Clear();
  // With one city there is nothing to choose: the dropdown shows it but cannot be opened, and the
  // minimum stays empty.
  if (captions.size() < 2) {
    _citiesDropDown->SetValueWithoutNotify(captions.empty() ? -1 : 0);
    _citiesDropDown->SetInteractable(false);
    return;
  }
  _citiesDropDown->SetInteractable(true);
  _citiesDropDown->OnValueChanged.Add({this, [this](int value) { OnChanged(value); }});
  // Set without notifying, so for a player without a clan the first city is shown while the
  // minimum stays empty until the dropdown is changed.
  _citiesDropDown->SetValueWithoutNotify(0);
  const Clan clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  if (const auto* summary = Summary(clan)) {
    const std::string city = LevelId::FromGlobalIndex(summary->minLevel).RegionId().CityName();
    const auto found = std::ranges::find(_cityNames, city);
    // A city that is not on the list is shown as the last one offered: with three cities that is
    // index 2.
    const int index = found == _cityNames.end() ? static_cast<int>(_cityNames.size()) - 1
                                                : static_cast<int>(found - _cityNames.begin());
    _citiesDropDown->SetValueWithoutNotify(index);
    // Called by hand because the value above was set without notifying; otherwise the minimum
    // would stay empty while the dropdown showed the clan's city.
    OnChanged(index);
  }
}

// An index outside the list, such as the -1 of an empty dropdown, leaves the minimum as it was.
void Panel_Clans_Cities_Drop_Down::OnChanged(int value) {
  if (value < 0 || value >= static_cast<int>(_cityNames.size())) return;
  _minLevel = LevelId(_cityNames[value], 0, 0);
}

// Open or private

void Item_Clans_Private_Open::Describe(Fields& f) {
  f("LeftButton", _leftButton).Required();
  f("RightButton", _rightButton).Required();
  f("Header", _header).Required();
  f("OpenIcon", _openIcon);
  f("ClosedIcon", _closedIcon);
  f("OpenedKey", _openedKey);
  f("ClosedKey", _closedKey);
  f("Slide", _slide);
  f("OnValueChanged", OnValueChanged);
}

// A player without a clan starts with an open one, since false here means not private.
void Item_Clans_Private_Open::Setup() {
  const Clan clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  Setup(clan ? !clan->IsOpenGroup : false);
}

// Does not fire OnValueChanged. A window that keeps its own copy of the flag has to set it beside
// this call, as the create and edit pages both do.
void Item_Clans_Private_Open::Setup(bool isPrivate) {
  _private = isPrivate;
  UpdateDescription();
  Rebind(_leftButton, {this, [this] { Switch(true); }});
  Rebind(_rightButton, {this, [this] { Switch(false); }});
}

// Both arrows flip it: there are two values, and the arrow only says which way the caption slides in.
void Item_Clans_Private_Open::Switch(bool left) {
  _private = !_private;
  UpdateDescription();
  Transform& caption = _header->GetTransform();
  // The running slide is ended before the position is read. Read in the middle of a slide, the
  // resting place would shift a little with every quick tap.
  Tween::KillOn(&caption, true);
  const Vector3 at = caption.LocalPosition();
  // The caption starts beside its place and slides home. With the place at 0 and a slide of 100,
  // the left arrow starts it at 100 and the right one at -100.
  Tween::LocalMoveX(&caption, at.x, 0.25f).From(at.x + (left ? _slide : -_slide)).SetEase(Ease::OutBack);
  OnValueChanged(_private);
}

void Item_Clans_Private_Open::UpdateDescription() {
  _header->SetText(Trans(_private ? _closedKey : _openedKey));
  SetShown(_openIcon, !_private);
  SetShown(_closedIcon, _private);
}

void Item_Clans_Private_Open::OnDestroy() {
  if (_leftButton) _leftButton->OnClick.Clear();
  if (_rightButton) _rightButton->OnClick.Clear();
}

// Creating a clan

void Window_Clans_Create::Describe(Fields& f) {
  f("NameGenerator", _nameGenerator).Required();
  f("CreateButton", _createButton).Required();
  f("EditIconButton", _editIconButton);
  f("PrivateOpen", _privateOpen).Required();
  f("Cities", _cities).Required();
  f("Language", _language).Required();
  f("Icons", _icons).Required();
  f("WrongName", _wrongName).Required();
}

// Runs on each opening, so the handler is cleared before it is added and the name starts empty
// again. The icon panel fills itself once and keeps its earlier choice.
void Window_Clans_Create::Show() {
  Controller().Show();
  Rebind(_createButton, {this, [this] { OnCreateButton(); }});
  _nameGenerator->Setup("");
  _privateOpen->Setup();
  // Setup fires no event, so the starting value is read here; the handler below covers just the
  // later changes.
  _isOpen = !_privateOpen->IsPrivate();
  _privateOpen->OnValueChanged.Clear();
  _privateOpen->OnValueChanged.Add({this, [this](bool isPrivate) { _isOpen = !isPrivate; }});
  _cities->Setup();
  _language->Setup();
  _icons->Setup();
  Rebind(_editIconButton, {this, [this] { _icons->Show(); }});
  _wrongName->SetActive(false);
  // Closing the page leads back to the start page, except after a creation has begun, when the
  // chat or the failure notice comes next.
  Controller().SetHidingCallBack({this, [this](Controller_Window&) {
                                    if (!_isClanCreatProcess) MapStarter::OpenWindow_Clans_Start();
                                  }});
}

// Tests emptiness and length each frame but not the characters. A name with a wrong sign can still
// be tapped, and the tap is what brings up the hint. Spaces alone enable the button as well, and
// OnCreateButton then does nothing.
void Window_Clans_Create::OnUpdate() {
  _createButton->SetInteractable(!_nameGenerator->CurrentName().empty() && _nameGenerator->IsValidNameLenght());
}

// The checks run from the cheapest reply to the dearest: a blank name is ignored, wrong characters
// show the hint, too long a name is ignored, and what is left is put to the player as a question.
void Window_Clans_Create::OnCreateButton() {
  const std::string& name = _nameGenerator->CurrentName();
  if (Strings::Trim(name).empty()) return;
  if (!Item_Clans_Name_Generator::IsValidSymbols(name)) return _wrongName->SetActive(true);
  if (!_nameGenerator->IsValidNameLenght()) return;
  _wrongName->SetActive(false);
  Window_Clans_Notice::Open({this, [this] { OnCreateClan(); }}, Trans(NoticeYourSureHeaderLocKey),
                            Trans(NoticeYourSureDescriptionLocKey), true);
}

void Window_Clans_Create::OnCreateClan() {
  _createButton->SetInteractable(false);
  // Raised before any request is sent, so that hiding the page from here on does not open the
  // start page.
  _isClanCreatProcess = true;
  const Clan current = Clans()->GetCurrentPlayerClan();
  // The clan to leave is read now and not when the page opened, since it may have changed in
  // between. A failure to leave ends the attempt before any new clan is made.
  if (!current) return CreateNewClan();
  // Still in the old clan, a new one would make the player a member of two.
  Clans()->LeaveClan(current->GroupId).Then(this, [this] { CreateNewClan(); }).Catch(this, [this](const Failure&) {
    ShowCreationFailed();
  });
}

// Gathers the values from the panels at this moment, after the player has confirmed and any old
// clan is left. On success the page hides first, then the event goes out, and the chat opens last.
void Window_Clans_Create::CreateNewClan() {
  const std::string name = _nameGenerator->CurrentName();
  Clans()
      ->CreateClan(name, _isOpen, _cities->MinLevel(), _language->LanguagesDropdownStringValue(),
                   _icons->SelectedItemId())
      .Then(this,
            [this] {
              Controller().Hide();
              EventManager::Fire(Clans_Create{});
              MapStarter::OpenWindow_Clans_Chat(false);
            })
      .Catch(this, [this](const Failure&) { ShowCreationFailed(); });
}

// The notice has to wait for another one to close, so it runs as a task that nobody awaits, and
// the page hides without waiting for it.
void Window_Clans_Create::ShowCreationFailed() {
  Controller().Hide();
  TellToTryAgain().Forget();
}

Task<> Window_Clans_Create::TellToTryAgain() {
  // The question that began the creation may still be closing, and one notice does not open over another. This
  // window is gone by then, so the wait is nobody's.
  co_await Wait::Until([] { return !Canvas_Window::HasActiveWindow(WindowClass::Of<Window_Clans_Notice>()); });
  // With no action to run, the notice shows Ok alone.
  Window_Clans_Notice::Open({}, Trans(NoticeTryAgainHeaderLocKey), Trans(NoticeTryAgainDescriptionLocKey), false);
}

// The join list

void ClansItem::Describe(Fields& f) {
  f("Name", _name).Required();
  f("Count", _count).Required();
  f("Button", _button).Required();
  f("PrivateLock", _privateLock);
  f("Item_Clans_Icon", _icon);
}

// Rows come from a pool and have shown other clans before, so each visible part is set again, the
// lock included. A null clan leaves the row untouched.
void ClansItem::Setup(const Clan& clan) {
  if (!clan) return;
  Rebind(_button, {this, [this] { OnButtonClick(); }});
  _groupData = clan;
  GetObject().SetActive(true);
  SetShown(_privateLock, !clan->IsOpenGroup);
  _name->SetText(clan->Name);
  _count->SetText(Format("{0}/{1}", clan->MemberCount, Clans()->GetMaxMembersCount()));
  // Without an icon id the empty string asks for the first icon of the set, so that a reused row
  // does not keep the icon of its last clan.
  if (_icon) _icon->Setup(Summary(clan) && Summary(clan)->iconId ? *Summary(clan)->iconId : std::string());
}

void ClansItem::OnButtonClick() {
  // The debug fill's clans exist nowhere to be read.
  if (!_groupData || _groupData->GroupId.empty()) return;
  Click();
  // A local copy of the pointer: the pooled row may be given another clan while this one is being
  // read.
  const Clan shown = _groupData;
  // The info window receives the clan as just read and not the one from the list, so its members
  // and pending requests are those of the moment.
  Quietly(Clans()->ReadClanInfo(shown->GroupId).Then(this, [](const Clan& clan) {
    MapStarter::OpenWindow_Clans_Info(clan, WindowType::None);
  }));
}

void Loading_Clans_Join_Window_Under_List::Describe(Fields& f) {
  f("LoadingCircle", _circle).Required();
  f("LoadingRotation", _rotation);
  f("ScrollRect", _scroll).Required();
  f("BlockObject", _blockObject);
  f("MaxDiff", MaxDiff);
  f("IsBottom", IsBottom);
}

// With hide set the circle takes no part in dragging at all. A request still under way is not
// touched here.
void Loading_Clans_Join_Window_Under_List::Setup(bool hide) {
  _hide = hide;
  SetShown(_blockObject, false);
  SetShown(_circle, false);
  if (_rotation) _rotation->SetLocalAngle(0);
}

void Loading_Clans_Join_Window_Under_List::OnBeginDrag() {
  if (!_hide && !_requestNewPage) SetShown(_circle, true);
}

// The circle below the list asks for a page when the player lets go far enough past the end. One
// at the top, or one let go too early, just hides. Once a page is asked for, _requestNewPage turns
// further pulls away, so one pull makes one request.
void Loading_Clans_Join_Window_Under_List::OnEndDrag(const Action<>& action) {
  if (!IsBottom) return SetShown(_circle, false);
  if (_hide || _requestNewPage) return;
  if (!IsPositionReachedForBottom()) return SetShown(_circle, false);
  _requestNewPage = true;
  // Stops the leftover movement of the drag, so the list does not drift while the new page is on
  // its way.
  _scroll->SetVelocity({});
  SetShown(_circle, true);
  SetShown(_blockObject, true);
  if (action) action();
}

// The scroll position runs from 0 at the bottom to 1 at the top, and goes past these when the list
// is pulled over its end. The overshoot is a share of the travel, so it is turned into a length:
// -0.05 with a travel of 800 gives 40. A travel of at least 1 keeps a list too short to scroll
// from giving zero for every pull.
float Loading_Clans_Join_Window_Under_List::PullDistance() const {
  const float position = _scroll->VerticalPosition();
  const float past = IsBottom ? -position : position - 1;
  return past > 0 ? past * std::max(_scroll->Travel(Axis::Vertical), 1.f) : 0.f;
}

// While a page is awaited the icon turns at a steady speed. Otherwise it follows the finger, one
// degree for each unit of pull, so a pull of 40 shows it at -40 degrees.
void Loading_Clans_Join_Window_Under_List::OnUpdate() {
  if (_hide) return;
  if (_requestNewPage) {
    if (_rotation) _rotation->SetLocalAngle(_rotation->LocalAngle() - SpinDegreesPerSecond * FrameTime::Delta());
    return;
  }
  _diff = PullDistance();
  if (_rotation) _rotation->SetLocalAngle(-_diff);
}

void ClansPanel::Describe(Fields& f) {
  f("ClanItemTemplate", _clanItemTemplate).Required();
  f("ClanItemsRoot", _clanItemsRoot).Required();
  f("HideClanItemsRoot", _hideClanItemsRoot).Required();
  f("Scroll", _scroll).Required();
  f("BottomLoading", _bottomLoading);
  f("TopLoading", _topLoading);
  f("EmptyText", _emptyText);
  f("BottomScrollValueAfterRequest", _bottomScrollValueAfterRequest);
  f("TopScrollValueAfterRequest", _topScrollValueAfterRequest);
}

void ClansPanel::OnStart() {
  _debug = Configs::Current().EnableDebugGUI;
  _clanItemTemplate->SetActive(false);
  _scroll->DragBegan.Add({this, [this] { OnBeginDrag(); }});
  _scroll->DragEnded.Add({this, [this] { OnEndDrag(); }});
}

// Here the list is split in the middle, so this also answers which end a new page belongs to and
// which end a drag was meant for.
bool ClansPanel::IsCloseToBottom() const { return _scroll->VerticalPosition() < 0.5f; }

// Shows one page of clans, either in place of the old rows or added to them. Rows move between the
// pool and the list and are not destroyed. An empty page leaves the remembered page number alone,
// so the next pull asks for that same page again.
void ClansPanel::Setup(const std::vector<Clan>& clans, Window_Clans_Join* window, int page, bool hideOldResults,
                       bool isSearchRequest) {
  _isSearchRequest = isSearchRequest;
  // The first list of the window is not paged; search results are.
  for (const auto& loading : {_bottomLoading, _topLoading}) {
    if (loading) loading->Setup(!isSearchRequest && !_debug);
  }
  // Done before the pool is topped up, so the rows just freed are used again for the new page.
  if (hideOldResults) HideOldResults();
  if (!clans.empty()) {
    _clansJoinWindow = window;
    _lastRequestedPage = page;
    // Grows the pool until it covers the whole page, which is what makes taking its front row safe
    // for each clan in the loop below.
    while (_poolItems.size() < clans.size()) {
      const Ref<SceneObject> row = Instantiate(_clanItemTemplate, _hideClanItemsRoot);
      _poolItems.push_back(row->GetComponent<ClansItem>());
    }
    // Decided once before any row is added, because the added rows change the height of the list
    // and with it the scroll position. An empty list has no top to put rows before, so its rows
    // are simply appended.
    const bool nearTop = !IsCloseToBottom() && !_clanItems.empty();
    int front = 0;
    for (size_t i = 0; i < clans.size(); ++i) {
      // Held by value: the next line erases the pool's own entry, and a reference to it would then
      // point at the row behind it.
      const Ref<ClansItem> row = _poolItems.front();
      _poolItems.erase(_poolItems.begin());
      row->GetTransform().SetParent(_clanItemsRoot, false);
      row->Setup(clans[i]);
      // A page loaded near the top goes before the rows shown, in its own order.
      if (nearTop) row->GetTransform().SetSiblingIndex(front++);
      // Rows are appended here even when they were placed at the top on screen. The list is
      // therefore in the order of loading, and trimming takes the rows loaded first.
      _clanItems.push_back(row);
    }
    if (static_cast<int>(_clanItems.size()) >= TrimAt) {
      // Taken before the trim, since removing rows shortens the list and moves the position. The
      // position is then set by hand to a value for that end, so the player stays near the new
      // page.
      const bool bottom = IsCloseToBottom();
      HideOldPageItemsToPool();
      _scroll->SetVerticalPosition(bottom ? _bottomScrollValueAfterRequest : _topScrollValueAfterRequest);
    }
  }
  SetShown(_emptyText, _clanItems.empty());
  for (const auto& loading : {_bottomLoading, _topLoading}) {
    // Reached for an empty page too, so an answer without clans also completes the two circles.
    if (loading) loading->CompleteSetup();
  }
}

// Rows are switched off and moved under the hidden root before they go back to the pool, ready for
// the next page.
void ClansPanel::HideOldResults() {
  for (const Ref<ClansItem>& row : _clanItems) {
    row->GetObject().SetActive(false);
    row->GetTransform().SetParent(_hideClanItemsRoot, false);
    _poolItems.push_back(row);
  }
  _clanItems.clear();
}

// Takes at most TrimCount rows and leaves at least that many. If TrimCount were 20, then 50 rows
// would lose min(30, 20) = 20 and keep 30, and 30 rows would lose 10 and keep 20. With fewer rows
// than TrimCount the count is negative, so the loop does not run and the erase is skipped.
void ClansPanel::HideOldPageItemsToPool() {
  const int count = std::min(static_cast<int>(_clanItems.size()) - TrimCount, TrimCount);
  for (int i = 0; i < count; ++i) {
    const Ref<ClansItem>& row = _clanItems[i];
    row->GetObject().SetActive(false);
    row->GetTransform().SetParent(_hideClanItemsRoot, false);
    _poolItems.push_back(row);
  }
  if (count > 0) _clanItems.erase(_clanItems.begin(), _clanItems.begin() + count);
}

// Only search results page; the first list is the one page the clans' own criteria give.
void ClansPanel::OnBeginDrag() {
  for (const auto& loading : {_bottomLoading, _topLoading}) {
    if (loading) loading->OnBeginDrag();
  }
}

void ClansPanel::OnEndDrag() {
  // The circle above the list never asks.
  if (_topLoading) _topLoading->OnEndDrag({});
  // A drag let go in the upper half of the list was not meant for the next page.
  if (!_bottomLoading || !IsCloseToBottom()) return;
  _bottomLoading->OnEndDrag(
      {this, [this] {
         if (_debug) {
           // A second's wait stands in for the request, so the circle can be watched turning
           // without the backend.
           TweenSequence(this).AppendInterval(1).AppendCallback({this, [this] { DebugRequest(); }});
           return;
         }
         if (!_clansJoinWindow) return;
         // The last page that brought clans plus one; fixed now and captured, so the answer is
         // stored under the page that was asked for.
         const int page = _lastRequestedPage + 1;
         // The reference keeps the window's object alive until the answer comes, because the page
         // is read back through it.
         const Ref<Window_Clans_Join> window = _clansJoinWindow;
         // A failed page keeps the circle turning, as the list cannot tell more.
         Quietly(window->RequestClansSearchInfo(page).Then(
             this, [this, window, page] { Setup(window->GetClansSearchInfo(page), window.Get(), page, false, true); }));
       }});
}

// Passes no window, since with _debug set a pull comes back here before the window is looked at.
void ClansPanel::DebugRequest() { Setup(CreateRandomClanList(), nullptr, 1, false, false); }

// The counter is a member and runs on from batch to batch, so names do not repeat within a panel.
// The group id is left empty, and ClansItem::OnButtonClick takes that as a sign not to open the
// row.
std::vector<Clan> ClansPanel::CreateRandomClanList() {
  std::vector<Clan> clans;
  for (int i = 0; i < DebugClanCount; ++i) {
    auto clan = std::make_shared<Data_Cooking_Group>();
    clan->Name = DebugClanNamePrefix + std::to_string(++_debugClanCounter);
    clan->MemberCount = Random::Range(1, 30);
    clan->IsOpenGroup = true;
    clans.push_back(std::move(clan));
  }
  return clans;
}

void Window_Clans_Join::Describe(Fields& f) {
  f("SearchField", _searchField).Required();
  f("BackButton", _backButton);
  f("SearchButton", _searchButton).Required();
  f("ClansPanel", _clansPanel).Required();
}

void Window_Clans_Join::OnEnable() { EventManager::Subscribe(this, &Window_Clans_Join::OnWindowHide); }
void Window_Clans_Join::OnDisable() { EventManager::Unsubscribe(this, &Window_Clans_Join::OnWindowHide); }

// The previous window is stored before anything is shown, because OnWindowHide needs it however
// early the page is closed.
void Window_Clans_Join::Show(WindowType previous) {
  _prevWindow = previous;
  Controller().Show();
  Init();
}

void Window_Clans_Join::Init() {
  Rebind(_backButton, {this, [this] {
                         Click();
                         // Cleared before hiding: OnWindowHide would otherwise open the start page
                         // as well, and it would be opened twice.
                         _prevWindow = WindowType::None;
                         Controller().Hide();
                         MapStarter::OpenWindow_Clans_Start();
                       }});
  Rebind(_searchButton, {this, [this] { OnSearch(); }});
  _searchField->OnSubmit.Clear();
  // Submitting the text field does the same as the button, the click sound included.
  _searchField->OnSubmit.Add({this, [this](std::string) { OnSearch(); }});
  Quietly(Clans()
              ->RequestAvailableClans("", Clans()->CountryCode().value_or(""), true, 1, PageSize, false)
              .Then(this, [this] { ShowFirstList(); }));
}

// The arguments must stay the same as in the request Init sends, because the cached list is looked
// up with them. Clearing the search comes back here and shows that list without a new request.
void Window_Clans_Join::ShowFirstList() {
  _clansPanel->Setup(
      Clans()->GetCachedAvailableClans("", Clans()->CountryCode().value_or(""), true, 1, PageSize, false), this, 1,
      true, false);
}

// The search text is stored trimmed, and the later pages are requested and read with that stored
// text and not with what stands in the field. Typing without searching therefore does not change
// what the next page brings.
void Window_Clans_Join::OnSearch() {
  Click();
  _lastRequestedSearchName = Strings::Trim(_searchField->GetText());
  if (_lastRequestedSearchName.empty()) return ShowFirstList();
  const std::string searched = _lastRequestedSearchName;
  Quietly(RequestClansSearchInfo(1).Then(this, [this, searched] {
    // An answer is shown only if it belongs to the latest search. When "pie" is answered after the
    // player has already searched for "cake", or has cleared the field, it is dropped.
    if (searched == _lastRequestedSearchName) OnClansFounded(1, true);
  }));
}

// Paired with GetClansSearchInfo: the request fills the cache and the other reads it, so the two
// must pass the same arguments.
Promise<> Window_Clans_Join::RequestClansSearchInfo(int page) {
  return Clans()->RequestAvailableClans(_lastRequestedSearchName, "", std::nullopt, page, PageSize, true);
}

std::vector<Clan> Window_Clans_Join::GetClansSearchInfo(int page) const {
  return Clans()->GetCachedAvailableClans(_lastRequestedSearchName, "", std::nullopt, page, PageSize, true);
}

// Replaces the rows shown before, unlike a page pulled in from below, which ClansPanel adds to
// them.
void Window_Clans_Join::OnClansFounded(int page, bool isSearch) {
  _clansPanel->Setup(GetClansSearchInfo(page), this, page, true, isSearch);
}

void Window_Clans_Join::OnWindowHide(const Window_Hide& e) {
  // The event arrives for other windows as well, and those must not send the player back.
  if (!IsOwn(e.Window)) return;
  if (_prevWindow == WindowType::Window_Clans_Start) MapStarter::OpenWindow_Clans_Start();
  if (_prevWindow == WindowType::Window_Clans_Rating)
    MapStarter::OpenWindow_Clans_Rating(WindowType::Window_Clans_Join);
}

// Players in a clan's lists

void Item_Clans_Player::Describe(Fields& f) {
  f("Avatar", _avatar);
  f("NameText", _nameText).Required();
}

// An empty id is nobody's, even when the local player's own id is still empty.
bool Item_Clans_Player::IsOwn() const {
  return !_brainCloudId.empty() && _brainCloudId == Controller_Clans::PlayerId();
}

// A row can be set up many times but must listen once, so the flag is raised and tested in one
// step.
void Item_Clans_Player::Subscribe() {
  if (std::exchange(_subscribed, true)) return;
  EventManager::Subscribe(this, &Item_Clans_Player::OnUserSharedStateLoaded);
}

// Listening starts and the id is stored before the state is asked for, so an answer that comes at
// once is both heard and recognised as this row's.
void Item_Clans_Player::Setup(const std::string& id, bool playAnim, bool refreshPlayerState) {
  Subscribe();
  _brainCloudId = id;
  TryGetSharedStateAndSetup(refreshPlayerState);
  if (playAnim) PlayAnim();
}

// The plain row has no use for the action or the clan; they are there for the rows that override
// this.
void Item_Clans_Player::Setup(const std::pair<const std::string, Dto::Member>& entry, bool playAnim,
                              Action<std::string> /*action*/, const Clan& /*clan*/) {
  Setup(entry.first, playAnim, false);
}

void Item_Clans_Player::Setup(const std::pair<const std::string, Dto::PendingMember>& entry, bool playAnim) {
  Setup(entry.first, playAnim, false);
}

// Shows what is known now and asks for the rest. Without a state the row stands with an empty
// avatar and the fallback name until OnUserSharedStateLoaded fills it in. The player's own avatar
// comes from the local data and does not wait.
void Item_Clans_Player::TryGetSharedStateAndSetup(bool refreshPlayerState) {
  const Ref<Controller_Shared_State>& shared = Controller_Shared_State::Instance();
  const auto state =
      shared && !_brainCloudId.empty() ? shared->TryGetSharedStateForBrainCloudId(_brainCloudId) : nullptr;
  // With refreshPlayerState set the state is asked for even when one is known; the known one shows
  // in the meantime.
  if (shared && !_brainCloudId.empty() && (!state || refreshPlayerState)) shared->RequireExternalState(_brainCloudId);
  if (_avatar) {
    if (IsOwn()) {
      _avatar->SetupSelf();
    } else {
      _avatar->Setup(state ? state->Avatar : AvatarId::Empty());
    }
  }
  _nameText->SetText(ClanViews::PlayerName(_brainCloudId, FallbackName));
  // Runs during Setup, and with null when the state is not known yet, so handlers must accept
  // null.
  OnData_Player_Shared_StateSetup(state);
}

// The player's own avatar is left alone, as SetupSelf has already set it from local data. A null
// state changes nothing.
void Item_Clans_Player::UpdateView(const std::shared_ptr<Data_Player_Shared_State>& state) {
  if (_avatar && !IsOwn() && state) _avatar->Setup(state->Avatar);
  if (state) _nameText->SetText(Utils_Locale::GetStandardNameLocalized(state->DisplayName));
}

void Item_Clans_Player::OnUserSharedStateLoaded(const SharedState_Data_Player_Shared_StateAdded& e) {
  // The event goes to every row, so each picks out its own player. This also drops a late state
  // for a player the row no longer shows.
  if (e.BrainCloudId != _brainCloudId) return;
  UpdateView(e.Data_Player_Shared_State);
  OnStateArrived(e.Data_Player_Shared_State);
}

void Item_Clans_Player::PlayAnim() {
  ShakeStyle style;
  style.Vibrato = 10;
  style.Randomness = 90;
  Tween::ShakeScale(this, 0.1f, 0.5f, style);
}

void Item_Clans_Player::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &Item_Clans_Player::OnUserSharedStateLoaded);
}

void Member_Clans_Player_Item::Describe(Fields& f) {
  Item_Clans_Player::Describe(f);
  f("LeaderIcon", _leaderIcon);
  f("YouIcon", _youIcon);
  f("RemoveButton", _removeButton);
  f("AcceptButton", _acceptButton);
  f("DescriptionText", _descriptionText);
  f("DescriptionRegularColor", _descriptionRegularColor);
  f("NameRegularColor", _nameRegularColor);
  f("HelpCountRoot", _helpCountRoot);
  f("HelpCountText", _helpCountText);
  f("HelpCountBack", _helpCountBack);
  f("HelpCountYouSprite", _helpCountYouSprite);
  f("HelpCountRegularSprite", _helpCountRegularSprite);
  f("AvatarBack", _avatarBack);
  f("AvatarYouSprite", _avatarYouSprite);
  f("AvatarRegularSprite", _avatarRegularSprite);
  f("GoldenFrame", _goldenFrame);
}

// Tells whether the local player owns the row's clan, not whether the player on the row does.
bool Member_Clans_Player_Item::IsPlayerAdmin() const {
  return _clan && !_clan->GroupId.empty() && Clans()->IsPlayerOwnClan(_clan->GroupId);
}

// The clan and the pending flag are stored first, because the base Setup fires the state event at
// once and SetupView, which that event runs, reads both.
void Member_Clans_Player_Item::Setup(const std::pair<const std::string, Dto::Member>& entry, bool playAnim,
                                     Action<std::string> action, const Clan& clan) {
  _clan = clan;
  _pending = false;
  // Cleared so that a row set up again does not run the view once for each earlier setup.
  OnData_Player_Shared_StateSetup.Clear();
  OnData_Player_Shared_StateSetup.Add({this, [this](const std::shared_ptr<Data_Player_Shared_State>& state) {
                                         _playerSharedStateData = state;
                                         SetupView(state);
                                       }});
  Item_Clans_Player::Setup(entry, playAnim, std::move(action), clan);
  const bool owner = entry.second.role == OwnerValue;
  SetShown(_leaderIcon, owner);
  // The clan's owner sees the button on every row but the owner's own.
  if (_removeButton) _removeButton->GetObject().SetActive(IsPlayerAdmin() && !owner);
  if (_acceptButton) _acceptButton->GetObject().SetActive(false);
  SetShown(_helpCountRoot, true);
  const bool own = IsOwn();
  if (_avatarBack) _avatarBack->SetSprite(own ? _avatarYouSprite : _avatarRegularSprite);
  SetShown(_youIcon, own);
  if (_helpCountBack) _helpCountBack->SetSprite(own ? _helpCountYouSprite : _helpCountRegularSprite);
  SetupView(_playerSharedStateData);
  if (IsPlayerAdmin()) {
    // Copied, because the entry belongs to the clan's member map, and the tap comes much later.
    const std::string id = entry.first;
    Rebind(_removeButton, {this, [this, id] { NoticeToRemovePlayer(id); }});
  }
  EventManager::Fire(Clans_UpdateUI{});
}

// A row for somebody asking to join. The buttons are the ones a member's row uses, with another
// meaning: remove refuses the request and accept grants it. Clan marks and the help count are
// hidden, since the person is no member yet.
void Member_Clans_Player_Item::Setup(const std::pair<const std::string, Dto::PendingMember>& entry, bool playAnim) {
  _pending = true;
  Item_Clans_Player::Setup(entry, playAnim);
  SetShown(_leaderIcon, false);
  SetShown(_youIcon, false);
  if (_removeButton) _removeButton->GetObject().SetActive(true);
  if (_acceptButton) _acceptButton->GetObject().SetActive(true);
  SetShown(_helpCountRoot, false);
  // The state may still be missing here, and then there is no frame. OnStateArrived stores the
  // state and SetupView decides on the frame again.
  SetShown(_goldenFrame, _playerSharedStateData && _playerSharedStateData->BattlePassPremium);
  const std::string id = entry.first;
  Rebind(_removeButton, {this, [this, id] { AcceptRequest(id, false); }});
  Rebind(_acceptButton, {this, [this, id] { AcceptRequest(id, true); }});
  EventManager::Fire(Clans_UpdateUI{});
}

void Member_Clans_Player_Item::OnStateArrived(const std::shared_ptr<Data_Player_Shared_State>& state) {
  _playerSharedStateData = state;
  SetupView(state);
}

// Called both with and without a state. Without one the description stays as it was for other
// players, while the player's own row takes the city from local progress.
void Member_Clans_Player_Item::SetupView(const std::shared_ptr<Data_Player_Shared_State>& state) {
  const bool own = IsOwn();
  if (!own) {
    if (_descriptionText) _descriptionText->SetColor(_descriptionRegularColor);
    _nameText->SetColor(_nameRegularColor);
  }
  if (_helpCountText) {
    _helpCountText->SetText(ToText(Clans()->GetUserHelpCounter(_brainCloudId, _clan)));
    _helpCountText->SetColor(own ? Color::White() : _nameRegularColor);
  }
  const Ref<Controller_Battle_Pass>& pass = Controller_Battle_Pass::Instance();
  // The player's own pass is read locally, so the frame can show before the shared state carries
  // it. It counts for the own row alone.
  const bool premiumPass = own && pass && pass->IsPremiumActive();
  // An applicant is judged by the shared state alone. A member gets the frame from the state or
  // from the local pass, and with no state from the local pass.
  SetShown(_goldenFrame, _pending ? (state && state->BattlePassPremium)
                                  : (state ? state->BattlePassPremium || premiumPass : premiumPass));
  if (state && _descriptionText) {
    _descriptionText->SetText(Utils_Locale::CityNameLocalizedOrDefault(state->Progress.LevelId().RegionId()));
  } else if (own && _descriptionText) {
    _descriptionText->SetText(
        Utils_Locale::CityNameLocalizedOrDefault(Controller_Progress::Instance()->UnlockedMaxLevelId().RegionId()));
  }
}

// Answers one join request. The row stays until the answer has gone through, and a failure leaves
// it there to be tapped again.
void Member_Clans_Player_Item::AcceptRequest(const std::string& memberId, bool accept) {
  const Clan current = Clans()->GetCurrentPlayerClan();
  Quietly(Clans()->RespondToClanJoinRequest(current ? current->GroupId : "", memberId, accept).Then(this, [this] {
    // Hidden before the event goes out: the list decides whether to show its requests area by
    // counting the rows that are still active.
    GetObject().SetActive(false);
    EventManager::Fire(Clans_UpdateUI{});
  }));
}

void Member_Clans_Player_Item::NoticeToRemovePlayer(const std::string& memberId) {
  Window_Clans_Notice::Open({this, [this, memberId] { RemovePlayer(memberId); }}, Trans(NoticeHeaderLocKey),
                            Trans(NoticeDescriptionLocKey), true);
}

// Works like AcceptRequest: the row disappears after the removal has succeeded, and the event
// follows it. The clan is read at this moment, as the question may have stood open for a while.
void Member_Clans_Player_Item::RemovePlayer(const std::string& memberId) {
  const Clan current = Clans()->GetCurrentPlayerClan();
  Quietly(Clans()->RemoveClanMember(current ? current->GroupId : "", memberId).Then(this, [this] {
    GetObject().SetActive(false);
    EventManager::Fire(Clans_UpdateUI{});
  }));
}

void Leader_Clans_Player_Item_New::Describe(Fields& f) {
  Item_Clans_Player::Describe(f);
  f("ChooseButton", _chooseButton).Required();
}

// A row in the choice of a new leader. The player's own row is hidden, since the clan cannot be
// handed to the one who is leaving it.
void Leader_Clans_Player_Item_New::Setup(const std::pair<const std::string, Dto::Member>& entry, bool playAnim,
                                         Action<std::string> action, const Clan& clan) {
  Item_Clans_Player::Setup(entry, playAnim, action, clan);
  if (IsOwn()) return GetObject().SetActive(false);
  const std::string id = entry.first;
  // The action and the id are captured by value, so the tap does not depend on the list that
  // created the row. Without an action the tap does nothing.
  Rebind(_chooseButton, {this, [action, id] {
                           if (action) action(id);
                         }});
}

void Panel_Clans_Members_List::Describe(Fields& f) {
  f("Member_Clans_Player_ItemTemplate", _template).Required();
  f("MembersRoot", _membersRoot).Required();
  f("RequestsRoot", _requestsRoot);
  f("RequestsArea", _requestsArea);
  f("HeaderCountText", _headerCountText);
}

void Panel_Clans_Members_List::Setup(const Clan& clan, Action<std::string> callback) {
  Fill(clan, std::move(callback), false);
}

void Panel_Clans_Members_List::SetupIgnoreLeader(const Clan& clan, Action<std::string> callback) {
  Fill(clan, std::move(callback), true);
}

// Builds the rows of both lists. Leaving the leader out is the mode for choosing a successor: then
// the callback reaches the rows, and the join requests are not shown. In the other mode the
// callback is dropped and the rows bring their own buttons.
void Panel_Clans_Members_List::Fill(const Clan& clan, Action<std::string> callback, bool ignoreLeader) {
  if (!std::exchange(_subscribed, true)) EventManager::Subscribe(this, &Panel_Clans_Members_List::OnUIUpdate);
  _clansMemberItems.clear();
  GetObject().SetActive(true);
  // The template is switched off, and each copy is switched on by itself.
  _template->GetObject().SetActive(false);
  if (!clan) return;
  UpdateDescriptions(clan);
  for (const auto& entry : clan->Members) {
    const bool owner = entry.second.role == Member_Clans_Player_Item::OwnerValue;
    if (ignoreLeader && owner) continue;
    const Ref<Item_Clans_Player> row = Instantiate(_template, _membersRoot);
    row->GetObject().SetActive(true);
    row->Setup(entry, false, ignoreLeader ? callback : Action<std::string>(), clan);
    _clansMemberItems.push_back(row);
    // The owner goes to the top wherever the member map has placed the entry.
    if (owner) row->GetTransform().SetSiblingIndex(0);
  }
  if (!ignoreLeader && _requestsRoot) {
    for (const auto& entry : clan->PendingMembers) {
      // Requests are for the owner's eyes. The answer is the same for every entry, so the loop
      // ends at the first.
      if (!Clans()->IsPlayerOwnClan(clan->GroupId)) break;
      const Ref<Item_Clans_Player> row = Instantiate(_template, _requestsRoot);
      row->Setup(entry, false);
      row->GetObject().SetActive(true);
      _clansMemberItems.push_back(row);
    }
  }
  UpdateView();
}

// Reads the player's current clan and not the one the list was filled from, so the count follows
// the latest data. A player without a clan leaves the view as it is.
void Panel_Clans_Members_List::UpdateView() {
  const Clan current = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  if (!current) return;
  UpdateDescriptions(current);
  if (!_requestsRoot) return;
  bool anyRequest = false;
  for (int i = 0; i < _requestsRoot->ChildCount(); ++i) {
    // Answered requests stay in the list as inactive rows, so counting the children is not enough.
    // The row's own flag is asked, because the area around it may itself be hidden at this moment.
    anyRequest = anyRequest || _requestsRoot->GetChild(i)->GetObject().IsActiveSelf();
  }
  // Without an area of its own the list of requests hides itself.
  SetShown(_requestsArea ? _requestsArea : Ref<SceneObject>(&_requestsRoot->GetObject()), anyRequest);
}

void Panel_Clans_Members_List::UpdateDescriptions(const Clan& clan) {
  SetText(_headerCountText, Format("{0}/{1}", clan->Members.size(), Clans()->GetMaxMembersCount()));
}

void Panel_Clans_Members_List::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &Panel_Clans_Members_List::OnUIUpdate);
}

// The info window

void Panel_Clans_Info_Summary::Describe(Fields& f) {
  f("NameText", _nameText).Required();
  f("MembersCount", _membersCount);
  f("CityText", _cityText);
  f("LanguageText", _languageText);
  f("OpenText", _openText);
  f("PendingText", _pendingText);
  f("HelpSentText", _helpSentText);
  f("NotAvailableByLevel", _notAvailableByLevel);
  f("Icon", _icon);
  f("LeaveButton", _leaveButton);
  f("MembersButton", _membersButton);
}

// Whether a request is pending comes from the caller and is not read from the clan, so that
// Window_Clans_Info can show it right after sending one, while its copy of the clan does not list
// the player yet.
void Panel_Clans_Info_Summary::Setup(const Clan& clan, bool pending, Window_Clans_Info& window) {
  _clan = clan;
  _window = &window;
  GetObject().SetActive(true);
  if (!clan) return;
  const auto* summary = Summary(clan);
  _nameText->SetText(clan->Name);
  SetText(_membersCount, Format("{0}/{1}", clan->MemberCount, Clans()->GetMaxMembersCount()));
  // A clan without a summary is shown with the city of global level index 0.
  SetText(_cityText, Utils_Locale::CityNameLocalizedOrDefault(
                         LevelId::FromGlobalIndex(summary ? summary->minLevel : 0).RegionId()));
  const std::string language = summary && summary->language ? *summary->language : std::string();
  // The stored name "ChineseSimplified" has its caption under "Chinese", the same exchange the
  // dropdown makes. A clan without a language gets an empty text.
  SetText(_languageText,
          language.empty()
              ? std::string()
              : Trans(Panel_Clans_Language::GetLocaleId(language == "ChineseSimplified" ? "Chinese" : language)));
  SetText(_openText, Trans(clan->IsOpenGroup ? LocKeyOpenGroup : LocKeyClosedGroup));
  // The help counters are read only from a clan whose info has been loaded; before that the count
  // shows as 0.
  SetText(_helpSentText, std::to_string(clan->HasInfo ? Controller_Clans::GetTotalCountInCounterSplit(
                                                            &clan->Data.help_requests_counters.total_count_days_split)
                                                      : 0));
  if (_pendingText) _pendingText->GetObject().SetActive(pending);
  // Says why a clan shows no Join: its first town is one the player has not reached yet.
  if (_notAvailableByLevel)
    _notAvailableByLevel->GetObject().SetActive(!pending && !Clans()->CanJoinClan(clan->GroupId));
  if (_icon) _icon->Setup(summary && summary->iconId ? *summary->iconId : std::string());
  const bool member = Clans()->IsPlayerJoinClan(clan->GroupId);
  if (_leaveButton) {
    _leaveButton->GetObject().SetActive(member);
    // Enabled again on each setup, because an earlier leave has switched the button off.
    _leaveButton->SetInteractable(true);
    Rebind(_leaveButton, {this, [this] { OnLeave(); }});
  }
  if (_membersButton) {
    Rebind(_membersButton, {this, [this] {
                              Click();
                              if (_clan) MapStarter::OpenWindow_Clans_Members(_clan);
                            }});
  }
}

void Panel_Clans_Info_Summary::OnLeave() {
  Click();
  Window_Clans_Notice::Open({this, [this] { ShowRelatedLeaveDialog(); }}, Trans(NoticeHeaderLocKey),
                            Trans(NoticeDescriptionLocKey), true);
}

// A member, or an owner who is alone, leaves at once. An owner with others in the clan must first
// name a new leader: with 1 member the owner just leaves, with 2 the choice opens.
void Panel_Clans_Info_Summary::ShowRelatedLeaveDialog() {
  // Read again here, because the player may have left or been removed while the question stood
  // open.
  const Clan clan = Clans()->GetCurrentPlayerClan();
  if (!clan) return;
  if (clan->MemberCount < 2 || !Clans()->IsPlayerOwnClan(clan->GroupId)) return OnClanLeave();
  Manager_Window::Instance().ShowWindow<Window_Clans_Choose_New_Leader>(
      [clan](Window_Clans_Choose_New_Leader& window) { window.Show(clan); });
}

void Panel_Clans_Info_Summary::OnClanLeave() {
  const Clan clan = Clans()->GetCurrentPlayerClan();
  if (!clan) return;
  // One tap, one leave: the button waits for the answer.
  if (_leaveButton) _leaveButton->SetInteractable(false);
  // Read before the request and passed on by value, so the answer does not need the window, which
  // may be gone by then.
  const WindowType previous = _window ? _window->PrevWindow() : WindowType::None;
  Clans()
      ->LeaveClan(clan->GroupId)
      .Then(this,
            [previous] {
              // Out of the clan, the player is offered another: the start page from its chat, else the list.
              Manager_Window::Instance().TryToHideAllWindows([previous] {
                if (previous == WindowType::Window_Clans_Chat) {
                  MapStarter::OpenWindow_Clans_Start();
                } else {
                  MapStarter::OpenWindow_Clans_Join(previous);
                }
              });
            })
      .Catch(this, [this](const Failure& error) {
        Log::TraceException(error, true);
        // A failed leave gives the button back, so the player can try again.
        if (_leaveButton) _leaveButton->SetInteractable(true);
      });
}

void Panel_Clans_Info_Admin::Describe(Fields& f) {
  f("NameGenerator", _nameGenerator).Required();
  f("PrivateOpen", _privateOpen).Required();
  f("Language", _language).Required();
  f("Cities", _cities).Required();
  f("Icons", _icons).Required();
  f("SaveButton", _saveButton).Required();
  f("MembersButton", _membersButton);
  f("EditClanIconNutton", _editClanIconButton);
  f("MembersCount", _membersCount);
  f("WrongName", _wrongName).Required();
  f("LoadingCircle", _loadingCircle);
  f("CanvasGroup", _canvasGroup);
}

void Panel_Clans_Info_Admin::OnWake() { SetShown(_loadingCircle, false); }

// The controls are filled and bound only for the clan's owner; anyone else gets the member count
// and nothing to edit. The block left by an earlier save is lifted here.
void Panel_Clans_Info_Admin::Setup(Window_Clans_Info& window, const Clan& clan) {
  _window = &window;
  _clan = clan;
  _blocked = false;
  GetObject().SetActive(true);
  if (!clan) return;
  if (Clans()->IsPlayerOwnClan(clan->GroupId)) {
    _nameGenerator->Setup(clan->Name);
    _privateOpen->Setup(!clan->IsOpenGroup);
    Rebind(_saveButton, {this, [this] { OnSaveClanButton(); }});
    Rebind(_membersButton, {this, [this] {
                              Click();
                              if (_clan) MapStarter::OpenWindow_Clans_Members(_clan);
                            }});
    _privateOpen->OnValueChanged.Clear();
    _privateOpen->OnValueChanged.Add({this, [this](bool isPrivate) { _isOpen = !isPrivate; }});
    // The switch was set without an event, so its starting value is taken from the clan itself.
    _isOpen = clan->IsOpenGroup;
    _language->Setup();
    _cities->Setup();
    _icons->Setup();
    Rebind(_editClanIconButton, {this, [this] { _icons->Show(); }});
  }
  _wrongName->SetActive(false);
  SetText(_membersCount, Format("{0}/{1}", clan->MemberCount, Clans()->GetMaxMembersCount()));
}

// Saving refuses a name past the limit as well as one of wrong characters, so that no owner renames past it.
bool Panel_Clans_Info_Admin::IsSaveAllowed() const { return !_blocked && _nameGenerator->IsValidNameLenght(); }

void Panel_Clans_Info_Admin::OnUpdate() { _saveButton->SetInteractable(IsSaveAllowed()); }

// Checks the name, blocks the page and sends the changes. An empty name is no error here: it means
// that the clan keeps its name and the rest is saved.
void Panel_Clans_Info_Admin::OnSaveClanButton() {
  if (!_clan) return Hide();
  const std::string name = Strings::Trim(_nameGenerator->CurrentName());
  if (!Item_Clans_Name_Generator::IsValidSymbols(name)) return _wrongName->SetActive(true);
  if (!_nameGenerator->IsValidNameLenght()) return;
  _wrongName->SetActive(false);
  // From here on IsSaveAllowed is false, and a second tap cannot send the changes twice.
  BlockEdit();
  const std::string id = _clan->GroupId;
  // Sent beside the steps below, which do not wait for it.
  if (!name.empty()) Quietly(Clans()->RenameClan(id, name));
  // Copied before the steps begin, so a later change of the switch does not alter what this save
  // sends.
  const bool isOpen = _isOpen;
  // Each step starts after the one before it has succeeded: the summary is stored, the clan is
  // read back, the open state is set and the window closes.
  Quietly(Clans()
              ->UpdateGroupSummary(id, _cities->MinLevel().GlobalIndex(), _language->LanguagesDropdownStringValue(),
                                   _icons->SelectedItemId(), true)
              .Then(this, [id] { return Clans()->ReadClanInfo(id).AsVoid(); })
              .Then(this, [id, isOpen] { return Clans()->SetClanOpen(id, isOpen, false); })
              .Then(this, [this] { Hide(); }));
}

// The flag stops the save button through OnUpdate, and the canvas group dims the page and stops
// its other controls.
void Panel_Clans_Info_Admin::BlockEdit() {
  _blocked = true;
  SetShown(_loadingCircle, true);
  if (_canvasGroup) {
    _canvasGroup->SetAlpha(0.8f);
    _canvasGroup->SetInteractable(false);
  }
}

void Panel_Clans_Info_Admin::Hide() {
  if (_window) _window->Controller().Hide();
}

void Window_Clans_Info::Describe(Fields& f) {
  f("Summary", _summary).Required();
  f("Admin", _admin).Required();
  f("EditButton", _editButton);
  f("JoinButton", _joinButton).Required();
  f("RequestButton", _requestButton).Required();
}

// Listens while the window is enabled, so a window that is not on screen does not try to hide
// itself.
void Window_Clans_Info::OnEnable() { EventManager::Subscribe(this, &Window_Clans_Info::OnNotAvailable); }
void Window_Clans_Info::OnDisable() { EventManager::Unsubscribe(this, &Window_Clans_Info::OnNotAvailable); }
void Window_Clans_Info::OnNotAvailable(const Clans_NotAvailable&) { Controller().Hide(); }

// Both buttons are enabled again, since an earlier join may have switched them off in this same
// window.
void Window_Clans_Info::Show(const Clan& clan, WindowType previous) {
  _clan = clan;
  _prevWindow = previous;
  Controller().Show();
  Rebind(_joinButton, {this, [this] { OnJoin(); }});
  Rebind(_requestButton, {this, [this] { OnRequest(); }});
  Rebind(_editButton, {this, [this] { OnEdit(); }});
  _joinButton->SetInteractable(true);
  _requestButton->SetInteractable(true);
  Refresh();
}

// Returns the window to its summary and decides on the buttons. Join and request exclude each
// other by whether the clan is open, and neither shows to a player who is in a clan or whose level
// does not allow this one. Someone already waiting for an answer gets no request button. With no
// clan all three buttons stay hidden.
void Window_Clans_Info::Refresh() {
  _joinButton->GetObject().SetActive(false);
  _requestButton->GetObject().SetActive(false);
  if (_editButton) _editButton->GetObject().SetActive(false);
  if (!_clan) return;
  _summary->GetObject().SetActive(true);
  _admin->GetObject().SetActive(false);
  const bool pending = _clan->PendingMembers.contains(Controller_Clans::PlayerId());
  const bool canJoin = Clans()->CanJoinClan(_clan->GroupId);
  const bool inClan = Clans()->IsPlayerJoinedAnyClan();
  _joinButton->GetObject().SetActive(canJoin && _clan->IsOpenGroup && !inClan);
  _requestButton->GetObject().SetActive(canJoin && !_clan->IsOpenGroup && !pending && !inClan);
  _summary->Setup(_clan, pending, *this);
  if (_editButton) _editButton->GetObject().SetActive(Clans()->IsPlayerOwnClan(_clan->GroupId));
}

// Keeps the player to one open request at a time. With none, or one to this same clan, it goes
// straight on; with one to another clan it asks first, withdraws that one and then sends the new
// one.
void Window_Clans_Info::OnRequest() {
  Click();
  if (!_clan || _clan->PendingMembers.contains(Controller_Clans::PlayerId())) return;
  const std::string earlier = Clans()->LastClanRequest();
  if (earlier.empty() || earlier == _clan->GroupId) return Join();
  Window_Clans_Notice::Open({this,
                             [this, earlier] {
                               Clans()
                                   ->CancelClanJoinRequest(earlier, Controller_Clans::PlayerId())
                                   .Then(this, [this] { Join(); })
                                   .Catch(this, [this](const Failure&) {
                                     // The old request could not be withdrawn, so it is forgotten
                                     // and the new one is sent anyway. Left in place, its id would
                                     // raise the same question at the next try.
                                     Clans()->SetLastClanRequest("");
                                     Join();
                                   });
                             }},
                            Trans("MapUI.Clans.Window_NoticeDescriptions.HeaderJoinRequestClan"),
                            Trans("MapUI.Clans.Window_NoticeDescriptions.DescriptionJoinRequestClan"), false);
}

void Window_Clans_Info::OnJoin() {
  Click();
  Join();
}

// Reads the clan again before joining, because the list may have shown it long ago: it can have
// changed its first city or filled up since. The join is sent only if the clan may still be
// joined.
void Window_Clans_Info::Join() {
  if (!_clan) return;
  const std::string id = _clan->GroupId;
  Quietly(Clans()->ReadClanInfo(id).Then(this, [this, id](const Clan& clan) {
    _clan = clan;
    if (!Clans()->CanJoinClan(id)) return;
    // Both buttons go off before the request is sent, so that a second tap does not send another.
    _joinButton->SetInteractable(false);
    _requestButton->SetInteractable(false);
    Quietly(Clans()->JoinClan(id).Then(this, [this, id](const Dto::JoinResult& result) {
      if (result.joinResult == Controller_Clans::AddedAsMemberResult) {
        // The player's own clans are loaded again before the chat opens, so the chat finds the
        // clan the player has just joined.
        Quietly(Clans()->RequestPlayerClans(false).Then(this, [] {
          Manager_Window::Instance().TryToHideAllWindows([] { MapStarter::OpenWindow_Clans_Chat(true); });
        }));
      } else if (result.joinResult == Controller_Clans::PendingRequestResult) {
        // The request now waits for the owner. Its clan is remembered for OnRequest, and the
        // summary is told of it directly, since the clan was read before the request existed.
        _requestButton->GetObject().SetActive(false);
        Clans()->SetLastClanRequest(id);
        _summary->Setup(_clan, true, *this);
      }
    }));
  }));
}

// Swaps the summary for the edit page, which switches itself on in Setup. Refresh is the way back.
void Window_Clans_Info::OnEdit() {
  Click();
  _summary->GetObject().SetActive(false);
  _admin->Setup(*this, _clan);
}

void Window_Clans_Members::Describe(Fields& f) { f("List", _list).Required(); }

void Window_Clans_Members::Show(const Clan& clan) {
  Controller().Show();
  _list->Setup(clan);
}

void Window_Clans_Choose_New_Leader::Describe(Fields& f) { f("List", _list).Required(); }

// The owner is left out of the list, and each remaining row passes the id of its player to
// OnChoose.
void Window_Clans_Choose_New_Leader::Show(const Clan& clan) {
  _clan = clan;
  Controller().Show();
  _list->SetupIgnoreLeader(clan, {this, [this](std::string id) { OnChoose(std::move(id)); }});
  Controller_Tutorial::Instance()->TryBeginTutorial("ClansLeaderLeaveClan2");
}

void Window_Clans_Choose_New_Leader::OnChoose(std::string memberId) {
  // A local copy for the lambdas below. They hold the clan and the id but not the window, which is
  // hidden before the player has answered the notice.
  const Clan clan = _clan;
  if (!clan) return;
  const std::string name = ClanViews::PlayerName(memberId);
  Controller().Hide();
  Window_Clans_Notice::Open(
      {[clan, memberId] {
        Quietly(Clans()->ReadClanInfo(clan->GroupId).Then([clan, memberId](const Clan& fresh) -> Promise<> {
          // The clan is read again after the answer: if the others have left in the meantime,
          // there is nobody to hand it to and the player just leaves.
          if (fresh->Members.size() < 2) return Clans()->LeaveClan(fresh->GroupId);
          // The leave waits for the transfer to succeed, so a failed transfer keeps the owner in
          // the clan and the clan with an owner.
          return Clans()->TryTransferOwnership(fresh->GroupId, memberId).Then([id = fresh->GroupId] {
            return Clans()->LeaveClan(id);
          });
        }));
      }},
      Trans(NoticeHeaderLocKey), Controller_Locale::TransFormat(NoticeDescriptionLocKey, name), false);
}

// The map's button

void Button_Clans::Describe(Fields& f) {
  f("Button", _button).Required();
  f("Mark", _mark);
}

bool Button_Clans::IsShown() { return Clans() && Clans()->IsAvailable() && !MapHelper::IsExtraMap(); }

// Listens for chat messages, binds the tap and serves a request that was made before the map
// opened.
void Button_Clans::OnStart() {
  _chatMessage = EventManager::Subscribe<NewChatMessage>(this, [this](const NewChatMessage& e) {
    if (e.Message) SetupMark(e.Message->msgId);
  });
  _chatShown = EventManager::Subscribe<Window_Clans_Chat_MessagesCreated>(
      this, [this](const Window_Clans_Chat_MessagesCreated&) {
        // Passing the stored last message makes SetupMark compare it with itself, which puts the
        // mark out once the chat has shown its messages.
        SetupMark(Clans() ? Clans()->LastClanMessage() : std::string());
      });
  _button->OnClick.Add({this, [] { OnClickButton(); }});
  SetShown(_mark, false);
  // Read and lowered in one step, so the window opens once and not again on the next map.
  if (std::exchange(Global<PendingClansOpen>().IsPending, false)) OnClickButton();
}

void Button_Clans::RequestOnMapOpen() { Global<PendingClansOpen>().IsPending = true; }
bool Button_Clans::IsOpenRequested() { return Global<PendingClansOpen>().IsPending; }

// Taken here so that the first frame does not report the button's starting place as a move.
void Button_Clans::OnEnable() { _cachedStartPos = GetTransform().Position(); }

// Whatever follows the button on the bar lays itself out again once it has moved.
void Button_Clans::OnUpdate() {
  const Vector3 at = GetTransform().Position();
  // Measured from the last place reported, not from the last frame, so a slow slide adds up: at
  // 0.04 a frame the event goes out on the third frame, at 0.12.
  if ((at - _cachedStartPos).Length() <= 0.1f) return;
  _cachedStartPos = at;
  EventManager::Fire(Map_UI_Update{});
}

// The mark shows when the message differs from the last one the controller has stored. An empty
// id, or no controller, shows no mark.
void Button_Clans::SetupMark(const std::string& lastMessageId) {
  SetShown(_mark, !lastMessageId.empty() && Clans() && lastMessageId != Clans()->LastClanMessage());
}

// The clans need both a connection and a known time. If either is missing, the player gets a
// notice with Ok alone and no window opens.
void Button_Clans::OnClickButton() {
  const Ref<Controller_Download>& download = Controller_Download::Instance();
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  if (download && download->IsConnected() && time && time->IsAvailable()) return MapStarter::OpenRelevantClansWindow();
  Window_Clans_Notice::Open({}, Trans(NoticeHeaderLocKey), Trans(NoticeDescriptionLocKey), false);
}

// The two chat subscriptions were made with lambdas, so they are ended through the handles kept in
// OnStart.
void Button_Clans::OnDestroy() {
  if (_button) _button->OnClick.Clear();
  EventManager::Unsubscribe<NewChatMessage>(_chatMessage);
  EventManager::Unsubscribe<Window_Clans_Chat_MessagesCreated>(_chatShown);
}
