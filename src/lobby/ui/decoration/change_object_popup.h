#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "ids/item_type.h"
#include "lobby/story/text_writer.h"
#include "views/base_popup.h"

class Button;
class CanEarnEventPointsObjView;
class CanEarnPeriodicalEventPointsObjView;
class ChangeObjectController;
class Image;
class SceneObject;
class Text;
struct LobbyObjectDataLocal;
namespace GameData {
struct ChangeableObjectData;
}

/// One look that the chooser lists: an item variant (flowers) or a decoration.
struct ChangeObjectData {
  /// Fewer usable items than the look uses up.
  bool IsLack() const;
  /// An item not yet in the collection, or a decoration not owned.
  bool IsNeedUnlock() const;

  int Index = -1;
  ItemType Type = ItemType::None;
  int NeedCount = 0;
  std::string ObjectKey;
};

/// A cell of the chooser.
class ChangeObjectItemView final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetObject(const ChangeObjectData& entry);
  void Refresh();
  void CheckSelected(bool on);
  const ChangeObjectData& Entry() const { return _entry; }
  /// What planting the flower earns the seasonal events that count planting, 0 while none does.
  int GetPoint() const;
  /// What it earns the flower pass.
  int GetPeriodicalEventPoint() const;
  void SetText(int points);

  Ref<Button> Btn_Item;
  Ref<Image> Img_Object;
  Ref<Text> Text_ItemCount;
  Ref<SceneObject> Go_ItemCount;
  Ref<SceneObject> Go_NewTag;
  Ref<SceneObject> Go_Selected;
  /// On a look the player does not own yet, so that it does not pass for one of theirs until Place it says no.
  Ref<SceneObject> Go_Lock;
  Ref<Image> bg;
  Ref<CanEarnEventPointsObjView> _uiCanEarnEventPointsObj;
  Ref<CanEarnPeriodicalEventPointsObjView> _uiCanEarnPeriodicalEventPointsObj;
  /// Selected, then not selected.
  std::vector<Sprite> spr_Bg;

 private:
  void OnWake() override;

  ChangeObjectData _entry;
  Vector3 _scale{1, 1, 1};
};

/// The chooser of a decoration spot's look. It covers only the bottom of the screen, so that the spot above it
/// shows each look as it is tapped.
class ChangeObjectPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  void SetView(const GameData::ChangeableObjectData& row, bool fromTutorial);
  /// The preview form: several decorations shown on the map at once, with only a way back.
  void SetView(const std::string& descriptionKey);
  void OnClick(const ChangeObjectData& entry);
  void TryShow();
  void TryHide(bool isChanged);
  void RefreshViews();
  /// The kinds of the further decorations that the decoration's look brings along on its spot, each of which may
  /// have a first-placement word of its own.
  static std::vector<std::string> TryGetAdditionalDialogues(const std::string& lobbyObjectKey, int index);
  /// The guide's two lines: the first as it opens, the second once it is written and a look or the background has
  /// been tapped.
  void StartTutorial(bool on);
  void StartNextTutorial();
  void OnBGClicked();
  const std::vector<ChangeObjectData>& Datas() const { return _datas; }
  /// Testers' tools, acting only behind the gate: one look of three garden gloves, shown with no spot behind it.
  void Test_Show();
  void Test_SetDatas(const std::vector<ItemType>& types, const std::vector<int>& counts);

  int SelectedIndex = -1;
  ItemType SelectedItemType = ItemType::None;

 protected:
  void OnWake() override;
  void OnStartHide() override;

 private:
  void SetItems();
  void WriteGuide(const char* term);
  void SetButtonType(bool fromSelect);

  std::vector<Ref<ChangeObjectItemView>> _uiItemChangeObjects;
  std::vector<Ref<ChangeObjectItemView>> _uiItemChangeLobbyObjectMsgs;
  Ref<SceneObject> ScrollView_Item;
  Ref<SceneObject> ScrollView_Object;
  Ref<SceneObject> _btnSelect;
  Ref<SceneObject> _btnCancel;
  Ref<SceneObject> _btnBack;
  Ref<SceneObject> _goPanelText;
  Ref<Text> _textDesc;
  Ref<Button> Btn_BG;
  Ref<SceneObject> Go_Tutorial;
  Ref<Text> Text_GuideDialogue;
  bool _isClicked = false;
  bool _isFinished = false;
  TextWriter _textWriter;
  std::vector<ChangeObjectData> _datas;
  const GameData::ChangeableObjectData* _gdeChangeableObject = nullptr;
  bool _fromTutorial = false;
  bool _locked = false;
  std::shared_ptr<LobbyObjectDataLocal> _lobbyObjects;
};

/// Confirms the chosen look.
class ChangeObjectButton final : public Component {
 private:
  void OnWake() override;
  void OnClicked();
};

/// Puts the saved look back and closes the chooser.
class ChangeCancelButton final : public Component {
 private:
  void OnWake() override;
};
