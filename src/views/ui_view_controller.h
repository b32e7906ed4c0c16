#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "base/function_ref.h"
#include "base/reactive_collection.h"
#include "base/task.h"
#include "engine/injection/service.h"
#include "engine/views/ui_view.h"
#include "views/view_db.h"

/// What a caller hands to a popup's `Show`. Texts arrive as `std::string`.
using ViewArguments = std::vector<std::any>;

// A few views publish the first two for themselves, without being on the stack.
struct UIViewPush {
  Ref<::UIView> UIView;
};
struct UIViewPop {
  Ref<::UIView> UIView;
};
/// The stack was cleared or filtered in bulk.
struct UIViewStackUpdate {};

/// Opens the lobby's views by name and keeps the stack of open popups, of which the player sees the top.
/// See docs/lobby_ui.md. Outside the lobby the static operations find nothing and do nothing.
class UIViewController final : public Service {
 public:
  explicit UIViewController(Container& container);
  static Ref<UIViewController> Instance();

  /// Finds or creates the view and shows it. Given a T, it answers with that component of the view.
  template <class T = UIView, class... Args>
  static Ref<T> ShowView(std::string_view name, const Args&... args) {
    return ComponentOf<T>(ShowViewWith(name, {ArgumentOf(args)...}));
  }
  static Ref<UIView> ShowViewWith(std::string_view name, const ViewArguments& arguments);
  /// Finds or creates it. With `instantiateShow`, a new one shows itself when it starts.
  template <class T>
  static Ref<T> GetView(std::string_view name, bool instantiateShow) {
    return ComponentOf<T>(FindOrCreate(name, instantiateShow));
  }
  /// Never creates.
  template <class T>
  static Ref<T> CheckView(std::string_view name) {
    return ComponentOf<T>(Instance() ? Instance()->GetView(name) : nullptr);
  }
  template <class T>
  static bool CheckViewIsHide(std::string_view name) {
    const Ref<T> popup = CheckView<T>(name);
    return !popup || !popup->IsShown();
  }
  /// Whether it is visible.
  static bool CheckView(std::string_view name) { return static_cast<bool>(UIView::FindVisible(name)); }
  static bool CheckViewGuild() { return CheckView(ViewDB::Guild) || CheckView(ViewDB::GuildInfo); }
  static bool CheckLastView(std::string_view name);
  /// At once, and only a popup.
  static void HideView(std::string_view name);

  /// Such a view stays visible under those pushed over it.
  static bool CheckCantHide(std::string_view name);
  static bool CheckCantInstant(std::string_view name) { return name == ViewDB::DetailedMail; }

  Ref<UIView> GetView(std::string_view name) const;
  Ref<UIView> CreateView(std::string_view name, bool instantiateShow);

  const ReactiveCollection<Ref<UIView>>& AllStack() const { return _stack; }
  bool IsEmpty() const { return _stack.empty(); }
  int GetStackCount() const { return _stack.Count(); }
  Ref<UIView> GetLastOrDefault() const { return IsEmpty() ? nullptr : _stack.Items().back(); }
  bool Contains(const Ref<UIView>& view) const { return _stack.Contains(view); }
  bool ContainsName(std::string_view name) const;
  bool VisibleContainsName(std::string_view name) const { return CheckView(name); }
  /// Only the first popup to open and the last to close are animated.
  bool ShowsInstantly(const UIView& view) const { return !IsEmpty() && !CheckCantInstant(view.ViewName()); }
  bool HidesInstantly(const UIView& view) const { return GetStackCount() > 1 && !CheckCantInstant(view.ViewName()); }

  // Popups call these two themselves.
  void Push(const Ref<UIView>& view);
  void Pop(const Ref<UIView>& view);
  /// Tells nobody.
  void Remove(const Ref<UIView>& view) { _stack.Remove(view); }

  // These neither show nor hide anything.
  void ClearStack();
  void ClearStack(std::string_view name);
  void ClearStackExcept(std::string_view name);
  void ClearStackCategory(std::string_view category);

  void HideAll();
  void HideAllExcept(std::string_view name);
  void HideAllCategory(std::string_view category);
  /// Hides what was shown after the view of that name.
  void HideUntil(std::string_view name);
  /// True if the stack took the press, even when its top refused to close.
  bool PopLastByBackButton();

  Task<> WaitUntilShow(std::string name);
  Task<> WaitUntilHide(std::string name);
  // These wait for the next push or pop, whatever is on screen now.
  Task<> WaitUntilShowForce(std::string name);
  Task<> WaitUntilHideForce(std::string name);
  Task<> WaitUntilHideAll(int frameDelay = 0);

 private:
  using ViewTest = FunctionRef<bool(const UIView&)>;

  template <class T>
  static Ref<T> ComponentOf(const Ref<UIView>& view) {
    return view ? view->GetComponent<T>() : nullptr;
  }
  template <class T>
  static std::any ArgumentOf(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(value);
    } else {
      return value;
    }
  }
  static Ref<UIView> FindOrCreate(std::string_view name, bool instantiateShow);
  static void HideVisible(ViewTest matches);

  Ref<Transform> ViewRoot() const;
  void RemoveMatching(ViewTest matches);

  Ref<Container> _container;
  ReactiveCollection<Ref<UIView>> _stack;
};
