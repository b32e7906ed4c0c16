/*
 * Lists the languages that Localization reports and applies the one chosen. The first showing
 * fills the prepared item views and hooks up their buttons; later showings reuse them. A click
 * hides all views and goes to OnButtonClicked, which switches the texts, records the choice in the
 * preferences and the profile, sets the cooking side's locale and loads the title scene.
 */
#include "lobby/settings/language_popup.h"
#include "lobby/features/cook_ad/lobby_adverts.h"

#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/state/core/controller_locale.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/delivery/i2_loader.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/lobby_clicks.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(LanguageItemView);
REGISTER_COMPONENT(LanguagePopup);

namespace {

constexpr const char* LanguageKey = "Localize";

}  // namespace

void LanguageItemView::Describe(Fields& f) {
  f("Btn_Language", _btnLanguage).Required();
  f("Btn_LanguageOff", _btnLanguageOff).Required();
  f("Text_Name", _textName).Required();
  f("Text_NameOff", _textNameOff).Required();
}

// The term is the prefix joined to the list's spelling: "German" looks up "UILanguage_NameGerman".
// Without such a term the spelling itself is handed to TermSetFont. Both labels are set, since
// SetOnOff may show either look.
void LanguageItemView::SetLanguage(int, std::string_view languageName) {
  // A language that came with only its file of terms may not have a name of its own in the others yet.
  if (const std::string term = "UILanguage_Name" + std::string(languageName); Localization::Has(term)) {
    AppUtils::TermFormat(_textName, term);
    AppUtils::TermFormat(_textNameOff, term);
  } else {
    AppUtils::TermSetFont(_textName, languageName);
    AppUtils::TermSetFont(_textNameOff, languageName);
  }
}

// True means selectable, not current: it shows the button and hides the off look. The caller
// therefore passes true for each language except the one in use.
void LanguageItemView::SetOnOff(bool onOff) {
  _btnLanguage->SetActive(onOff);
  _btnLanguageOff->SetActive(!onOff);
}

void LanguagePopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("ItemParent", _itemParent).Required();
  f("Btn_Languages", _btnLanguages);
}

void LanguagePopup::Inject(Container& container) {
  BasePopup::Inject(container);
  _user = container.Resolve<UserData>();
}

void LanguagePopup::OnStartShow() {
  BasePopup::OnStartShow();
  // The exchange returns the old value, so only the first showing goes on. Running the rest again
  // would add a second click handler to every item, and one click would then choose twice.
  if (std::exchange(_initialized, true)) return;
  const std::vector<std::string> languages = Localization::Languages();
  int active = 0;
  for (size_t i = 0; i < _btnLanguages.size(); ++i) {
    const Ref<LanguageItemView>& item = _btnLanguages[i];
    if (!item) continue;
    // Items and languages pair up by index. With 14 items and 12 languages the last two items are
    // hidden; languages beyond the last item are not listed.
    const bool used = i < languages.size();
    item->SetActive(used);
    if (!used) continue;
    ++active;
    // A copy, because the click handler keeps the name long after the local list of languages is
    // gone.
    const std::string name = languages[i];
    item->SetLanguage(static_cast<int>(i), name);
    item->SetOnOff(name != Localization::Language());
    item->Selectable()->OnClick.Add(this, [this, name] {
      _viewManager->HideAll();
      OnButtonClicked(name);
    });
  }
  // Only the height changes. Five active items make (5 + 1) / 2 = 3 rows, so 3 * 160 - 10 = 470.
  const Vector2 size = _itemParent->SizeDelta();
  _itemParent->SetSizeDelta({size.x, ListHeight(active)});
}

// The name comes by value, so it stays valid here whatever becomes of the handler that held it.
void LanguagePopup::OnButtonClicked(std::string languageName) {
  LobbyClicks::PlaySound();
  // Must come first: the preferences, the profile and the loader below all read the language back
  // from Localization, not from the argument.
  Localization::SetLanguage(languageName);
  KeyValueStore::Preferences().SetString(LanguageKey, Localization::Language());
  KeyValueStore::Preferences().Flush();
  _user->Settings->SelectedLanguage = Localization::Language();
  SetCookLanguage(languageName);
  LobbyAdverts::Shown().clear();
  // Saving follows the change to the settings, so that the profile written already holds the new
  // language. Either controller may be absent, and its step is then skipped.
  if (const auto saver = UserProfileSaveController::Instance()) saver->Save(true);
  if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->RequestAsync();
  // Neither task is awaited: the loading of the title scene and of the language's texts are both
  // started here, and this method returns without their results.
  SceneGame::LoadTitleScene().Forget();
  I2Loader::LoadAsync(Localization::Language(), true).Forget();
}

// The first entry with an equal name wins. "French" gives French, while a name outside the table,
// such as "Polish", falls through to English.
SystemLanguage LanguagePopup::CookLocaleOf(std::string_view languageName) {
  struct Entry {
    std::string_view Name;
    SystemLanguage Locale;
  };
  // The list's own spellings; "korean" is written in lower case there, and any other case is English.
  static constexpr Entry Locales[] = {{"Chinese(Simplified)", SystemLanguage::ChineseSimplified},
                                      {"Chinese(Traditional)", SystemLanguage::ChineseTraditional},
                                      {"German", SystemLanguage::German},
                                      {"Vietnamese", SystemLanguage::Vietnamese},
                                      {"Russian", SystemLanguage::Russian},
                                      {"French", SystemLanguage::French},
                                      {"Japanese", SystemLanguage::Japanese},
                                      {"Spanish", SystemLanguage::Spanish},
                                      {"Turkish", SystemLanguage::Turkish},
                                      {"korean", SystemLanguage::Korean},
                                      {"Portuguese", SystemLanguage::Portuguese},
                                      {"Italian", SystemLanguage::Italian}};
  for (const Entry& entry : Locales) {
    if (entry.Name == languageName) return entry.Locale;
  }
  return SystemLanguage::English;
}

// Without a locale controller on the cooking side this does nothing, and the rest of the language
// change still goes ahead.
void LanguagePopup::SetCookLanguage(std::string_view languageName) {
  if (const auto& locale = Controller_Locale::Instance()) locale->SetCurrentLocale(CookLocaleOf(languageName));
}
