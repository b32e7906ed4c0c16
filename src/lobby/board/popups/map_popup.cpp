// The map of the cities: one entry for each map row, locked, in progress or done, and a tap travels to its area.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/map_data.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_download_obj.h"
#include "lobby/scene/scene_game.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const GameData::QuestData* FirstQuest(const GameData::MapData& row) {
  const auto quests = QuestController::Instance();
  return quests ? quests->GetFirstQuestByAreaKey(row.AreaGroupKey) : nullptr;
}

std::pair<int, int> Progress(const GameData::MapData& row) {
  const auto quests = QuestController::Instance();
  return quests ? quests->GetAreaCompleteProgress(row.AreaGroupKey) : std::pair(0, 0);
}

/// One city of the map.
class MapItem final : public Component {
 public:
  using Callback = std::function<void(const GameData::MapData&)>;

  void Describe(Fields& f) override {
    f("Title", _txtTitle).Required();
    f("LockedText", _lockedText).Required();
    f("Building", _buildingIcon).Required();
    f("Progress", _progress).Required();
    f("ProgressText", _progressText);
    f("Completed", _goCompleted).Required();
    f("Locked", _goLocked).Required();
    f("Normal", _goNormal).Required();
    f("Button", _button).Required();
    f("Background", _bg);
    f("PartyGroup", _partyGroup);
    f("PartyBackground", _partyBg);
  }

  void SetupData(const GameData::MapData* row, Callback onClick) {
    if (!row) return Console::Error("地图数据为空！");
    _data = row;
    _onClickAction = std::move(onClick);
    RefreshView();
  }

  bool IsCompleted() const {
    const auto [total, cleared] = Progress(*_data);
    return total == cleared;
  }

 private:
  void OnWake() override {
    _button->OnClick.Add(this, [this] {
      if (_onClickAction && _data) _onClickAction(*_data);
    });
  }

  void RefreshView() {
    const auto* quest = FirstQuest(*_data);
    const auto progress = Controller_Progress::Instance();
    const bool opened = quest && progress && progress->IsCityOpened(quest->CityKey);
    const auto map = MapController::Instance();
    const auto area = quest && map ? map->GetMapAreaFacade(quest->CompleteAreaKey) : nullptr;
    if (area && area->MainSprite) _buildingIcon->SetSprite(area->MainSprite->GetSprite());
    // The lobby's areas share one city: each entry is named after its area, where the area has a name.
    const std::optional<std::string> areaName = Localization::Find("CompleteArea_Name_" + _data->AreaGroupKey);
    _txtTitle->SetText(areaName ? *areaName : quest ? AppUtils::TermFormat(quest->CityKey + "_name") : "");
    _buildingIcon->SetGrey(false);
    ShowParty(0, false);
    _goCompleted->SetActive(false);
    _goNormal->SetActive(false);
    _goLocked->SetActive(false);
    if (!opened) {
      _goLocked->SetActive(true);
      _lockedText->SetText(AppUtils::TermFormat("map_unlock", GetPreviousCityName()));
      _buildingIcon->SetGrey(true);
      return;
    }
    const auto [total, cleared] = Progress(*_data);
    if (cleared == total) return _goCompleted->SetActive(true);
    _goNormal->SetActive(true);
    _progress->SetValue(total > 0 ? static_cast<float>(cleared) / static_cast<float>(total) : 0.f);
    if (_progressText) _progressText->SetText(Format("{0}/{1}", cleared, total));
    if (const auto party = RunningEventIndex()) ShowParty(*party, true);
  }

  /// The local event that is open in this area now, by its index, if any. Only an event's opening task names an
  /// event, so the other tasks of the area never dress the entry.
  std::optional<int> RunningEventIndex() const {
    const auto events = LocalEventController::Instance();
    const auto* running = events ? events->IsEventProgress() : nullptr;
    if (!running) return {};
    for (const auto& quest : GameData::All<GameData::QuestData>()) {
      if (quest.AreaGroupKey != _data->AreaGroupKey || quest.Type.empty() || quest.LocalEvent != running->Key) continue;
      if (events->IsOpenedEventOpenQuest(&quest)) return running->Index;
    }
    return {};
  }

  /// The plain background and no decoration, or the event's own.
  void ShowParty(int index, bool shown) {
    for (int i = 0; i < std::ssize(_partyGroup); ++i) _partyGroup[i]->SetActive(shown && i == index);
    if (_bg && index >= 0 && index < std::ssize(_partyBg)) _bg->SetSprite(_partyBg[index]);
  }

  /// The city before this one in the table, by name; none for the first.
  std::string GetPreviousCityName() const {
    const auto rows = GameData::All<GameData::MapData>();
    for (int i = 0; i < std::ssize(rows); ++i) {
      if (rows[i].City != _data->City) continue;
      return i == 0 ? "" : AppUtils::TermFormat(rows[i - 1].City + "_name");
    }
    return "";
  }

  Ref<Text> _txtTitle;
  Ref<Text> _lockedText;
  Ref<Image> _buildingIcon;
  Ref<Slider> _progress;
  Ref<Text> _progressText;
  Ref<SceneObject> _goCompleted;
  Ref<SceneObject> _goLocked;
  Ref<SceneObject> _goNormal;
  Ref<Button> _button;
  Ref<Image> _bg;
  /// One for each local event, by its index.
  std::vector<Ref<SceneObject>> _partyGroup;
  /// The first is the plain one, and also that of the event of index 0.
  std::vector<Sprite> _partyBg;
  const GameData::MapData* _data = nullptr;
  Callback _onClickAction;
};
REGISTER_COMPONENT(MapItem);

class MapPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Content", _content).Required();
    f("Item", _mapPrefab).Required();
    f("Progress", _progress).Required();
    f("ProgressText", _progressText);
    f("InProgress", _goProgress).Required();
    f("AllCompleted", _goAllCompleted).Required();
    f("Preview", _previewObj);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    RefreshView();
  }

 private:
  void RefreshView() {
    for (const auto& item : _mapItems) item->GetObject().Destroy();
    _mapItems.clear();
    for (const GameData::MapData& row : Rows()) {
      const auto item = Instantiate(_mapPrefab, _content);
      item->SetActive(true);
      _mapItems.push_back(item);
      item->SetupData(&row, [this](const GameData::MapData& map) { OnClickMapItemCallback(map); });
    }
    if (_previewObj) _previewObj->SetAsLastSibling();
    const int count = static_cast<int>(_mapItems.size());
    const int complete =
        static_cast<int>(std::ranges::count_if(_mapItems, [](const auto& item) { return item->IsCompleted(); }));
    _goAllCompleted->SetActive(complete == count);
    _goProgress->SetActive(complete != count);
    _progress->SetValue(count > 0 ? static_cast<float>(complete) / static_cast<float>(count) : 0.f);
    if (_progressText) _progressText->SetText(Format("{0}/{1}", complete, count));
  }

  /// The map table's cities; while it names none, the lobby's areas in the order of their tasks, so that the window
  /// never calls an empty list restored.
  const std::vector<GameData::MapData>& Rows() {
    _rows.clear();
    for (const auto& row : GameData::All<GameData::MapData>()) _rows.push_back(row);
    if (!_rows.empty()) return _rows;
    for (const auto& quest : GameData::All<GameData::QuestData>()) {
      if (quest.AreaGroupKey.empty() || std::ranges::any_of(_rows, [&](const GameData::MapData& area) {
            return area.AreaGroupKey == quest.AreaGroupKey;
          })) {
        continue;
      }
      GameData::MapData& area = _rows.emplace_back();
      area.AreaGroupKey = quest.AreaGroupKey;
      area.City = quest.CityKey;
    }
    return _rows;
  }

  void OnClickMapItemCallback(const GameData::MapData& row) {
    const auto* quest = FirstQuest(row);
    if (!quest) return;
    if (const auto map = MapController::Instance()) {
      if (const auto download = map->GetMapDownObj(quest->CompleteAreaKey)) download->TryDownload();
    }
    if (const auto lobby = SceneGame::Instance())
      lobby->CheckAndLoadSceneGame(quest->CompleteAreaKey, row.MoveObjIndex);
  }

  Ref<Transform> _content;
  Ref<MapItem> _mapPrefab;
  Ref<Slider> _progress;
  Ref<Text> _progressText;
  Ref<SceneObject> _goProgress;
  Ref<SceneObject> _goAllCompleted;
  Ref<Transform> _previewObj;
  std::vector<Ref<MapItem>> _mapItems;
  // The rows the entries point at, kept as long as they are shown.
  std::vector<GameData::MapData> _rows;
};
REGISTER_COMPONENT(MapPopup);

/// The lobby's way into the map, shown while the player's settings allow it, checked once a second.
class MapButton final : public Component {
 public:
  void Inject(Container& container) override {
    container.Fill(_user);
    GetObject().SetActive(false);
    GetComponent<Button>()->OnClick.Add(this, [] { UIViewController::ShowView(ViewDB::Map); });
    Streams::Ticks(1, 1).Subscribe(this, [this] {
      const bool shown = _user->GameLockSetting->MapButton;
      if (GetObject().IsActiveSelf() != shown) GetObject().SetActive(shown);
    });
  }

 private:
  std::shared_ptr<UserData> _user;
};
REGISTER_COMPONENT(MapButton);

}  // namespace
