// A family of ducks on the map, there between two tasks and in the mood of the spot: glum by a dirty beach, paddling
// once it is clean.

#include <vector>

#include "base/enum.h"
#include "base/fields.h"
#include "base/task.h"
#include "engine/animation/animator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/quests/quest_controller.h"

namespace {

class CustomDuckFamily final : public Component {
 public:
  NAMED_MEMBER_ENUM(StateParent, Idle, Sad);
  NAMED_MEMBER_ENUM(StateBaby, Idle, Sad, Happy);

  void Describe(Fields& f) override {
    f("anim_dad", _dad);
    f("anim_mom", _mom);
    f("anim_baby", _babies);
    f("state_dad", _dadState);
    f("state_mom", _momState);
    f("state_baby", _babyState);
    f("enableQuest", _enableQuest);
    f("disableQuest", _disableQuest);
  }

 private:
  void OnStart() override {
    GetObject().SetActive(false);
    WatchQuests().Forget();
  }

  Task<> WatchQuests() {
    co_await Wait::Until([] { return bool(QuestController::Instance()); });
    const Ref<QuestController> quests = QuestController::Instance();
    // Each stream tells its current state at once, so the family takes its place as soon as it subscribes.
    const auto apply = [this] { ApplyVisibility(); };
    if (_enableQuest > 0 && _disableQuest > 0) {
      Streams::AnyOf(quests->ObservableQuestClear(_enableQuest), quests->ObservableQuestClear(_disableQuest))
          .Subscribe(this, apply);
    } else if (_enableQuest > 0 || _disableQuest > 0) {
      quests->ObservableQuestClear(_enableQuest > 0 ? _enableQuest : _disableQuest).Subscribe(this, [apply](bool) {
        apply();
      });
    } else {
      ApplyVisibility();
    }
  }

  void ApplyVisibility() {
    const Ref<QuestController> quests = QuestController::Instance();
    if (!quests) return;
    if (_disableQuest > 0 && quests->IsQuestClear(_disableQuest)) return GetObject().SetActive(false);
    // Before its first task, the family keeps whatever it shows.
    if (_enableQuest != 0 && !quests->IsQuestClear(_enableQuest)) return;
    GetObject().SetActive(true);
    SetMood(_dad, _dadState == StateParent::Sad ? "dadduck_sad" : "dadduck_idle");
    SetMood(_mom, _momState == StateParent::Sad ? "momduck_sad" : "momduck_idle");
    const char* baby = _babyState == StateBaby::Sad     ? "babyduck_sad"
                       : _babyState == StateBaby::Happy ? "babyduck_swim"
                                                        : "babyduck_idle";
    for (const Ref<Animator>& duckling : _babies) SetMood(duckling, baby);
  }

  static void SetMood(const Ref<Animator>& duck, const char* trigger) {
    if (duck) duck->SetTrigger(trigger);
  }

  Ref<Animator> _dad, _mom;
  std::vector<Ref<Animator>> _babies;
  StateParent _dadState = StateParent::Idle, _momState = StateParent::Idle;
  StateBaby _babyState = StateBaby::Idle;
  int _enableQuest = 0, _disableQuest = 0;
};

}  // namespace

REGISTER_COMPONENT(CustomDuckFamily);
