#pragma once

#include <vector>

#include "cooking/ui/window_events/event_window_contents.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/tween/tween.h"
#include "ids/level_type.h"

class Button;
class Content_Extra_Level;
class Image;
struct ExtraMap_EventActiveChange;
struct ExtraMap_TimerChange;
struct Settings_LanguageChange;

/// The pictures of a truck's start page: its chef, behind curtains that open on the dish.
struct Components_Food_Truck {
  void Describe(Fields& f);

  Ref<Image> ChefImage, DishImage;
  Ref<Transform> ChefHolder;
  Ref<SceneObject> TruckItems;
  Ref<Image> Curtains;
};

/// An event map's start page: what the event is, how long it runs, and the way onto its map.
class Window_Event_Start final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  /// `content` is an event's own page from its city's start-window bundle, or none.
  void Show(::LevelType levelType, const Ref<SceneObject>& content = {});
  ::LevelType ShownLevelType() const { return _levelType; }

  std::vector<Holder_Content> EventContent;
  Ref<Content_Extra_Level> ExtraContent;
  Ref<Button> CloseButton, ConfirmButton;
  Components_Food_Truck FoodTruck, LargeFoodTruck;
  std::vector<Ref<Image>> FC_DishImages;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnActiveChange(const ExtraMap_EventActiveChange& e);
  void OnTimerChange(const ExtraMap_TimerChange& e);
  /// The words again in the new language; the timer too, at its next tick.
  void OnLanguageChange(const Settings_LanguageChange&);
  void PlaceContent(const Ref<SceneObject>& content);
  void SetupHolder(const Holder_Content& holder);
  void SetupPictures();
  void RevealTruck(const Components_Food_Truck& truck);
  void Confirm();
  void Close();

  ::LevelType _levelType = ::LevelType::ExtraMap;
  const Holder_Content* _holder = nullptr;
  Holder_Content _extraHolder;
  int _lastEventMinutes = -1;
  TweenSequence _seq;
};

namespace EventStartWindows {
/// The first tap of a run on an event map's entry opens its start page, whose Let's go leads on to the map; false
/// once the run has been announced.
bool TryShowFor(::LevelType type);
}  // namespace EventStartWindows
