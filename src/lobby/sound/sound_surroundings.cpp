/*
 * Turns the lobby's global messages and singletons into the narrow streams and yes-or-no questions
 * that the sound code listens to. The streams map broker messages to small values as they arrive
 * and keep nothing here, while the questions look at the current state when they are asked. Only
 * the settings are held, resolved once from the container when the adapter is built.
 */
#include "lobby/sound/sound_surroundings.h"

#include "base/message_broker.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "events/board_events.h"
#include "lobby/data/data_item.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "views/base_popup.h"

namespace {

class LobbySurroundings final : public SoundSurroundings {
 public:
  explicit LobbySurroundings(Container& container) : _settings(container.Resolve<UserData>()->Settings) {}

  ReadOnlyReactiveProperty<bool> OptionBGM() const override { return _settings->OptionBGM; }
  ReadOnlyReactiveProperty<bool> OptionSoundEffect() const override { return _settings->OptionSoundEffect; }

  Observable<MergeBoardIdent> BoardChanges() const override {
    return MessageBroker::Receive<BoardChanged>().Select([](const BoardChanged& change) { return change.Ident; });
  }
  Observable<MergedItem> Merges() const override {
    return MessageBroker::Receive<Msg::ItemMerge>().Select([](const Msg::ItemMerge& merge) {
      // Level and category both come from the dragged item, not from the result: a merge of two
      // level 3 items reports level 3.
      const ItemCategory chain = DataItem::GetCategory(merge.From);
      return MergedItem{DataItem::GetLevel(merge.From),
                        chain == ItemCategory::XP || chain == ItemCategory::shijian_jingyanzhi};
    });
  }
  Observable<SpawnSound> Spawns() const override {
    return MessageBroker::Receive<ItemSpawn>().Select([](const ItemSpawn& spawn) {
      using enum ItemSpawn::SpawnedFrom;
      if (spawn.spawnedFrom == FromCoord || spawn.spawnedFrom == ByConsumed) return SpawnSound::Produced;
      // Any source beyond the three named here is reported as Silent.
      return spawn.spawnedFrom == ByBubble ? SpawnSound::Bubble : SpawnSound::Silent;
    });
  }

  Observable<std::string> ViewsPushedOrPopped() const override {
    const auto nameOf = [](const auto& message) { return message.UIView->ViewName(); };
    // One stream for both directions: a listener that must know whether the view came or went asks
    // IsOnViewStack.
    return MessageBroker::Receive<UIViewPush>().Select(nameOf).Merge(
        MessageBroker::Receive<UIViewPop>().Select(nameOf));
  }
  Observable<> ViewStackClears() const override { return MessageBroker::Receive<UIViewStackUpdate>().AsUnit(); }
  bool IsOnViewStack(std::string_view view) const override {
    const auto views = UIViewController::Instance();
    return views && views->ContainsName(view);
  }
  bool IsPopupShown(std::string_view view) const override {
    return !UIViewController::CheckViewIsHide<BasePopup>(view);
  }

  bool AreSeasonalEventsReady() const override { return static_cast<bool>(LobbyEventController::Instance()); }
  bool CanEarnChristmasPoints() const override {
    const auto events = LobbyEventController::Instance();
    // No controller also answers no; AreSeasonalEventsReady tells that apart from an event that
    // gives no points.
    return events && events->CanEarnEventPoint(LobbyEvent::Christmas_0);
  }

 private:
  std::shared_ptr<SettingsLocal> _settings;
};

}  // namespace

std::shared_ptr<SoundSurroundings> SoundSurroundings::OfLobby(Container& container) {
  return std::make_shared<LobbySurroundings>(container);
}
