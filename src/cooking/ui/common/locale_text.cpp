/*
 * Fills texts with translations and keeps their fonts, inline pictures and sizes in step with
 * them. LocaleText translates at start and on each language change, then lets a Sprite_Locale_Text
 * on the same object put its picture in. The two label components work apart from that: late in
 * the frame they compare their text with what was last laid out and, on a difference, bring their
 * whole group to a common width or font size.
 */
#include "cooking/ui/common/locale_text.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/math.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/utils/font_holder.h"
#include "engine/render/font.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/app_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(LocaleText);
REGISTER_COMPONENT(Sprite_Locale_Text);
REGISTER_COMPONENT(Text_Label_Change_Width);
REGISTER_COMPONENT(Text_Label_Scale_Group);

void LocaleText::OnStart() {
  UpdateText();
  EventManager::Subscribe<Settings_LanguageChange>(this, &LocaleText::UpdateText);
}

// The subscription refers to this object, so it must not outlive it.
void LocaleText::OnDestroy() { EventManager::Unsubscribe<Settings_LanguageChange>(this, &LocaleText::UpdateText); }

void LocaleText::UpdateText() {
  const Ref<Text> text = GetComponent<Text>();
  if (Id.empty() || !text) return;
  // Fallback fonts are put in order before the new text is set, and the picture comes last because
  // it rewrites that text.
  UpdateFallbacks(text->GetFont());
  text->SetText(Controller_Locale::Trans(Id));
  _isUpdated = true;
  if (const Ref<Sprite_Locale_Text> picture = GetComponent<Sprite_Locale_Text>()) picture->Apply();
}

void LocaleText::UpdateFallbacks(Font& font) {
  const Ref<FontHolder> holder = FontHolder::Instance();
  if (!holder) return;
  std::vector<Font*> fallbacks = font.Fallbacks().empty() ? holder->Fonts : font.Fallbacks();
  if (const Ref<Controller_Locale>& locale = Controller_Locale::Instance()) {
    const auto preferred =
        std::ranges::find(fallbacks, FontHolder::FontAssetName(locale->CurrentLocale()), &Font::Name);
    // Moves the locale's font to the front and keeps the others in order: with C preferred, A, B,
    // C becomes C, A, B.
    if (preferred != fallbacks.end()) std::rotate(fallbacks.begin(), preferred, preferred + 1);
  }
  // Any change lays every text out again.
  if (fallbacks != font.Fallbacks()) font.SetFallbacks(std::move(fallbacks));
}

void Sprite_Locale_Text::Describe(Fields& f) {
  f("Index", Index);
  f("UseAssets", UseAssets);
  f("AssetName", AssetName);
  f("SpriteName", SpriteName);
}

void Sprite_Locale_Text::OnWake() {
  if (UseAssets && (AssetName.empty() || SpriteName.empty())) {
    Log::TraceError(Tag_Cooking_Log::Locale, this, "Sprite_Locale_Text. Wrong description!");
  }
  // The bare placeholder must never show.
  GetComponent<Text>()->SetEnabled(false);
}

// The inner Format builds the sprite tag, and the outer one puts it into the translation's
// placeholder.
std::string Sprite_Locale_Text::Convert(const std::string& text) const {
  return Format(
      text, UseAssets ? Format("<sprite=\"{0}\" name=\"{1}\">", AssetName, SpriteName) : Format("<sprite={0}>", Index));
}

// Reads the text back and overwrites it, which uses up the placeholder, so each call needs a
// freshly set translation. This is also what makes the text visible after OnWake disabled it.
void Sprite_Locale_Text::Apply() const {
  const Ref<Text> text = GetComponent<Text>();
  text->SetText(Convert(text->GetText()));
  text->SetEnabled(true);
}

void Text_Label_Change_Width::Describe(Fields& f) {
  f("ChangeWidthGroup", ChangeWidthGroup);
  f("MaxWidthGroup", MaxWidthGroup);
}

float Text_Label_Change_Width::PreferredWidth() const { return GetComponent<Text>()->PreferredWidth(); }

void Text_Label_Change_Width::OnLateUpdate() {
  if (!Math::Approximately(PreferredWidth(), GetTransform().Size().x)) UpdateWidthGroup();
}

// Takes the widest preferred width in the group, then caps it by each label's own maximum. Widths
// of 120 and 180 give 160 to a label with a maximum of 160, and 180 to one with 200.
void Text_Label_Change_Width::UpdateWidthGroup() {
  float width = PreferredWidth();
  for (const auto& label : Instances()) {
    if (label->ChangeWidthGroup == ChangeWidthGroup) width = std::max(width, label->PreferredWidth());
  }
  for (const auto& label : Instances()) {
    if (label->ChangeWidthGroup == ChangeWidthGroup) label->GetTransform().SetWidth(std::min(width, MaxWidthGroup));
  }
}

void Text_Label_Scale_Group::Describe(Fields& f) {
  f("ScaleGroup", ScaleGroup);
  f("MaxGroupScale", MaxGroupScale);
  f("AutoScale", AutoScale);
}

Text& Text_Label_Scale_Group::Label() const { return *GetComponent<Text>(); }

bool Text_Label_Scale_Group::ShrinksToFit() const { return Label().Style().MinScale < 1; }

// Only a new text or a new MaxGroupScale triggers a refit; a change of the box's size alone does
// not.
void Text_Label_Scale_Group::OnLateUpdate() {
  if (AutoScale && (_fittedText != Label().GetText() || _fittedMaxScale != MaxGroupScale)) UpdateScaleGroup();
}

// Starting at 200, a fitted size of 99.2 becomes 100 for the next round, and the loop ends once
// the fitted size, rounded up, is no smaller than the one tried. The result never exceeds the
// start.
float Text_Label_Scale_Group::FitBelow(float size) const {
  // A text shrinks only to a fraction of its size, so a start far above the answer takes several rounds.
  for (;;) {
    Label().SetFontSize(size);
    const float fitted = std::ceil(Label().FittedFontSize());
    if (fitted >= size) return size;
    size = fitted;
  }
}

void Text_Label_Scale_Group::UpdateScaleGroup() {
  if (ScaleGroup.empty() || !ShrinksToFit()) return;
  std::vector<Ref<Text_Label_Scale_Group>> members = Instances();
  std::erase_if(members,
                [this](const auto& label) { return label->ScaleGroup != ScaleGroup || !label->ShrinksToFit(); });

  float size = 200;
  // A limit of 0 or less means none, and the lowest of the others sets the start.
  for (const auto& label : members) {
    if (label->MaxGroupScale > 0) size = std::min(size, static_cast<float>(label->MaxGroupScale));
  }
  // Each label starts from the size the one before it needed, so the smallest wins: from 60, fits
  // of 48 and then 40 leave 40.
  for (const auto& label : members) size = label->FitBelow(size);
  // Labels fitted early still hold a larger size, so all are set again. Recording text and limit
  // for every member keeps their own OnLateUpdate from repeating the work.
  for (const auto& label : members) {
    label->Label().SetFontSize(size);
    label->_fittedText = label->Label().GetText();
    label->_fittedMaxScale = label->MaxGroupScale;
  }
}
