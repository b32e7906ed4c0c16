// The ring that points at the fort's painting while its last piece waits to fly in.

#include "base/enum.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/views/ui_view.h"
#include "events/board_events.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/views/fortress_puzzle.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// Shows its own object while the last piece is collected, not yet in place, and a passed line asked for it. The
/// one in the story popup also stays hidden while the painting is open, which the painting reports on closing.
class TutorialFortressCustomKeyChecker final : public Component {
 public:
  NAMED_MEMBER_ENUM(Type, FromDialogue, LastPiece);

  void Describe(Fields& f) override {
    f("Type", _type);
    f("Puzzle", _puzzle);
  }

  void Inject(Container& container) override {
    Component::Inject(container);
    // Watched for the object's whole life: the marker hides itself, and must still come back.
    auto& keys = UserData::Instance()->EventDataLocal->CustomKeyList;
    Streams::AnyOf(keys.ObserveAdd().AsUnit(), keys.ObserveReplace().AsUnit(), keys.ObserveRemove().AsUnit())
        .BatchFrame()
        .Subscribe(this, [this] { Refresh(); });
    MessageBroker::Receive<UIViewPush>()
        .Where(
            [](const UIViewPush& push) { return push.UIView && push.UIView->ViewName() == ViewDB::FortressDialogue; })
        .Subscribe(this, [this](const UIViewPush&) { Refresh(); });
    MessageBroker::Receive<FortressTutorialUpdate>().Subscribe(this, [this] { Refresh(); });
    Refresh();
  }

 private:
  void Refresh() {
    const bool waiting = FortressPuzzle::IsLastPieceWaiting(*UserData::Instance()->EventDataLocal);
    const bool covered = _type == Type::FromDialogue && _puzzle && _puzzle->IsActiveSelf();
    GetObject().SetActive(waiting && !covered);
  }

  Type _type = Type::FromDialogue;
  Ref<SceneObject> _puzzle;
};
REGISTER_COMPONENT(TutorialFortressCustomKeyChecker);

}  // namespace
