/*
 * Fills one slot of the list of things the selected mixer wants. A new selection reaches Show,
 * which takes the mixer's needs and draws the one at _index; _item remembers its type for the
 * click that opens the item's information. Several slots with different indexes make up the whole
 * list.
 */
#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/items/item_mixer.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/ui/lobby_clicks.h"

namespace {

/// One of the selected mixer's needs, and how much of it has been fed.
class SelectItemMixerInfoView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Index", _index);
    f("Icon", _image).Required();
    f("Count", _text).Required();
  }

  void Inject(Container& container) override {
    GetComponent<Button>()->OnClick.Add(this, [this] {
      LobbyClicks::PlaySound();
      if (_item != ItemType::None) ItemInfoPopup::CheckAndShow(_item, true);
    });
    container.Resolve<ItemSelectController>()->Select().Subscribe(this, &SelectItemMixerInfoView::Show);
  }

 private:
  void Show(const Ref<ItemContent>& item) {
    // No selection and an item without a mixer both end in an empty list, which hides the slot.
    const auto mixer = item ? item->TryResolve<ItemMixer>() : nullptr;
    const auto needs = mixer ? mixer->GetInfo() : std::vector<ItemMixer::Need>();
    // With two needs, slots 0 and 1 show and slot 2 hides. The return below keeps the indexing
    // that follows within range.
    SetActive(_index < needs.size());
    if (_index >= needs.size()) {
      _item = ItemType::None;  // a hidden slot names no item
      return;
    }
    _item = needs[_index].Type;
    _image->SetSprite(AtlasConfig::Instance().GetItemIcon(_item));
    _text->SetText(Format("{0}/{1}", needs[_index].Current, needs[_index].Wanted));
  }

  unsigned _index = 0;
  ItemType _item = ItemType::None;
  Ref<Image> _image;
  Ref<Text> _text;
};

}  // namespace

REGISTER_COMPONENT(SelectItemMixerInfoView);
