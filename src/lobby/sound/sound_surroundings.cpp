#include "lobby/sound/sound_surroundings.h"

#include "base/message_broker.h"
#include "base/unbuilt.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "lobby/ui/views/base_popup.h"

namespace {

class LobbySurroundings final : public SoundSurroundings {
 public:
  explicit LobbySurroundings(Container& container) : _settings(container.Resolve<UserData>()->Settings) {}

  ReadOnlyReactiveProperty<bool> OptionBGM() const override { return _settings->OptionBGM; }
  ReadOnlyReactiveProperty<bool> OptionSoundEffect() const override { return _settings->OptionSoundEffect; }

  Observable<MergeBoardIdent> BoardChanges() const override {
    UNBUILT("merge board: the Ident of each BoardChanged");
    return {};
  }
  Observable<MergedItem> Merges() const override {
    UNBUILT("merge board: From of each ItemMerge; the categories XP and shijian_jingyanzhi are experience");
    return {};
  }
  Observable<SpawnSound> Spawns() const override {
    UNBUILT("merge board: each ItemSpawn; FromCoord and ByConsumed are Produced, ByBubble is Bubble");
    return {};
  }

  Observable<std::string> ViewsPushedOrPopped() const override {
    const auto nameOf = [](const auto& message) { return message.UIView->ViewName(); };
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

  bool AreSeasonalEventsReady() const override {
    UNBUILT("seasonal events: whether LobbyEventController has its instance");
    return false;
  }
  bool CanEarnChristmasPoints() const override {
    UNBUILT("seasonal events: CanEarnEventPoint of Christmas_0");
    return false;
  }

 private:
  std::shared_ptr<SettingsLocal> _settings;
};

}  // namespace

std::shared_ptr<SoundSurroundings> SoundSurroundings::OfLobby(Container& container) {
  return std::make_shared<LobbySurroundings>(container);
}
