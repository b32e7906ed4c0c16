/*
 * Runs the window in which the player renovates a map slot, picks a variant of it or goes back to
 * one already owned. OpenWindow stores the slot and its controller, then fills either the
 * renovation view or the rebuild panel. Variant buttons lead through GetPreview, SelectButton and
 * UpdateCostInfo, which share _buildVariants and _selectedItem, and Apply or Find ends the visit.
 * Two panels, base and variant, take turns, and the one CommonSection is moved under whichever is
 * up. Closing keeps _currentSlot and _buildController, which later calls still use.
 */
#include "cooking/map/building/window_build.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/building/build_data_provider.h"
#include "cooking/map/building/build_slot.h"
#include "cooking/map/building/controller_build.h"
#include "cooking/map/event_maps/event_map_pieces.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/building_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Button_Build_Select);
REGISTER_COMPONENT(Window_Build);

// A variant's button

void Button_Build_Select::Describe(Fields& f) {
  f("DefaultButtonSprite", DefaultButtonSprite);
  f("SelectionFrame", SelectionFrame);
  f("Picture", Picture);
  f("ForPremium", ForPremium);
}

void Button_Build_Select::OnWake() {
  _button = GetComponent<Button>();
  if (_button) _button->OnClick.Add(this, &Button_Build_Select::OnClick);
}

// Asking for the state already in force does nothing, so repeated calls with the same value leave
// a single subscription.
void Button_Build_Select::Subscribe(bool on) {
  if (on == _subscribed) return;
  _subscribed = on;
  on ? EventManager::Subscribe(this, &Button_Build_Select::OnPreviewAnswer)
     : EventManager::Unsubscribe(this, &Button_Build_Select::OnPreviewAnswer);
}

void Button_Build_Select::OnPreviewAnswer(const ExtraContent_RenovatePreviewAnswer& e) {
  // The answer goes to every subscribed button, and the item name picks the one it is for. A
  // button with no item takes none, even if the answer's name is empty too.
  if (!_currentMapItemName.empty() && e.MapItemName == _currentMapItemName) SetButtonSprite(e.Preview);
}

void Button_Build_Select::OnClick() {
  if (_action) _action();
}

void Button_Build_Select::Selected(bool on) {
  if (SelectionFrame) SelectionFrame->SetActive(on);
}

void Button_Build_Select::SetButtonSprite(const Sprite& sprite) {
  // An empty sprite falls back to the default picture, so a variant without a preview image still
  // has a look until an answer brings one.
  if (Picture) Picture->SetSprite(sprite ? sprite : DefaultButtonSprite);
}

// Visibility follows the action: a button with something to do is shown, and an empty action hides
// it.
void Button_Build_Select::SetupButton(const std::string& itemName, Action<> action) {
  _currentMapItemName = itemName;
  _action = std::move(action);
  GetObject().SetActive(static_cast<bool>(_action));
}

// The window

void Window_Build::Describe(Fields& f) {
  f("FindButton", FindButton);
  f("RenovateButton", RenovateButton);
  f("PremiumButton", PremiumButton);
  f("RebuildButton", RebuildButton);
  f("PreviewButtons", PreviewButtons);
  f("Button_Play_Level", PlayLevel);
  f("DifficultLevel", DifficultLevel);
  f("CommonSection", CommonSection).Required();
  f("BaseHintView", BaseHintView).Required();
  f("VariantHintView", VariantHintView).Required();
  f("TitleText", TitleText);
  f("DescriptionText", DescriptionText);
  f("RenovateButtonText", RenovateButtonText);
  f("PremiumButtonText", PremiumButtonText);
  f("FindButtonText", FindButtonText);
  f("ShowPriceOnPreview", ShowPriceOnPreview);
  f("HideBuildIcons", HideBuildIcons);
  f("ClickAudio", ClickAudio);
}

void Window_Build::DescribeOperations(Operations& op) {
  op("GetPreview", &Window_Build::GetPreview);
  op("SelectButton", &Window_Build::SelectButton);
  op("UpdateCostInfo", &Window_Build::UpdateCostInfo);
  op("Apply", &Window_Build::Apply);
  op("Find", &Window_Build::Find);
}

void Window_Build::OnStart() {
  CommonSection->GetTransform().SetParent(Ref<Transform>(&BaseHintView->GetTransform()), false);
  CommonSection->GetTransform().SetLocalScale({1, 1, 1});
  CommonSection->SetActive(false);
  ShowPanel(BaseHintView, false, false);
  ShowPanel(VariantHintView, false, false);
  if (!_subscribed) {
    EventManager::Subscribe(this, &Window_Build::OnWindowShow);
    EventManager::Subscribe(this, &Window_Build::OnMapClickEvent);
    EventManager::Subscribe(this, &Window_Build::OnPlayWindowOpen);
    _subscribed = true;
  }
  if (!PlayLevel) PlayLevel = FindComponent<Button_Play_Level>();
  if (DifficultLevel) DifficultLevel->SetActive(false);
  if (RebuildButton) RebuildButton->GetObject().SetActive(false);
}

void Window_Build::OnDestroy() {
  if (!_subscribed) return;
  EventManager::Unsubscribe(this, &Window_Build::OnWindowShow);
  EventManager::Unsubscribe(this, &Window_Build::OnMapClickEvent);
  EventManager::Unsubscribe(this, &Window_Build::OnPlayWindowOpen);
}

// A panel that is still shrinking counts as shown, because ShowPanel switches it off only when the
// tween ends. One under an inactive parent counts as hidden.
bool Window_Build::IsPanelShown(const Ref<SceneObject>& panel) const { return panel && panel->IsActiveInHierarchy(); }

bool Window_Build::IsOpen() const { return IsPanelShown(BaseHintView) || IsPanelShown(VariantHintView); }

// A panel pops up from small and shrinks away.
void Window_Build::ShowPanel(const Ref<SceneObject>& panel, bool on, bool animated) {
  if (!panel) return;
  Transform& transform = panel->GetTransform();
  // The transform owns both the pop-up and the shrinking tween, so this stops whichever is
  // running. Otherwise a shrink left over from closing would switch off a panel that has just been
  // opened again.
  Tween::KillOn(&transform);
  if (on) {
    panel->SetActive(true);
    transform.SetLocalScale({0.6f, 0.6f, 1});
    // OutBack carries the scale a little past full size before it settles, which gives the pop.
    Tween::Scale(transform, 1.f, 0.25f).SetEase(Ease::OutBack, 1.4f).SetOwner(&transform);
  } else if (animated && panel->IsActiveInHierarchy()) {
    Tween::Scale(transform, 0.6f, 0.15f).SetEase(Ease::InQuad, 1).SetOwner(&transform).OnComplete(this, [panel] {
      panel->SetActive(false);
    });
  } else {
    panel->SetActive(false);
    // Undoes the small scale of a tween that was cut short.
    transform.SetLocalScale({1, 1, 1});
  }
}

void Window_Build::SelectEffect(bool on) {
  if (_currentSlot) _currentSlot->SelectEffectState(on);
}

void Window_Build::OpenWindow(BuildSlot& slot, Controller_Build& controller, bool forRebuild) {
  // Closes at once, without the shrink, so that the IsOpen test below sees only panels opened by
  // this call.
  Hide(true);
  if (!_isAudioPlayed && ClickAudio != AudioEvent::Unknown) {
    Sound::Play(ClickAudio);
    _isAudioPlayed = true;
  }
  // SelectEffect acts on _currentSlot, so the old slot has to lose its effect before the pointer
  // changes and the new one gains it after.
  SelectEffect(false);
  _currentSlot = &slot;
  SelectEffect(true);
  _buildController = &controller;
  if (forRebuild) {
    OpenRebuildPanel();
  } else {
    SetupView();
    // Comes after SetupView, because the UpdateCostInfo inside it may switch this button on for a
    // variant that has no price.
    if (RebuildButton) RebuildButton->GetObject().SetActive(false);
  }
  // SetupView itself opens only the variant panel. For an item without variants nothing is up at
  // this point, and the base panel is shown here.
  if (!IsOpen() && _currentSlot) SetActiveBasePanel(true);
  // Hide has already fired this event without a slot, so listeners first hear of the closing and
  // then of the slot now open.
  EventManager::Fire(BuildingMeta_Window_BuildChanged{_currentSlot});
}

// The tutorial hears of a closing only if the base panel was up. With force the panels vanish at
// once, otherwise they shrink. The slot itself is kept, so ResetPreviousSlot can still reach it.
void Window_Build::Hide(bool force) {
  if (IsPanelShown(BaseHintView)) {
    ShowPanel(BaseHintView, false, !force);
    Controller_Tutorial::Instance()->EmitEvent("choose_renovation_window_closed");
  }
  if (IsPanelShown(VariantHintView)) ShowPanel(VariantHintView, false, !force);
  CommonSection->SetActive(false);
  // SetupPreviewPanel may have switched the icon off, so the slot is asked to refresh its mark.
  if (_currentSlot && _currentSlot->Icon && HideBuildIcons) _currentSlot->UpdateMark();
  _isAudioPlayed = false;
  SelectEffect(false);
  EventManager::Fire(BuildingMeta_Window_BuildChanged{});
}

void Window_Build::OnMapClick() {
  Hide(true);
  _isAudioPlayed = false;
  SelectEffect(false);
  if (RebuildButton) RebuildButton->GetObject().SetActive(false);
  // GetPreview may have put a variant on the slot that was never applied. A click on the map runs
  // the slot's Initialize again with the stored controller, while Hide alone does not.
  ResetPreviousSlot();
}

void Window_Build::ResetPreviousSlot() {
  if (_currentSlot && _buildController) _currentSlot->Initialize(_buildController.Get());
}

void Window_Build::SetActiveBasePanel(bool on) {
  if (on) {
    // Both panels go down without animation first, so the two are never up together and the pop-up
    // starts afresh even if this panel was already open.
    ShowPanel(BaseHintView, false, false);
    ShowPanel(VariantHintView, false, false);
    CommonSection->GetTransform().SetParent(Ref<Transform>(&BaseHintView->GetTransform()), false);
    CommonSection->GetTransform().SetLocalScale({1, 1, 1});
    ShowPanel(BaseHintView, true, true);
  } else {
    ShowPanel(BaseHintView, false, true);
  }
  CommonSection->SetActive(on);
}

void Window_Build::SetActiveVariantPanel(bool on) {
  if (on) {
    ShowPanel(BaseHintView, false, false);
    ShowPanel(VariantHintView, false, false);
    CommonSection->GetTransform().SetParent(Ref<Transform>(&VariantHintView->GetTransform()), false);
    CommonSection->GetTransform().SetLocalScale({1, 1, 1});
    ShowPanel(VariantHintView, true, true);
  } else {
    // The shared section goes back under the base panel, its resting place from OnStart, before
    // the variant panel shrinks.
    CommonSection->GetTransform().SetParent(Ref<Transform>(&BaseHintView->GetTransform()), false);
    CommonSection->GetTransform().SetLocalScale({1, 1, 1});
    ShowPanel(VariantHintView, false, true);
  }
  // The description, which carries the cost in SetupView, gives way to the variants while they are
  // shown.
  if (DescriptionText) DescriptionText->GetObject().SetActive(!on);
  CommonSection->SetActive(on);
}

void Window_Build::SetupView() {
  IBuildDataProvider* data = _currentSlot ? _currentSlot->Data() : nullptr;
  if (!data) return;
  const std::string& slotName = _currentSlot->BuildSlotName;
  const Ref<BuildItem> next = data->GetNextUpgradeOrDefault(slotName, _currentSlot->BuildItems);
  if (!next) return Hide(false);
  const std::optional<int> cost = data->GetBuildItemCost(slotName, next);
  if (!cost) return;
  const bool able = data->IsAbleToRenovate(slotName, next->ItemName);
  // Has to run before the texts below. It opens the variant panel, which decides whether a price
  // is added, and its UpdateCostInfo writes the same button texts, which are then replaced by
  // those for the next upgrade.
  SetupPreviewPanel();
  // With a cost of 3 the description reads as its translated text followed by 3 and the star.
  SetupText(DescriptionText, DescriptionID, Format("{0} {1}", *cost, SpriteRenovateStar));
  if (DifficultLevel && PlayLevel) DifficultLevel->SetActive(PlayLevel->IsDifficultLevel());
  std::optional<std::string> additional;
  if (ShowPriceOnPreview && IsPanelShown(VariantHintView)) additional = Format("{0} {1}", *cost, SpriteRenovateStar);
  if (able) {
    SetupText(RenovateButtonText, RenovateButtonID, additional);
    EnableRenovate(true);
  } else {
    SetupText(FindButtonText, FindButtonID, additional);
    EnableRenovate(false);
  }
  if (const std::optional<int> level = data->GetBuildItemLevel(slotName, next)) SetupTitle(slotName, *level);
}

// The choice of panel rests on the item the slot has now, while SetupView prices the next upgrade.
// Without a current item neither panel is touched, and OpenWindow falls back to the base one.
void Window_Build::SetupPreviewPanel() {
  const Ref<BuildItem> current = _currentSlot->CurrentBuildItem();
  if (!current) return;
  if (current->HaveVariant) {
    SetupPreviewButtons(0, true);
    SetActiveVariantPanel(true);
  } else {
    SetActiveVariantPanel(false);
  }
  if (HideBuildIcons && _currentSlot->Icon) _currentSlot->Icon->GetObject().SetActive(false);
}

void Window_Build::OpenRebuildPanel() {
  const Ref<BuildItem> current = _currentSlot->CurrentBuildItem();
  const std::vector<Ref<BuildItem>> previews = _currentSlot->GetPreviewItems();
  if (const std::optional<int> level = _currentSlot->UpgradeLvl()) SetupTitle(_currentSlot->BuildSlotName, *level);
  // Opened before the buttons are filled, so that UpdateCostInfo finds the variant panel up and
  // can add prices to the button texts.
  SetActiveVariantPanel(true);
  const auto found = std::ranges::find(previews, current);
  if (previews.empty() || found == previews.end()) return;
  // The distance from the start is the variant's index: a current item in third place gives 2, and
  // that button starts out selected.
  SetupPreviewButtons(static_cast<int>(found - previews.begin()), true);
  // Set after SetupPreviewButtons, whose UpdateCostInfo begins by switching this button off.
  if (RebuildButton) RebuildButton->GetObject().SetActive(true);
  Controller_Tutorial::Instance()->EmitEvent("choose_renovation_window");
}

// Gives each variant a button and selects one. Premium variants go to the ForPremium button and
// the others fill the ordinary ones in order, so button and variant indices can differ. With
// variants P (premium), A and B, and the premium button last of three, P takes button 2, A button
// 0 and B button 1.
void Window_Build::SetupPreviewButtons(int index, bool showPremiumWhenNotBought) {
  _buildVariants = _currentSlot->GetPreviewItems();
  if (_buildVariants.empty() || PreviewButtons.empty()) return;
  IBuildDataProvider* data = _currentSlot->Data();
  const auto premiumButton = std::ranges::find_if(PreviewButtons, [](const auto& b) { return b && b->ForPremium; });
  const auto premium = std::ranges::find_if(_buildVariants, [](const auto& item) { return item->IsPremium; });
  for (const Ref<Button_Build_Select>& button : PreviewButtons)
    if (button) button->ResetButton();
  int buttonIndex = 0;
  for (int i = 0; i < static_cast<int>(_buildVariants.size()); ++i) {
    const Ref<BuildItem>& variant = _buildVariants[i];
    Ref<Button_Build_Select> button;
    // When no button is marked ForPremium, a premium variant takes an ordinary one like the rest.
    if (variant->IsPremium && premiumButton != PreviewButtons.end()) {
      const bool shown =
          premium != _buildVariants.end() && (data->IsPremiumItemBought(variant->ItemName) || showPremiumWhenNotBought);
      if (!shown) continue;
      button = *premiumButton;
    } else {
      while (buttonIndex < static_cast<int>(PreviewButtons.size()) && PreviewButtons[buttonIndex]->ForPremium)
        ++buttonIndex;
      // Once the ordinary buttons run out the loop ends, and the variants that follow get no
      // button.
      if (buttonIndex >= static_cast<int>(PreviewButtons.size())) break;
      button = PreviewButtons[buttonIndex++];
    }
    // The captured i is an index into _buildVariants, not into the buttons. GetPreview comes
    // before UpdateCostInfo because it sets the _selectedItem that the costs are read for.
    button->SetupButton(variant->ItemName, {this, [this, i] {
                                              GetPreview(i);
                                              SelectButton(i);
                                              UpdateCostInfo();
                                            }});
    button->SetButtonSprite(variant->PreviewImage);
    button->Selected(false);
  }
  // The list was found not empty above, so the upper bound is at least 0, as clamp needs. With
  // three variants, 5 becomes 2 and -1 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(_buildVariants.size()) - 1);
  SelectButton(index);
  GetPreview(index);
  UpdateCostInfo();
}

// Puts the variant on the slot and remembers it as _selectedItem, which UpdateCostInfo prices and
// Apply builds on. An index out of range leaves the earlier selection in place.
void Window_Build::GetPreview(int index) {
  if (!_currentSlot || index < 0 || index >= static_cast<int>(_buildVariants.size())) return;
  _currentSlot->PreviewObject(_buildVariants[index]);
  _selectedItem = _buildVariants[index];
}

// The button of a variant is the one whose item it shows.
void Window_Build::SelectButton(int index) {
  if (index < 0 || index >= static_cast<int>(_buildVariants.size())) return;
  for (const Ref<Button_Build_Select>& button : PreviewButtons)
    if (button) button->Selected(button->ItemName() == _buildVariants[index]->ItemName);
}

// Chooses the button and its text for the selected variant. One with a price leads to renovating,
// to finding more, or to paying in both currencies if it is premium. One without a price is either
// owned, which leaves just RebuildButton, or a premium one that has not appeared yet, which costs
// spoons alone.
void Window_Build::UpdateCostInfo() {
  if (!_currentSlot || !_selectedItem) return;
  IBuildDataProvider* data = _currentSlot->Data();
  const std::string& slotName = _currentSlot->BuildSlotName;
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  const auto* info = event ? event->GetUpgradeItemInfo(slotName, _selectedItem->ItemName) : nullptr;
  const std::string cost = info ? std::to_string(info->Cost) : std::string();
  const std::string premiumCost = info ? std::to_string(info->PremiumCost) : std::string();
  const bool onPreview = ShowPriceOnPreview && IsPanelShown(VariantHintView);
  // Off by default; only the path without a price, further down, switches it on again.
  if (RebuildButton) RebuildButton->GetObject().SetActive(false);
  if (const std::optional<int> price = data->GetBuildItemCost(slotName, _selectedItem)) {
    const bool able = data->IsAbleToRenovate(slotName, _selectedItem->ItemName);
    if (able && _selectedItem->IsPremium) {
      std::optional<std::string> additional;
      if (onPreview)
        additional = Format("{0} {1} + {2} {3}", cost, SpriteRenovateStar, premiumCost, SpriteRenovateSpoons);
      SetupText(PremiumButtonText, RenovateButtonID, additional);
      EnablePremiumRenovate(true);
      return;
    }
    std::optional<std::string> additional;
    // The event's own cost is preferred. Without an entry for the item the string is empty, and
    // the provider's price stands in.
    if (onPreview) additional = Format("{0} {1}", cost.empty() ? std::to_string(*price) : cost, SpriteRenovateStar);
    SetupText(able ? RenovateButtonText : FindButtonText, able ? RenovateButtonID : FindButtonID, additional);
    EnableRenovate(able);
    return;
  }
  // Not on offer: an owned variant, to go back to; or a premium one never owned, for its spoons.
  if (RebuildButton) RebuildButton->GetObject().SetActive(true);
  if (_selectedItem->IsPremium && !data->IsItemAppeared(_selectedItem->ItemName)) {
    SetupText(PremiumButtonText, RenovateButtonID, Format("{0} {1}", premiumCost, SpriteRenovateSpoons));
    EnablePremiumRenovate(true);
    if (RebuildButton) RebuildButton->GetObject().SetActive(false);
  } else {
    if (RenovateButton) RenovateButton->GetObject().SetActive(false);
    if (FindButton) FindButton->GetObject().SetActive(false);
    if (PremiumButton) PremiumButton->GetObject().SetActive(false);
  }
}

// The additional part is the price, or nothing when the panel shows none. Without a locale
// controller the word Cost replaces the translation.
void Window_Build::SetupText(const Ref<Text>& field, const std::string& key,
                             const std::optional<std::string>& additional) {
  if (!field) return;
  const Ref<Controller_Locale>& locale = Controller_Locale::Instance();
  field->SetText(locale ? Controller_Locale::Trans(key) + " " + additional.value_or("")
                        : "Cost " + additional.value_or(""));
}

// Renovate and Find exclude each other, and the premium button goes off in both cases.
void Window_Build::EnableRenovate(bool on) {
  if (RenovateButton) RenovateButton->GetObject().SetActive(on);
  if (FindButton) FindButton->GetObject().SetActive(!on);
  if (PremiumButton) PremiumButton->GetObject().SetActive(false);
}

void Window_Build::EnablePremiumRenovate(bool on) {
  if (PremiumButton) PremiumButton->GetObject().SetActive(on);
  if (RenovateButton) RenovateButton->GetObject().SetActive(!on);
  if (FindButton) FindButton->GetObject().SetActive(!on);
}

void Window_Build::SetupTitle(const std::string& slotName, int level) {
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  std::string city = event ? event->CurCityName() : std::string();
  const Ref<Controller_Map_Build>& build = Controller_Map_Build::Instance();
  // In a town with its own building the current city's name replaces the event's, so the title key
  // is built from the right one.
  if (build && build->IsCurCityIsBuildMeta()) city = CityHelper::CurCityName();
  if (TitleText) TitleText->SetText(Controller_Locale::Trans(Format(TitleIdFormat, city, slotName, level)));
}

void Window_Build::Apply(bool rebuild) {
  if (!_currentSlot) return;
  const Ref<BuildSlot> slot = _currentSlot;
  if (rebuild) {
    // Only a rebuild passes the selected variant on. The plain build below passes an empty
    // argument and uses _selectedItem just to decide on the event.
    slot->Rebuild(_selectedItem);
  } else {
    slot->BuildObject({});
    const auto& items = slot->BuildItems;
    // Neither Hide nor OpenWindow clears _selectedItem, so it may still belong to a slot opened
    // earlier. The search makes sure it is one of this slot's items before the event is fired.
    if (_selectedItem && _selectedItem->HaveVariant && std::ranges::find(items, _selectedItem) != items.end())
      EventManager::Fire(ExtraMap_HaveVariantRenovated{});
  }
  Controller_Tutorial::Instance()->EmitEvent("build_window");
  // The window starts to close before the event goes out, so the slot's selection effect is
  // already off when listeners react.
  Hide(false);
  EventManager::Fire(BuildingMeta_ApplyBuild{});
}

// The map's own play button leads to the level that earns points; a town adds its own way to a level.
void Window_Build::Find() {
  Hide(true);
  if (PlayLevel) PlayLevel->TryOpenForPlayForce();
  // Still set at this point, because Hide does not clear the controller.
  if (_buildController) _buildController->OnFind();
}
