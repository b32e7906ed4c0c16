#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/board/view/in_out_effect.h"
#include "lobby/delivery/atlas_config.h"

namespace {

/// Shows the next waiting item and how many wait, and brings that one onto the board.
class StackButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _imageItem).Required();
    f("Count", _textStackCount).Required();
    f("InOut", _effectInOut);
  }

  void Inject(Container& container) override {
    const auto stack = container.Resolve<ItemStackController>();
    GetComponent<Button>()->OnClick.Add(stack.Get(), &ItemStackController::Pop);
    if (_effectInOut) _effectInOut->SetActive(false);
    stack->StackItem().Subscribe(this, &StackButton::ShowNext);
    stack->StackCount().Subscribe(this, [this](int count) { _textStackCount->SetText(ToText(count)); });
  }

 private:
  void ShowNext(const std::shared_ptr<MergeItemLocal>& item) {
    SetActive(item != nullptr);
    // The glow sits beside the button, so that it can still shrink away once the last item is out.
    if (_effectInOut) _effectInOut->Show(item != nullptr);
    if (!item) return;
    _imageItem->SetSprite(AtlasConfig::Instance().GetItemIcon(item->ItemType));
    // The picture pops in, not the plate, so that quick taps all land.
    Transform& picture = _imageItem->GetTransform();
    Tween::KillOn(&picture);
    picture.SetLocalScale({0, 0, 1});
    Tween::Scale(&picture, 1.f, 0.3f).SetEase(Ease::OutBack);
  }

  Ref<Image> _imageItem;
  Ref<Text> _textStackCount;
  Ref<InOutEffect> _effectInOut;
};

}  // namespace

REGISTER_COMPONENT(StackButton);
