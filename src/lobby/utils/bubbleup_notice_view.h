#pragma once

#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/disposable.h"
#include "base/geometry.h"
#include "engine/scene/component.h"

class CanvasGroup;
class Text;

/// Whatever shows toasts.
class IBubbleupNoticeView {
 public:
  virtual ~IBubbleupNoticeView() = default;

  virtual void Inc(std::string_view text, Vector3 addPos) = 0;
  virtual void Dec() = 0;
  virtual void Clear() = 0;
};

/// A toast that was asked for. It leaves by itself, whether or not this is disposed.
struct ToastData {
  ToastData(Ref<IBubbleupNoticeView> view, std::string_view text, Vector3 addPos);
  void Dispose() const;

  Ref<IBubbleupNoticeView> FX;
};

/// One line of the toast stack.
class BubbleupNoticeItemView final : public Component {
 public:
  void Describe(Fields& f) override;

  void Set(std::string_view text);
  Task<> Fade(bool onOff, float duration);
  /// To a position among its siblings.
  Task<> Move(Vector3 pos, float duration);
  void SetFadeTimer(Disposable timer);
  void Kill();

  bool IsAlive = false;
  DateTime StartTime;

 private:
  void OnLateUpdate() override;

  Ref<Text> _text;
  /// Fades with the text.
  Ref<CanvasGroup> _backdrop;
  Disposable _timer;
};

/// The lobby's short notices, which rise in a stack and fade by themselves.
class BubbleupNoticeView final : public Component, public IBubbleupNoticeView {
 public:
  static constexpr float FadeTime = 0.5f;
  static constexpr float MoveTime = 0.5f;
  static constexpr float Duration = 2;

  static Ref<BubbleupNoticeView> Instance();
  /// Takes a text that is already translated, and an offset in canvas units. Harmless outside the lobby.
  static ToastData Toast(std::string_view text, Vector3 addPos = {});

  void DescribeOperations(Operations& op) override { op("Test_Toast", &BubbleupNoticeView::Test_Toast); }
  void Inject(Container&) override { SetUp(); }

  void Inc(std::string_view text, Vector3 addPos) override;
  void Dec() override {}
  void Clear() override {}
  void Test_Toast();

 private:
  void OnWake() override { SetUp(); }
  void OnDisable() override;

  void SetUp();
  Task<> RecordSlotsNextFrame();
  void RecordSlots();
  Ref<BubbleupNoticeItemView> TakeItem();
  void Retire(const Ref<BubbleupNoticeItemView>& item);

  std::vector<Ref<BubbleupNoticeItemView>> _toastItems;
  /// Oldest first.
  std::vector<Ref<BubbleupNoticeItemView>> _liveToasts;
  std::vector<Vector3> _posList;
  int _index = 0;
};
