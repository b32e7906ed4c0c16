#include "lobby/sound/sound_surroundings.h"

#include "base/unbuilt.h"

namespace {

class LobbySurroundings final : public SoundSurroundings {
 public:
  explicit LobbySurroundings(Container&) {}

  ReadOnlyReactiveProperty<bool> OptionBGM() const override {
    UNBUILT("profile: UserData Settings.OptionBGM");
    return _alwaysOn;
  }
  ReadOnlyReactiveProperty<bool> OptionSoundEffect() const override {
    UNBUILT("profile: UserData Settings.OptionSoundEffect");
    return _alwaysOn;
  }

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
    UNBUILT("view stack: UIViewPush and UIViewPop");
    return {};
  }
  Observable<> ViewStackClears() const override {
    UNBUILT("view stack: UIViewStackUpdate");
    return {};
  }
  bool IsOnViewStack(std::string_view) const override {
    UNBUILT("view stack: UIViewController");
    return false;
  }
  bool IsPopupShown(std::string_view) const override {
    UNBUILT("view stack: UIViewController");
    return false;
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
  ReactiveProperty<bool> _alwaysOn{true};
};

}  // namespace

std::shared_ptr<SoundSurroundings> SoundSurroundings::OfLobby(Container& container) {
  return std::make_shared<LobbySurroundings>(container);
}
