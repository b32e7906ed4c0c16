#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/braincloud/braincloud_records.h"
#include "base/color.h"
#include "base/promise.h"
#include "base/signal.h"
#include "base/task.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/content/data_asset.h"
#include "engine/render/sprite.h"
#include "engine/scene/event_list.h"
#include "ids/level_id.h"

class Avatar_Player;
class Button;
class Controller_Clans;
class CanvasGroup;
class Data_Cooking_Group;
class Dropdown;
class Image;
class InputField;
class ScrollView;
class Text;
struct Clans_NotAvailable;
struct Clans_UpdateUI;
struct Data_Player_Shared_State;
struct SharedState_Data_Player_Shared_StateAdded;
struct State_AppPause;
struct Window_Hide;

namespace ClanViews {
using Clan = std::shared_ptr<Data_Cooking_Group>;
/// The clans' log tag.
inline constexpr int ClansLogTag = 1068;
Controller_Clans* Clans();
std::string Trans(std::string_view key);
void Click();
/// The name shown for a player: the shared record's, the player's own, or the default while neither is known.
std::string PlayerName(const std::string& brainCloudId, const std::string& fallback = {});
}  // namespace ClanViews

/// The clans' icons, which are also the chat's stickers: an id and its picture.
class Container_Clans_Icons final : public DataAsset {
 public:
  struct IconInfo {
    std::string Id;
    Sprite Sprite;
    void Describe(Fields& f);
  };
  void Describe(Fields& f) override { f("Icons", Icons); }
  /// The first one for an id it does not hold; none when it holds none.
  const IconInfo* TryGetStickerOrFirst(const std::string& id) const;
  const IconInfo* TryGetSticker(const std::string& id) const;

  std::vector<IconInfo> Icons;

  /// From the bundle that the clans controller holds; empty until it has arrived.
  static Ref<Container_Clans_Icons> Load(const char* name);
  static constexpr const char* IconsName = "Container_Clans_Icons";
  static constexpr const char* StickersName = "ClansStickersContainer";
};

/// A clan's icon, anywhere.
class Item_Clans_Icon final : public Component {
 public:
  void Describe(Fields& f) override;
  /// False when the crests could not be loaded, and the picture stays as it was.
  bool Setup(const std::string& iconId);

 private:
  Ref<Image> _icon;
  Ref<Container_Clans_Icons> _container;
};

/// The small dialog through which every clan window asks or tells: yes and no with an action, else OK alone.
class Window_Clans_Notice final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  /// With `hideAllWindow`, accepting closes every window that may be closed before the action runs.
  void Show(Action<> accept, const std::string& header, const std::string& description, bool hideAllWindow);
  static void Open(Action<> accept, const std::string& header, const std::string& description, bool hideAllWindow);

 private:
  void OnAccept();

  Ref<Button> _acceptButton, _declineButton;
  Ref<Text> _header, _description, _acceptLabel;
  Action<> _accept;
  bool _hideAll = false;
};

/// Where a player without a clan begins: create one or look for one, or the level at which clans open.
class Window_Clans_Start final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  void Init();

  std::vector<Ref<SceneObject>> _canJoinObjects, _cantJoinObjects;
  Ref<Text> _availableAtText;
  Ref<Button> _createButton, _joinButton;
};

/// The name field of the create window and the admin panel: a few faces, each a field, and a button that turns to
/// the next face with a drawn name.
class Item_Clans_Name_Generator final : public Component {
 public:
  static constexpr float TapDelay = 0.2f;

  void Describe(Fields& f) override;
  void Setup(const std::string& baseName);
  void RefreshName();
  const std::string& CurrentName() const;
  bool IsValidNameLenght() const;
  int Index() const { return _index; }
  float TargetDegree() const { return _targetDegree; }
  /// The face that stands nearest the front as the drum turns.
  int FrontFace() const;
  /// Only letters of any script, digits and spaces; the empty name passes.
  static bool IsValidSymbols(const std::string& name);

 private:
  void OnUpdate() override;
  void OnDestroy() override;
  /// A paused game takes down the keyboard the player was typing on.
  void OnAppPause(const State_AppPause& e);
  void UpdateTextCharCount(const std::string& value);
  Ref<InputField> CurrentInputField() const;

  std::vector<Ref<InputField>> _clanNameFields;
  Ref<Button> _refreshNameButton;
  Ref<Transform> _root;
  Ref<SceneObject> _editIcon;
  Ref<Text> _chatCountText;
  Color _invalidColor{0.85f, 0.2f, 0.15f, 1};
  float _rotationSpeed = 10;
  float _targetDegree = 0;
  /// Where the drum stands on its way to the target.
  float _degree = 0;
  int _index = 0;
  float _lastTapTime = -1;
};

class Panel_Clans_Icons;

/// One choice of the icon picker.
class Item_Clans_Icons final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(const std::string& name, const Sprite& sprite, Panel_Clans_Icons& panel);

 private:
  void OnSelectClick();

  std::string _name;
  Ref<Image> _icon;
  Ref<Button> _button;
  Ref<Panel_Clans_Icons> _panel;
};

/// The icon picker: every icon of the set, and the chosen one's preview.
class Panel_Clans_Icons final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup();
  void Show();
  void Hide();
  /// The first icon's while none was chosen.
  std::string SelectedItemId() const;
  void SetSelectedItemId(const std::string& id);
  void Select(const std::string& id);

 private:
  void LoadContainer();

  Ref<SceneObject> _iconTemplate;
  Ref<Transform> _root;
  Ref<CanvasGroup> _canvasGroup;
  std::vector<Ref<Button>> _closeButtons;
  Ref<Image> _icon;
  Ref<Container_Clans_Icons> _container;
  std::string _selectedItemId;
  bool _init = false;
};

/// The clan's language, by its name in the game's texts.
class Panel_Clans_Language final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup();
  /// The chosen language's text form; empty when the caption is unknown.
  std::string LanguagesDropdownStringValue() const;
  static std::string GetLocaleId(const std::string& language);
  int GetValueByLang(const std::string& key) const;

 private:
  Ref<Dropdown> _languagesDropdown;
  std::map<std::string, std::string> _languageNameLocAndSysLanguage;
};

/// The clan's first level, by city: the cities up to the player's own.
class Panel_Clans_Cities_Drop_Down final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup();
  const LevelId& MinLevel() const { return _minLevel; }

 private:
  void OnChanged(int value);

  Ref<Dropdown> _citiesDropDown;
  std::vector<std::string> _cityNames;
  LevelId _minLevel;
};

/// Open or private: two arrows flip it, and the caption slides the way of the arrow.
class Item_Clans_Private_Open final : public Component {
 public:
  static constexpr const char* OpenedKey = "MapUI.Clans.CreateClanWindow.Public";
  static constexpr const char* ClosedKey = "MapUI.Clans.CreateClanWindow.Private";

  void Describe(Fields& f) override;
  void Setup();
  void Setup(bool isPrivate);
  bool IsPrivate() const { return _private; }
  void Switch(bool left);
  EventList<bool> OnValueChanged;

 private:
  void OnDestroy() override;
  void UpdateDescription();

  Ref<Button> _leftButton, _rightButton;
  Ref<Text> _header;
  Ref<SceneObject> _openIcon, _closedIcon;
  std::string _openedKey = OpenedKey;
  std::string _closedKey = ClosedKey;
  float _slide = 60;
  bool _private = false;
};

/// Creates a clan: its name, open or private, the city it starts at, its language and icon.
class Window_Clans_Create final : public Window_Base {
 public:
  static constexpr const char* NoticeYourSureHeaderLocKey = "MapUI.Clans.Window_NoticeDescriptions.HeaderCreateClan";
  static constexpr const char* NoticeYourSureDescriptionLocKey =
      "MapUI.Clans.Window_NoticeDescriptions.DescriptionCreateClan";
  static constexpr const char* NoticeTryAgainHeaderLocKey = "MapUI.Clans.ChatWindow.ClanInfoButton";
  static constexpr const char* NoticeTryAgainDescriptionLocKey = "Common.Window_Notice.ButtonAgain";

  void Describe(Fields& f) override;
  void Show();
  void OnCreateButton();
  bool IsOpen() const { return _isOpen; }

 private:
  void OnUpdate() override;
  void OnCreateClan();
  void CreateNewClan();
  void ShowCreationFailed();
  static Task<> TellToTryAgain();

  Ref<Item_Clans_Name_Generator> _nameGenerator;
  Ref<Button> _createButton, _editIconButton;
  Ref<Item_Clans_Private_Open> _privateOpen;
  Ref<Panel_Clans_Cities_Drop_Down> _cities;
  Ref<Panel_Clans_Language> _language;
  Ref<Panel_Clans_Icons> _icons;
  Ref<SceneObject> _wrongName;
  bool _isOpen = true;
  bool _isClanCreatProcess = false;
};

class Window_Clans_Join;

/// One clan of the join list.
class ClansItem final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(const ClanViews::Clan& clan);
  const ClanViews::Clan& Group() const { return _groupData; }

 private:
  void OnButtonClick();

  Ref<Text> _name, _count;
  Ref<Button> _button;
  Ref<SceneObject> _privateLock;
  Ref<Item_Clans_Icon> _icon;
  ClanViews::Clan _groupData;
};

/// The clans to join. Search results page on as the list is dragged past its lower half; rows are pooled, and at
/// sixty the twenty oldest go back to the pool.
/// A circle at an end of the join list: it turns as the list is pulled past that end. The one under the list asks for
/// the next page when a pull longer than `MaxDiff` is let go, then spins and covers the list while the page comes; the
/// one above only turns.
class Loading_Clans_Join_Window_Under_List final : public Component {
 public:
  static constexpr float SpinDegreesPerSecond = 360;

  void Describe(Fields& f) override;
  /// A hidden indicator neither shows nor asks: the first list of the window is not paged.
  void Setup(bool hide);
  void CompleteSetup() { _requestNewPage = false; }
  void OnBeginDrag();
  void OnEndDrag(const Action<>& action);
  bool IsPositionReachedForBottom() const { return _diff > MaxDiff; }
  bool IsRequesting() const { return _requestNewPage; }
  float Diff() const { return _diff; }

  float MaxDiff = 50;
  bool IsBottom = true;

 private:
  void OnUpdate() override;
  /// How far the content is pulled past this circle's end.
  float PullDistance() const;

  Ref<SceneObject> _circle, _blockObject;
  Ref<Transform> _rotation;
  Ref<ScrollView> _scroll;
  float _diff = 0;
  bool _requestNewPage = false;
  bool _hide = true;
};

class ClansPanel final : public Component {
 public:
  static constexpr int TrimAt = 60;
  static constexpr int TrimCount = 20;

  void Describe(Fields& f) override;
  void Setup(const std::vector<ClanViews::Clan>& clans, Window_Clans_Join* window, int page, bool hideOldResults,
             bool isSearchRequest);
  bool IsCloseToBottom() const;
  int LastRequestedPage() const { return _lastRequestedPage; }
  const std::vector<Ref<ClansItem>>& Items() const { return _clanItems; }
  bool IsRequesting() const { return _bottomLoading && _bottomLoading->IsRequesting(); }
  const Ref<Loading_Clans_Join_Window_Under_List>& BottomLoading() const { return _bottomLoading; }

  /// Testers' fill, behind the debug gate: a pull at the bottom appends made-up clans instead of asking the server.
  static constexpr int DebugClanCount = 20;
  static constexpr const char* DebugClanNamePrefix = "Test clan ";
  void DebugRequest();
  /// Made-up clans have no id, so their rows open nothing.
  std::vector<ClanViews::Clan> CreateRandomClanList();

 private:
  void OnStart() override;
  void OnBeginDrag();
  void OnEndDrag();
  void HideOldResults();
  void HideOldPageItemsToPool();

  Ref<SceneObject> _clanItemTemplate;
  Ref<Transform> _clanItemsRoot, _hideClanItemsRoot;
  Ref<ScrollView> _scroll;
  Ref<Loading_Clans_Join_Window_Under_List> _bottomLoading, _topLoading;
  Ref<SceneObject> _emptyText;
  float _bottomScrollValueAfterRequest = 0.583f;
  float _topScrollValueAfterRequest = 0.463f;
  std::vector<Ref<ClansItem>> _clanItems, _poolItems;
  Ref<Window_Clans_Join> _clansJoinWindow;
  int _lastRequestedPage = 1;
  bool _isSearchRequest = false;
  bool _debug = false;
  int _debugClanCounter = 0;
};

/// The list of clans to join, and a search by name.
class Window_Clans_Join final : public Window_Base {
 public:
  static constexpr int PageSize = 20;

  void Describe(Fields& f) override;
  void Show(WindowType previous);
  void OnSearch();
  Promise<> RequestClansSearchInfo(int page);
  std::vector<ClanViews::Clan> GetClansSearchInfo(int page) const;
  void OnClansFounded(int page, bool isSearch);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Init();
  void ShowFirstList();
  void OnWindowHide(const Window_Hide& e);

  Ref<InputField> _searchField;
  Ref<Button> _backButton, _searchButton;
  Ref<ClansPanel> _clansPanel;
  std::string _lastRequestedSearchName;
  WindowType _prevWindow = WindowType::None;
};

/// A player in a clan's lists: avatar and name, from the player's shared record once known.
class Item_Clans_Player : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(const std::string& id, bool playAnim, bool refreshPlayerState);
  virtual void Setup(const std::pair<const std::string, Dto::Member>& entry, bool playAnim, Action<std::string> action,
                     const ClanViews::Clan& clan);
  virtual void Setup(const std::pair<const std::string, Dto::PendingMember>& entry, bool playAnim);
  const std::string& BrainCloudId() const { return _brainCloudId; }
  /// Shown while the player's shared record is unknown, instead of the default name.
  std::string FallbackName;

  Signal<const std::shared_ptr<Data_Player_Shared_State>&> OnData_Player_Shared_StateSetup;

 protected:
  void OnDestroy() override;
  void TryGetSharedStateAndSetup(bool refreshPlayerState);
  void UpdateView(const std::shared_ptr<Data_Player_Shared_State>& state);
  /// A row that shows more of the record hears of its later arrival.
  virtual void OnStateArrived(const std::shared_ptr<Data_Player_Shared_State>& /*state*/) {}
  void PlayAnim();
  bool IsOwn() const;

  std::string _brainCloudId;
  Ref<Text> _nameText;

 private:
  void OnUserSharedStateLoaded(const SharedState_Data_Player_Shared_StateAdded& e);
  void Subscribe();

  Ref<Avatar_Player> _avatar;
  bool _subscribed = false;
};

/// A row of the members window: the leader's crown, "you", the lives given, and the owner's remove, accept and
/// reject.
class Member_Clans_Player_Item final : public Item_Clans_Player {
 public:
  static constexpr const char* OwnerValue = "OWNER";
  static constexpr const char* NoticeHeaderLocKey = "MapUI.Clans.Window_NoticeDescriptions.HeaderRemovePlayer";
  static constexpr const char* NoticeDescriptionLocKey =
      "MapUI.Clans.Window_NoticeDescriptions.DescriptionRemovePlayer";

  void Describe(Fields& f) override;
  using Item_Clans_Player::Setup;
  void Setup(const std::pair<const std::string, Dto::Member>& entry, bool playAnim, Action<std::string> action,
             const ClanViews::Clan& clan) override;
  void Setup(const std::pair<const std::string, Dto::PendingMember>& entry, bool playAnim) override;

 private:
  bool IsPlayerAdmin() const;
  void OnStateArrived(const std::shared_ptr<Data_Player_Shared_State>& state) override;
  void SetupView(const std::shared_ptr<Data_Player_Shared_State>& state);
  void AcceptRequest(const std::string& memberId, bool accept);
  void NoticeToRemovePlayer(const std::string& memberId);
  void RemovePlayer(const std::string& memberId);

  Ref<SceneObject> _leaderIcon, _youIcon, _helpCountRoot, _goldenFrame;
  Ref<Button> _removeButton, _acceptButton;
  Ref<Text> _descriptionText, _helpCountText;
  Color _descriptionRegularColor{0, 1, 1, 1};
  Color _nameRegularColor{1, 0.92f, 0.016f, 1};
  Ref<Image> _helpCountBack, _avatarBack;
  Sprite _helpCountYouSprite, _helpCountRegularSprite, _avatarYouSprite, _avatarRegularSprite;
  std::shared_ptr<Data_Player_Shared_State> _playerSharedStateData;
  ClanViews::Clan _clan;
  bool _pending = false;
};

/// A member offered as the next leader.
class Leader_Clans_Player_Item_New final : public Item_Clans_Player {
 public:
  void Describe(Fields& f) override;
  using Item_Clans_Player::Setup;
  void Setup(const std::pair<const std::string, Dto::Member>& entry, bool playAnim, Action<std::string> action,
             const ClanViews::Clan& clan) override;

 private:
  Ref<Button> _chooseButton;
};

/// A clan's members, the leader first, and for the owner the requests to join.
class Panel_Clans_Members_List final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(const ClanViews::Clan& clan, Action<std::string> callback = {});
  void SetupIgnoreLeader(const ClanViews::Clan& clan, Action<std::string> callback);
  void UpdateView();
  const std::vector<Ref<Item_Clans_Player>>& Items() const { return _clansMemberItems; }

 private:
  void OnDestroy() override;
  void Fill(const ClanViews::Clan& clan, Action<std::string> callback, bool ignoreLeader);
  void UpdateDescriptions(const ClanViews::Clan& clan);
  void OnUIUpdate(const Clans_UpdateUI&) { UpdateView(); }

  Ref<Item_Clans_Player> _template;
  Ref<Transform> _membersRoot, _requestsRoot;
  Ref<SceneObject> _requestsArea;
  Ref<Text> _headerCountText;
  std::vector<Ref<Item_Clans_Player>> _clansMemberItems;
  bool _subscribed = false;
};

class Window_Clans_Info;

/// What everybody sees of a clan: its name, icon, members, the city it starts at, its language, open or not; and
/// for a member, the way out.
class Panel_Clans_Info_Summary final : public Component {
 public:
  static constexpr const char* LocKeyOpenGroup = "MapUI.Clans.Window_Clans_Info.OpenedClanType";
  static constexpr const char* LocKeyClosedGroup = "MapUI.Clans.Window_Clans_Info.ClosedClanType";
  static constexpr const char* NoticeHeaderLocKey = "MapUI.Clans.Window_NoticeDescriptions.HeaderLeaveClan";
  static constexpr const char* NoticeDescriptionLocKey = "MapUI.Clans.Window_NoticeDescriptions.DescriptionLeaveClan";

  void Describe(Fields& f) override;
  void Setup(const ClanViews::Clan& clan, bool pending, Window_Clans_Info& window);

 private:
  void OnLeave();
  void ShowRelatedLeaveDialog();
  void OnClanLeave();

  Ref<Text> _nameText, _membersCount, _cityText, _languageText, _openText, _pendingText, _helpSentText,
      _notAvailableByLevel;
  Ref<Item_Clans_Icon> _icon;
  Ref<Button> _leaveButton, _membersButton;
  ClanViews::Clan _clan;
  Ref<Window_Clans_Info> _window;
};

/// The owner's page of the info window: rename, open or private, first city, language, icon, members.
class Panel_Clans_Info_Admin final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(Window_Clans_Info& window, const ClanViews::Clan& clan);
  void OnSaveClanButton();
  bool IsSaveAllowed() const;
  const Ref<Item_Clans_Name_Generator>& NameGenerator() const { return _nameGenerator; }

 private:
  void OnWake() override;
  void OnUpdate() override;
  void BlockEdit();
  void Hide();

  Ref<Item_Clans_Name_Generator> _nameGenerator;
  Ref<Item_Clans_Private_Open> _privateOpen;
  Ref<Panel_Clans_Language> _language;
  Ref<Panel_Clans_Cities_Drop_Down> _cities;
  Ref<Panel_Clans_Icons> _icons;
  Ref<Button> _saveButton, _membersButton, _editClanIconButton;
  Ref<Text> _membersCount;
  Ref<SceneObject> _wrongName, _loadingCircle;
  Ref<CanvasGroup> _canvasGroup;
  Ref<Window_Clans_Info> _window;
  ClanViews::Clan _clan;
  bool _isOpen = false;
  bool _blocked = false;
};

/// A clan's card: join, ask to join, edit for its owner, or leave.
class Window_Clans_Info final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show(const ClanViews::Clan& clan, WindowType previous);
  void Refresh();
  const ClanViews::Clan& ShownClan() const { return _clan; }
  void OnJoin();
  void OnRequest();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnEdit();
  void Join();
  void OnNotAvailable(const Clans_NotAvailable&);

  Ref<Panel_Clans_Info_Summary> _summary;
  Ref<Panel_Clans_Info_Admin> _admin;
  Ref<Button> _editButton, _joinButton, _requestButton;
  ClanViews::Clan _clan;
  WindowType _prevWindow = WindowType::None;

 public:
  WindowType PrevWindow() const { return _prevWindow; }
};

/// The members of a clan, with the owner's tools.
class Window_Clans_Members final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show(const ClanViews::Clan& clan);

 private:
  Ref<Panel_Clans_Members_List> _list;
};

/// The owner leaves: who leads next.
class Window_Clans_Choose_New_Leader final : public Window_Base {
 public:
  static constexpr const char* NoticeHeaderLocKey = "MapUI.Clans.Window_NoticeDescriptions.HeaderChangeTheLeader";
  static constexpr const char* NoticeDescriptionLocKey =
      "MapUI.Clans.Window_NoticeDescriptions.DescriptionChangeTheLeader";

  void Describe(Fields& f) override;
  void Show(const ClanViews::Clan& clan);

 private:
  void OnChoose(std::string memberId);

  Ref<Panel_Clans_Members_List> _list;
  ClanViews::Clan _clan;
};

/// The clans on a town's map bar and in the lobby: opens the start or the chat, and marks an unread message.
class Button_Clans final : public Component {
 public:
  static constexpr const char* NoticeHeaderLocKey = "MapUI.Clans.Window_NoticeDescriptions.HeaderNoInternet";
  static constexpr const char* NoticeDescriptionLocKey = "MapUI.Clans.Window_NoticeDescriptions.DescriptionNoInternet";

  void Describe(Fields& f) override;
  /// Whether clans can be reached from this scene.
  static bool IsShown();
  /// Shown exactly for an id that is not the last one the chat showed.
  void SetupMark(const std::string& lastMessageId);
  static void OnClickButton();
  /// The lobby's button asks for the clans' window once a town's map is open.
  static void RequestOnMapOpen();
  /// Until the town's map has opened them.
  static bool IsOpenRequested();

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;

  Ref<Button> _button;
  Ref<SceneObject> _mark;
  Vector3 _cachedStartPos;
  ListenerToken _chatMessage = ListenerToken::None, _chatShown = ListenerToken::None;
};
