/*
 * Decides whether an event's start page is due, fills the page and sends the player to the event's
 * map on confirmation. EventStartWindows::TryShowFor asks the event's handler, marks the notice as
 * shown and queues the window, after loading a town's own page where the level type is
 * ExtraContent. Show then picks the content holder for the level type, places texts and buttons
 * from it, and starts the truck's reveal. While the window is enabled, events keep its timer and
 * language current and close it when its event ends. The level type given to Show steers all of
 * this, so Show must run before the rest means anything.
 */
#include "cooking/ui/window_events/window_event_start.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/content_extra_level.h"
#include "cooking/map/handlers/handler_base_custom_map.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/extra_map_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Window_Event_Start);

namespace {

constexpr const char* DescriptionKey = "MapUI.Window_Event_Start.description_{0}";

}  // namespace

// Each of these may be left unset; the code that fills or animates the truck tests them one by
// one.
void Components_Food_Truck::Describe(Fields& f) {
  f("ChefImage", ChefImage);
  f("DishImage", DishImage);
  f("ChefHolder", ChefHolder);
  f("TruckItems", TruckItems);
  f("Curtains", Curtains);
}

void Window_Event_Start::Describe(Fields& f) {
  f("EventContent", EventContent);
  f("ExtraContent", ExtraContent).Required();
  f("CloseButton", CloseButton).Required();
  f("ConfirmButton", ConfirmButton).Required();
  f("FoodTruck", FoodTruck);
  f("LargeFoodTruck", LargeFoodTruck);
  f("FC_DishImages", FC_DishImages);
}

// The buttons are wired once here and not in Show, so showing the window again adds no second
// handler.
void Window_Event_Start::OnWake() {
  CloseButton->OnClick.Add(this, &Window_Event_Start::Close);
  ConfirmButton->OnClick.Add(this, &Window_Event_Start::Confirm);
}

void Window_Event_Start::OnEnable() {
  EventManager::Subscribe(this, &Window_Event_Start::OnActiveChange);
  EventManager::Subscribe(this, &Window_Event_Start::OnTimerChange);
  EventManager::Subscribe(this, &Window_Event_Start::OnLanguageChange);
}

void Window_Event_Start::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Event_Start::OnActiveChange);
  EventManager::Unsubscribe(this, &Window_Event_Start::OnTimerChange);
  EventManager::Unsubscribe(this, &Window_Event_Start::OnLanguageChange);
  // Stops a reveal still under way, so that it does not go on moving the parts of a hidden window.
  _seq.Kill();
}

void Window_Event_Start::Show(::LevelType levelType, const Ref<SceneObject>& content) {
  _levelType = levelType;
  // Forgotten first, so that if no holder is found, the texts and timer of an earlier event are
  // not filled in.
  _holder = nullptr;
  // Has to come before PlaceContent, which sets ExtraContent to Normal once a town's page is in
  // place.
  ExtraContent->SetupForLevel(levelType);
  // The renovation's towns each bring their own page; the other events have theirs in the window.
  if (levelType == ::LevelType::ExtraContent) {
    PlaceContent(content);
  } else {
    // The pointer leads into EventContent, so the list must not change while the window uses it.
    // If two entries share a level type, the last one wins.
    for (const Holder_Content& holder : EventContent)
      if (holder.LevelType == levelType) _holder = &holder;
  }
  if (_holder) SetupHolder(*_holder);
  SetupPictures();
  Controller().Show();
}

// Puts a town's own page into the window and makes it the current holder. When the content or its
// component is missing, it logs the error and leaves _holder null, so the window still opens, but
// without a description or a timer.
void Window_Event_Start::PlaceContent(const Ref<SceneObject>& content) {
  if (!content) {
    const Handler_Base_Custom_Map* handler = MapHandler::GetCustomMapHandler(_levelType);
    Log::TraceErrorFormat(Tag_Cooking_Log::Window,
                          "Window_Event_Start: Get not Content_Event_Start_Window_Extra for {0}",
                          handler ? handler->CurCityName() : std::string());
    return;
  }
  const Ref<SceneObject> placed = Instantiate(content, Ref<Transform>(&ExtraContent->GetTransform()));
  placed->GetTransform().SetAnchoredPosition({0, 0});
  placed->SetActive(true);
  const Ref<Content_Event_Start_Window_Extra> extra = placed->GetComponent<Content_Event_Start_Window_Extra>();
  if (!extra) {
    Log::TraceError(Tag_Cooking_Log::Window,
                    "Window_Event_Start: cannot find Content_Event_Start_Window_Extra component on content.");
    // Hidden because a page without the component gives the window no texts or positions to work
    // with.
    placed->SetActive(false);
    return;
  }
  // Kept in a member, because _holder goes on pointing at it after this call, for the timer and
  // for a change of language.
  _extraHolder = extra->Content;
  _extraHolder.LevelType = _levelType;
  // A page that brings only its picture and words uses the window's own text and timer for them.
  if (!EventContent.empty()) {
    // Only the first entry of EventContent lends its texts, whatever level type that entry is for.
    if (!_extraHolder.EventDesc) _extraHolder.EventDesc = EventContent.front().EventDesc;
    if (!_extraHolder.TimerText) _extraHolder.TimerText = EventContent.front().TimerText;
  }
  _holder = &_extraHolder;
  // Its picture takes the place of the window's own.
  ExtraContent->SetupForLevel(::LevelType::Normal);
}

// Runs on each Show that finds a holder and again on a change of language, so it must be able to
// run repeatedly on the same holder.
void Window_Event_Start::SetupHolder(const Holder_Content& holder) {
  // A holder without a marker leaves the button where it stands.
  if (holder.CloseButtonPosition) CloseButton->GetTransform().SetPosition(holder.CloseButtonPosition->Position());
  if (holder.ConfirmButtonPosition) ConfirmButton->GetTransform().SetPosition(holder.ConfirmButtonPosition->Position());
  // No real timer has -1 minutes, so the next timer event is sure to write the text blanked below,
  // in the current language.
  _lastEventMinutes = -1;
  if (holder.TimerText) holder.TimerText->SetText("");
  if (!holder.EventDesc) return;
  // The most particular text there is: the event's town's, then the run's own, then the kind's.
  const Handler_Base_Custom_Map* handler = MapHandler::GetCustomMapHandler(_levelType);
  // The food court puts its CommonDescStr in the town's place. Without a handler the place is
  // empty, and the search goes on to the next key.
  const std::string place = _levelType == ::LevelType::FoodCourt ? holder.CommonDescStr
                            : handler                            ? handler->CurCityName()
                                                                 : std::string();
  // For a town named Town the first key is MapUI.Window_Event_Start.description_Town. The last,
  // CommonDescStr, is looked up as it stands, without that prefix. The first key with a text ends
  // the search; if none has one, the description keeps what it showed.
  for (const std::string& key :
       {Format(DescriptionKey, place), Format(DescriptionKey, MapHandler::GetCurEventName(_levelType).value_or("")),
        holder.CommonDescStr}) {
    if (const std::optional<std::string> text = Localization::Find(key)) return holder.EventDesc->SetText(*text);
  }
}

void Window_Event_Start::SetupPictures() {
  // A reveal left from an earlier Show would otherwise drive the same parts as the new one.
  _seq.Kill();
  _seq = TweenSequence(this);
  if (_levelType == ::LevelType::ExtraMap) {
    // The truck's chef and dish come from the content server; until they do, the window's own stand in.
    if (const auto& truck = Controller_Extra_Map::Instance()) {
      // An empty sprite means that the picture is not there yet, and the image is then left alone.
      if (const Sprite chef = truck->GetDownloadedImage(FoodTruckImage::Chef); chef && FoodTruck.ChefImage)
        FoodTruck.ChefImage->SetSprite(chef);
      if (const Sprite dish = truck->GetDownloadedImage(FoodTruckImage::Dish); dish && FoodTruck.DishImage)
        FoodTruck.DishImage->SetSprite(dish);
    }
    RevealTruck(FoodTruck);
  } else if (_levelType == ::LevelType::LargeFT) {
    if (const auto& truck = Controller_Large_FT::Instance()) {
      if (const Sprite chef = truck->GetDownloadedImage(FoodTruckImage::Chef); chef && LargeFoodTruck.ChefImage)
        LargeFoodTruck.ChefImage->SetSprite(chef);
      if (const Sprite dish = truck->GetDownloadedImage(FoodTruckImage::Dish); dish && LargeFoodTruck.DishImage)
        LargeFoodTruck.DishImage->SetSprite(dish);
    }
    RevealTruck(LargeFoodTruck);
  } else if (_levelType == ::LevelType::FoodCourt) {
    if (const auto& court = Controller_Food_Court::Instance()) {
      for (size_t i = 0; i < FC_DishImages.size(); ++i) {
        // The place in FC_DishImages is also the number of the downloaded dish, so the order of
        // that list matters.
        const Sprite dish = court->GetDownloadedImage(static_cast<int>(i));
        if (dish && FC_DishImages[i]) FC_DishImages[i]->SetSprite(dish);
      }
    }
  }
}

void Window_Event_Start::RevealTruck(const Components_Food_Truck& truck) {
  if (truck.TruckItems) truck.TruckItems->SetActive(true);
  if (truck.Curtains) {
    truck.Curtains->GetObject().SetActive(true);
    _seq = _seq.Insert(1.3f, Tween::Fade(truck.Curtains.Get(), 0, 0.4f).From(1));
  }
  if (truck.ChefHolder) {
    Transform& chef = *truck.ChefHolder;
    // Set at once and not by the tween, which starts only at 2.1; until then the chef would stand
    // there in full size.
    chef.SetLocalScale(0);
    _seq = _seq.Insert(2.1f, Tween::Scale(&chef, 1, 0.35f).SetEase(Ease::OutBack));
    if (truck.ChefImage) _seq = _seq.Insert(2.1f, Tween::Fade(truck.ChefImage.Get(), 1, 0.35f).From(0));
  }
}

void Window_Event_Start::OnActiveChange(const ExtraMap_EventActiveChange& e) {
  // The event may tell of a start as well as an end, so the handler's availability decides whether
  // to close.
  if (e.LevelType == _levelType && !MapHandler::IsCustomMapAvailable(_levelType)) Close();
}

void Window_Event_Start::OnTimerChange(const ExtraMap_TimerChange& e) {
  if (e.LevelType != _levelType || !_holder || !_holder->TimerText) return;
  if (!e.IsAvailable || !MapHandler::IsCustomMapAvailable(_levelType)) {
    // Forgets the last value: if the event stopped at 12 minutes and came back at 12, the blanked
    // text would otherwise stay blank.
    _lastEventMinutes = -1;
    return _holder->TimerText->SetText("");
  }
  const int minutes = e.Timer.Span.Minutes();
  // Stores the new value and compares the old one, so the text is written only on a change: two
  // events at 12 minutes write once, and the next at 11 writes again.
  if (std::exchange(_lastEventMinutes, minutes) != minutes) _holder->TimerText->SetText(e.Timer.PrettyShortWithDays());
}

void Window_Event_Start::OnLanguageChange(const Settings_LanguageChange&) {
  // Also blanks the timer, which the next timer event fills again.
  if (_holder) SetupHolder(*_holder);
}

void Window_Event_Start::Confirm() {
  // The window is hidden before the trip starts, and _levelType still holds the destination. Where
  // there is no MapStarter, the handler makes the trip itself.
  Close();
  if (const auto& map = MapStarter::Instance())
    map->TryGoToCustomMap(_levelType);
  else
    MapHandler::TryGoToCustomMap(_levelType);
}

void Window_Event_Start::Close() { Controller().Hide(); }

void MapStarter::OpenWindow_Event_Start(::LevelType levelType, const Ref<SceneObject>& content) {
  // The level type and content are captured by value, so the callback does not depend on this
  // call's arguments still being there.
  SafeOpenWindow<Window_Event_Start>(
      [levelType, content](Window_Event_Start& window) { window.Show(levelType, content); });
}

namespace {

// For ExtraContent an empty content is allowed: PlaceContent logs it and the page opens bare.
void ShowStartPage(::LevelType type, const Ref<SceneObject>& content = {}) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Event_Start>(
      [type, content](Window_Event_Start& window) { window.Show(type, content); });
}

}  // namespace

// True means that the page was asked for, not that it is already on the screen: it may still be
// loading or waiting in the window queue.
bool EventStartWindows::TryShowFor(::LevelType type) {
  Handler_Base_Custom_Map* event = MapHandler::GetCustomMapHandler(type);
  // A notice already shown, an event that has already appeared or a map now active each rule the
  // page out, as does a level type without a handler.
  if (!event || !event->CanShowNotice() || event->IsNoticeShown() || event->IsEventAppeared() || event->IsMapActive())
    return false;
  // Marked before the load starts and not when the page opens, so that a second call during the
  // load does not queue the page twice.
  event->SetIsNoticeShown(true);
  if (type != ::LevelType::ExtraContent) {
    ShowStartPage(type);
    return true;
  }
  // A renovation town dresses the page from its own bundle; the page opens bare rather than never.
  const std::string city = event->CurCityName();
  // For a city named Town this asks for ExtraContent_Town. The callbacks capture only the type,
  // since the handler pointer is not needed once the answer comes.
  ILoader_Window_Content::Instance()
      .SafeLoadExtraContent("Window_Event_Start", city, "ExtraContent_" + city)
      .Then([type](const Ref<SceneObject>& content) { ShowStartPage(type, content); })
      .Catch([type](const Failure&) { ShowStartPage(type); });
  return true;
}
