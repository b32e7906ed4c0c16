// What the story's next quests will ask for, and how much of it the player has, on the boards of the city's and the
// fort's stories: the player can gather it before the story gets there.

#include <exception>

#include "base/enum.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "economy/currencies.h"
#include "engine/scene/scene_object.h"
#include "events/board_events.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_dialogue_controller.h"
#include "lobby/features/local_events/views/event_dialogue_item_views.h"
#include "lobby/shop/shop_controller.h"
#include "utils/lobby/app_utils.h"

class EventNextQuestNeedsItemView final : public Component {
 public:
  using Rows = LocalEventDialogueController::Rows;

  void Describe(Fields& f) override {
    f("QuestInfos", _questInfos).Required();
    f("List", _goList);
  }

  void Inject(Container&) override {
    if (const auto user = UserData::Instance(); user && user->EventDataLocal) {
      user->EventDataLocal->NextDialogueQuestID.Subscribe(this, [this] { Refresh(); });
    }
    using MessageBroker::Receive;
    Streams::AnyOf(Receive<ItemSpawn>(), Receive<ItemRemove>(), Receive<QuestArrowSpawned>()).Subscribe(this, [this] {
      Refresh();
    });
  }

  /// The needs of the next three quests in order, one row each, as far as there are rows and quests.
  void SetDatas(const Rows* list) {
    struct Need {
      std::string name;
      int count;
    };
    std::vector<Need> needs;
    if (list) {
      for (size_t q = 0; q < list->size() && q < 3; ++q) {
        const auto& row = *(*list)[q];
        for (size_t j = 0; j < row.NeedItem.size() && j < row.NeedItemCount.size(); ++j)
          needs.push_back({row.NeedItem[j], row.NeedItemCount[j]});
      }
    }
    for (size_t b = 0; b < _questInfos.size(); ++b) {
      const auto& info = _questInfos[b];
      if (!list || b >= list->size() || b >= needs.size()) {
        info->GetObject().SetActive(false);
        continue;
      }
      info->GetObject().SetActive(true);
      const Need& need = needs[b];
      try {
        info->SetView(need.name, Current(need.name), need.count);
      } catch (const std::exception& error) {
        AppUtils::Error(Format("The value of {0} is incorrect, {1}", need.name, error.what()));
      }
    }
    for (const auto& go : _goList) go->SetActive(!needs.empty());
  }

 private:
  void Refresh() {
    const auto dialogue = LocalEventDialogueController::Instance();
    if (!dialogue) return SetDatas(nullptr);
    const Rows rows = dialogue->GetNextQuestDatas();
    SetDatas(&rows);
  }

  /// A board item counts on its own board; anything else is a currency of the player's purse.
  static int Current(const std::string& name) {
    if (DataItem::FindDataByName(name)) {
      return ItemDataUtils::GetBoardItemCount(DataItem::GetItemType(name));
    }
    const auto currency = ParseEnum<Currencies>(name);
    if (!currency) throw std::invalid_argument(Format("{0} is neither an item nor a currency", name));
    const auto shop = ShopController::Instance();
    return shop ? shop->GetCurrentCurrency(*currency) : 0;
  }

  std::vector<Ref<EventDialogueQuestInfoItemView>> _questInfos;
  std::vector<Ref<SceneObject>> _goList;
};
REGISTER_COMPONENT(EventNextQuestNeedsItemView);
