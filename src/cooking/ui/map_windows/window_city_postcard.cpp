/*
 * Shows a city's postcard and reports the city as appeared when the window goes away. The window
 * passes the city's name to the card, which sets the localized text and places the city's look in
 * its view. The name is also kept for the closing event.
 */
#include "cooking/ui/map_windows/window_city_postcard.h"

#include "base/format.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/common/locale_text.h"
#include "cooking/ui/map/city_look.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Postcard_City);
REGISTER_COMPONENT(Window_City_Postcard);

namespace {

/// A tap beside the card closes it only after this, so that the tap that brought the player here does not.
constexpr float BackgroundHideDelay = 1;

}  // namespace

void Postcard_City::Describe(Fields& f) {
  f("TextIdPrefix", TextIdPrefix).Required();
  f("Text", Text).Required();
  f("View", View).Required();
  f("Stamp", Stamp).Required();
  f("Emblem", Emblem).Required();
}

void Postcard_City::Init(const std::string& cityName) {
  if (cityName.empty()) return;
  // Prefix "A" and city "B" give the text id "A.B"; UpdateText then applies the new id.
  Text->Id = Format("{0}.{1}", TextIdPrefix, cityName);
  Text->UpdateText();
  ShowLook(cityName);
}

void Postcard_City::ShowLook(const std::string& cityName) {
  // Removes the look from an earlier call, so that looks do not pile up in the view.
  if (_look) _look->Destroy();
  _look = {};
  const Ref<City_Look> look = City_Look::Find(cityName);
  // A town without a look gets an empty view rather than another town's.
  Stamp->SetActive(bool(look));
  if (!look)
    return Log::TraceWarningFormat(Tag_Cooking_Log::Window, "Postcard_City: no look for the city {0}", cityName);
  // Keeps the created instance, not the look it was made from, because this is what the next call
  // destroys.
  _look = &Instantiate(look, View)->GetObject();
  Emblem->SetSprite(look->Emblem);
}

void Window_City_Postcard::Describe(Fields& f) { f("Postcard", _postcard).Required(); }

void Window_City_Postcard::OnWake() {
  EventManager::Subscribe(this, &Window_City_Postcard::OnWindowDisapper);
  // The second counts from waking, not from Show.
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendInterval(BackgroundHideDelay)
             .AppendCallback({this, [this] { Controller().BackgroundHide = true; }});
}

void Window_City_Postcard::OnDestroy() {
  _seq.Complete();
  EventManager::Unsubscribe(this, &Window_City_Postcard::OnWindowDisapper);
}

void Window_City_Postcard::Show(const std::string& cityName) {
  Controller().Show();
  SetupPoster(cityName);
}

void Window_City_Postcard::SetupPoster(const std::string& cityName) {
  // An empty name leaves both the card and the stored city as they were.
  if (cityName.empty()) return;
  _cityName = cityName;
  _postcard->Init(cityName);
}

void Window_City_Postcard::OnWindowDisapper(const Window_Disapper& e) {
  // Without a stored name, as when the window closes before Show has set one, nothing is applied.
  if (IsOwn(e.Window) && !_cityName.empty()) Controller_City::Instance()->ApplyCityAppear(_cityName);
}
