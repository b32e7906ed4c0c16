// The markers of the cooking cities on the lobby's map.

#include "base/format.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/input/collider.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/level_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/term_format.h"

namespace {

/// Above most map objects: a city marker wins a tap it shares.
constexpr int ArrowOrder = 90;

/// Stands for one city: open, or locked with the keys of the city before it.
class RegionalArrow final : public InteractionObj {
 public:
  // Init and SetLevelLock use these references without a null check, so each one is required.
  void Describe(Fields& f) override {
    f("City", _cityName).Required();
    f("Lock", _objLock).Required();
    f("Completed", _objCompleted).Required();
    f("Keys", _txtLock1).Required();
    f("Total", _txtLock2).Required();
    f("Progress", _progress).Required();
  }
  InteractionType interactionType() const override { return InteractionType::RegionalArrow; }

  // Rebuilds the whole marker from the controllers' current state and keeps no running count, so
  // it can be called at any time and any number of times.
  void Init() {
    // With no gate city both counts stay 0.
    const CityInfo* gate = RegionalController::GateCity(_cityName);
    const int total = gate ? RegionalController::LevelCount(*gate) : 0;
    const int keys = gate ? Controller_Progress::Instance()->GetRecommendationCountForCity(gate->Name) : 0;
    _isComplete = RegionalController::IsCityEnterable(_cityName);
    const bool isNext = IsNextCity();
    // The key count shows only on the next city; a locked city further on shows its lock alone.
    _progress->SetActive(isNext);
    // Init runs again after each level end, so the endless punch started below must be stopped
    // first, or loops would pile up on the lock. This also stills it once the city is no longer
    // the next one.
    Tween::KillOn(_objLock);
    if (isNext) {
      // The count is split over two texts: 12 keys of 40 read "12" and "/40".
      _txtLock1->SetText(ToText(keys));
      _txtLock2->SetText(Format("/{0}", total));
      Tween::PunchScale(_objLock, Vector3::All(0.12f), 1.2f).SetLoops(-1).SetOwner(_objLock);
    }
    SetLevelLock(_isComplete);
  }

  void SetLevelLock(bool complete) {
    _objCompleted->SetActive(complete);
    _objLock->SetActive(!complete);
    // The touch router reads the marker's own colliders: each follows its look by its offset.
    const auto follow = [this](size_t index, const Ref<SceneObject>& look, bool enabled) {
      // A marker may have fewer colliders than looks; a missing one is skipped.
      if (index >= _colliders.size()) return;
      const Vector3 at = look->GetTransform().LocalPosition();
      _colliders[index]->Offset = {at.x, at.y};
      _colliders[index]->SetEnabled(enabled);
    };
    follow(0, _objCompleted, complete);
    follow(1, _objLock, !complete);
  }

  // An open city shows its popup, the next city shows its lock popup, and a city beyond that gets
  // only a toast naming the current city.
  void OnClicked() override {
    LobbyClicks::PlaySound();
    if (_isComplete) {
      const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, _cityName);
      const CityInfo* city = Controller_City::Instance()->GetCityByName(_cityName);
      // The popup stays open even when the city is not found; only the jump to a level is skipped.
      if (!popup || !city) return;
      if (const LevelInfo* level = RegionalController::FindActiveLevel(*city)) popup->Jump(level->Id);
    } else if (!IsNextCity()) {
      const std::string current = Controller_Progress::Instance()->CurrentCityName();
      BubbleupNoticeView::Toast(
          AppUtils::TermFormat("region_unlock_condition_tips3", AppUtils::TermFormat(current + "_name")));
    } else {
      // The false tells RegionalLockPopup that it was not opened from the region popup, so its
      // button moves the map.
      UIViewController::ShowView(ViewDB::RegionalLock, _cityName, false);
    }
  }

 private:
  void OnWake() override {
    order = ArrowOrder;
    // Collected before OnStart runs Init, which needs them. The first collider serves the open
    // look, the second the lock.
    _colliders = GetComponents<CircleCollider2D>();
    EventManager::Subscribe(this, &RegionalArrow::OnLevelEnd);
    EventManager::Subscribe(this, &RegionalArrow::OnProgressCheat);
  }
  void OnStart() override { Init(); }
  void OnDestroy() override {
    EventManager::Unsubscribe(this, &RegionalArrow::OnLevelEnd);
    EventManager::Unsubscribe(this, &RegionalArrow::OnProgressCheat);
  }
  void OnLevelEnd(const Level_End&) { Init(); }
  void OnProgressCheat(const Cheats_ProgressCheat&) { Init(); }

  // False when no city follows the current one.
  bool IsNextCity() const {
    const CityInfo* next = Controller_City::Instance()->GetNextCity(Controller_Progress::Instance()->CurrentCityName());
    return next && next->Name == _cityName;
  }

  std::string _cityName;
  Ref<SceneObject> _objLock;
  Ref<SceneObject> _objCompleted;
  Ref<Text> _txtLock1;
  Ref<Text> _txtLock2;
  Ref<SceneObject> _progress;
  std::vector<Ref<CircleCollider2D>> _colliders;
  // Set by Init and read by OnClicked, so a tap acts on the state last drawn.
  bool _isComplete = false;
};

}  // namespace

REGISTER_COMPONENT(RegionalArrow);
