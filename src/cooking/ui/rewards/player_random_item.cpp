/*
 * Shows one clip of a list at random and, unless it is to stay, swaps it in an endless loop: shown
 * for the interval, all hidden for the sleep, then another choice.
 */
#include "cooking/ui/animation/clip_timing.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/jitter.h"

namespace {

/// Keeps one of several ambient animations running, never the same twice in a row.
class Player_Random_Item final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Anims", _anims);
    f("OnePlace", _onePlace);
    f("Interval", _interval);
    f("Sleep", _sleep);
  }

 private:
  void OnStart() override {
    // An empty list would leave _prevItem null, and PlayRandomItem dereferences it.
    if (_anims.empty()) return;
    PlayRandomItem();
    if (_onePlace) return;
    TweenSequence(this)
        .AppendInterval(_interval)
        .AppendCallback([this] { PauseAllItems(); })
        .AppendInterval(_sleep)
        .AppendCallback([this] { PlayRandomItem(); })
        .SetLoops(-1);
  }

  void PlayRandomItem() {
    PauseAllItems();
    std::vector<Ref<Animator_Swf_Sleep>> choice = _anims;
    std::erase(choice, _prevItem);
    // With a single clip nothing is left to choose after the first time, so _prevItem stays and
    // that clip plays again.
    if (!choice.empty()) _prevItem = choice[Jitter::Index(static_cast<int>(choice.size()))];
    _prevItem->SetActive(true);
    _prevItem->Resume();
  }

  void PauseAllItems() {
    for (const Ref<Animator_Swf_Sleep>& anim : _anims) {
      anim->Pause();
      anim->SetActive(false);
    }
  }

  std::vector<Ref<Animator_Swf_Sleep>> _anims;
  /// The first choice stays.
  bool _onePlace = true;
  float _interval = 1, _sleep = 0;
  Ref<Animator_Swf_Sleep> _prevItem;
};

}  // namespace

REGISTER_COMPONENT(Player_Random_Item);
