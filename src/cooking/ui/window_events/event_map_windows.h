#pragma once

#include <set>
#include <string>

#include "cooking/ui/windows/controller_window.h"
#include "engine/tween/tween.h"
#include "ids/level_type.h"
#include "ids/reward_info.h"

class Anim_Extra_Content_Reward;
class Animation_Event_Reward;
class Button;
class Content_Extra_Level;
class Setup_Event_Prize;
class Text;
class Transform;
struct ExtraMap_EventActiveChange;
struct Social_LoggedInChange;
struct Window_Hide;
struct Window_Show;

/// An event map's rules and its prize, shown as the player first enters the map during a run.
class Window_Event_Prize final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show(::LevelType levelType);
  ::LevelType ShownLevelType() const { return _levelType; }

  Ref<Button> ConfirmButton;
  Ref<Content_Extra_Level> Content;
  Ref<Setup_Event_Prize> Rewards;
  /// Where an event's own dressing goes, from its window bundle.
  Ref<Transform> ExtraContentRoot;
  /// The panel behind the built-in pictures; the renovation's town brings its own.
  Ref<SceneObject> Back;
  /// The words over the prize, which go with it where there is none to show.
  Ref<SceneObject> Caption;
  /// How the court's stars pay, for the court alone.
  Ref<SceneObject> StarsHolder;

 private:
  void OnDestroy() override;
  void OnActiveChange(const ExtraMap_EventActiveChange& e);
  void OnWindowHide(const Window_Hide& e);
  void Init();
  void LoadCustomContent(const std::string& name, const std::string& fallback);
  /// False when nothing came: the caller may try another name.
  bool PlaceContent(const Ref<SceneObject>& original, const std::string& name, bool tolerateMissing);
  void UpdateContent();
  void Close();

  ::LevelType _levelType = ::LevelType::ExtraMap;
  bool _listening = false;
  Vector3 _confirmButtonStartPos, _closeButtonStartPos;
  std::set<std::string> _usingCustomContent;
  Ref<SceneObject> _placed;
  RewardInfo _summary;
  int _summaryImmortality = 0;
};

/// The prize of a step reached on an event's road; closing it hands the end of the step to the event.
class Window_Event_End final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  /// `content` is the event's own gift from its window bundle, or none.
  void Show(::LevelType levelType, bool win, bool withSharing, const RewardInfo& reward, int immortality,
            const Ref<SceneObject>& content = {});

  /// The row of buttons, which an event's own content may move.
  Ref<Transform> ButtonsHolder;
  Ref<Transform> ExtraContentRoot;
  /// Both take the prize; on the food court the first tap opens its gift.
  Ref<Button> ConfirmButton, HideButton;
  Ref<Content_Extra_Level> Content;
  Ref<Setup_Event_Prize> Rewards;
  Ref<SceneObject> WinParticles;
  /// The food court's gift, which holds its prize until it is opened.
  Ref<Animation_Event_Reward> FCRewardAnim;
  /// Shown only for an event's last step: the share once logged in, the login until then.
  Ref<Button> ShareButton, Button_Login;

 private:
  void OnDestroy() override;
  void SetupExtraContent(const Ref<SceneObject>& content, const RewardInfo& reward, int immortality);
  void PlaceExtraContent(const Ref<SceneObject>& original, const RewardInfo& reward, int immortality, bool moveButtons);
  void OnShown(const Window_Show& e);
  void OnWindowHide(const Window_Hide& e);
  void HandOver();
  void OnLoggedInChange(const Social_LoggedInChange&) { UpdateShareButtons(); }
  void UpdateShareButtons();
  void SetCloseTint(bool tint);
  void Share();
  void Login();
  void Close();

  ::LevelType _levelType = ::LevelType::ExtraMap;
  bool _eventWin = false;
  bool _withSharing = false;
  TweenSequence _seq;
  Ref<Anim_Extra_Content_Reward> _gift;
  bool _waitsForOpen = false;
  bool _watchesLogin = false;
  bool _watchesHide = false;
  bool _handedOver = false;
  std::set<std::string> _usingCustomContent;
};

namespace EventMapWindows {
/// The prize window on a map's first start during a run, after the windows that are open.
void ShowPrize(::LevelType levelType);
/// The end window of a reached step, after the windows that are open.
void ShowEnd(::LevelType levelType, const RewardInfo& reward, int immortality, bool withSharing,
             const Ref<SceneObject>& content = {});
/// An event's own dressing of the end window, or its default one; none when neither is on the device.
void LoadEndContent(const std::string& name, const std::string& fallback, Action<const Ref<SceneObject>&> onLoaded);
/// A town's own dressing of the end window, where its bundle ships one; none at once otherwise.
void LoadTownEndContent(const std::string& city, Action<const Ref<SceneObject>&> onLoaded);
}  // namespace EventMapWindows
