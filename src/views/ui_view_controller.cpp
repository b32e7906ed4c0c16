/*
 * Finds or creates views by name and keeps the stack of open ones. Showing a stacked popup leads
 * back here through its view's events: `Push` hides the view beneath, and `Pop` shows it again.
 * Since those hides and shows raise the same events, both methods change the stack first, so that
 * the nested call finds nothing to do. Pushes and pops are also published as messages, which the
 * waiting tasks listen for.
 */
#include "views/ui_view_controller.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <vector>

#include "base/format.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "engine/content/resources.h"
#include "engine/injection/context.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/scene_object.h"
#include "framework/log/debug.h"
#include "views/base_popup.h"
#include "views/view_preload.h"
#include "views/view_stack_hooks.h"

namespace {

// Followed by the view's name, this is the resource path, built the same way for loading ahead and
// for creating.
constexpr std::string_view TemplatePrefix = "UI/View/View - ";

// Views that stay visible when another is pushed over them, and so need no new show when it pops.
// They can still be closed in the other ways.
constexpr std::string_view NeverHidden[] = {ViewDB::Shop,
                                            ViewDB::Quest,
                                            ViewDB::InduceRating,
                                            ViewDB::MailBox,
                                            ViewDB::FriendsManaging,
                                            ViewDB::Language,
                                            ViewDB::FlowerBoardQuest,
                                            ViewDB::EventCityManFailed,
                                            ViewDB::EventFortressFailed,
                                            ViewDB::SeasonStep,
                                            ViewDB::SummerPiggyBank,
                                            ViewDB::PiggyBank,
                                            ViewDB::Regional};

/// The views a new player opens in the first hour, roughly in order.
constexpr std::string_view FirstViews[] = {
    ViewDB::Regional,   ViewDB::Quest,        ViewDB::QuestInfoItem, ViewDB::FullDialogue,
    ViewDB::CookReward, ViewDB::PlayerLevel,  ViewDB::ItemInfo,      ViewDB::ChangeObject,
    ViewDB::VipPoint,   ViewDB::InduceRating, ViewDB::GuideDialog,   ViewDB::FlowerBoardQuest,
    ViewDB::StarDesc,   ViewDB::BoosterInfo,  ViewDB::LivesLack,     ViewDB::TutorialFlowerGarden,
};

/// The pictures of the screen that covers a level's start, and of the board items.
constexpr std::string_view FirstPictures[] = {"loading/", "items/"};
/// The pictures are spread over a fixed number of frames, well inside the loading screen's shortest showing, so that
/// added art never moves the start: the board's producers seed their output from the time their items were made.
/// Making a picture can mean rendering an emoji, about a millisecond, so a frame makes a dozen or so.
constexpr size_t PictureFrames = 30;

template <class Message>
Observable<Message> MessagesOf(std::string name) {
  // The name is captured by value because the filter outlives this call.
  return MessageBroker::Receive<Message>().Where(
      [name](const Message& message) { return message.UIView && message.UIView->ViewName() == name; });
}

}  // namespace

// Reports only the changes between empty and not empty: counts of 0, 1, 2, 1, 0 call the hook with
// false once and then with true once.
UIViewController::UIViewController(Container& container) : _container(&container) {
  Global<Ref<UIViewController>>() = this;
  // Each change takes or releases one lock, so the empty stack at the start must not count as one.
  _stack.ObserveCountChanged()
      .Select([](int count) { return count == 0; })
      .StartWith(true)
      .DistinctUntilChanged()
      .Skip(1)
      .Subscribe(this, [](bool isEmpty) {
        if (const auto hook = ViewStackHooks::Registered().StackEmptyChanged) hook(isEmpty);
      });
}

Ref<UIViewController> UIViewController::Instance() { return Global<Ref<UIViewController>>(); }

Task<> ViewPreload::LoadAhead() {
  for (const std::string_view name : FirstViews) {
    co_await Wait::NextFrame();
    Resources::Load<UIView>(std::string(TemplatePrefix).append(name));
  }
  std::vector<std::string> names;
  for (const std::string_view folder : FirstPictures) {
    std::ranges::move(SpriteLibrary::Instance().Names(folder), std::back_inserter(names));
  }
  // Rounds up, so the pictures take at most `PictureFrames` frames: 301 of them give 330 / 30 = 11
  // per frame, done in 28 frames.
  const size_t perFrame = std::max<size_t>(1, (names.size() + PictureFrames - 1) / PictureFrames);
  for (size_t made = 0; made < names.size(); ++made) {
    if (made % perFrame == 0) co_await Wait::NextFrame();
    Sprite::Find(names[made]);
  }
}

// The arguments reach only a `BasePopup`; a plain view is shown without them. The result is null
// when there is no controller or no template.
Ref<UIView> UIViewController::ShowViewWith(std::string_view name, const ViewArguments& arguments) {
  const Ref<UIView> view = FindOrCreate(name, true);
  if (const auto popup = ComponentOf<BasePopup>(view)) {
    popup->Show(false, arguments);
  } else if (view) {
    view->Show();
  }
  return view;
}

Ref<UIView> UIViewController::FindOrCreate(std::string_view name, bool instantiateShow) {
  const auto views = Instance();
  if (!views) return nullptr;
  const Ref<UIView> found = views->GetView(name);
  return found ? found : views->CreateView(name, instantiateShow);
}

Ref<Transform> UIViewController::ViewRoot() const {
  if (const auto root = _container->TryResolve<Transform>("Views")) return root;
  const auto canvas = FindComponent<Canvas>();
  return canvas ? &canvas->GetTransform() : nullptr;
}

Ref<UIView> UIViewController::GetView(std::string_view name) const {
  const Ref<Transform> root = ViewRoot();
  if (!root) return nullptr;
  // Looks at direct children only. A view nested deeper is not found, and `FindOrCreate` would
  // make another.
  for (const Ref<Transform>& child : root->Children()) {
    const auto view = child->GetComponent<UIView>();
    if (view && view->ViewName() == name) return view;
  }
  return nullptr;
}

Ref<UIView> UIViewController::CreateView(std::string_view name, bool instantiateShow) {
  const auto original = Resources::Load<UIView>(std::string(TemplatePrefix).append(name));
  if (!original) {
    Debug::LogError(Format("There is no template for the view {0}", name));
    return nullptr;
  }
  const Ref<UIView> view = Injection::Instantiate(*_container, original, ViewRoot());
  if (instantiateShow) view->SetStartBehaviour(ViewStart::PlayShowAnimation);
  return view;
}

bool UIViewController::CheckLastView(std::string_view name) {
  const Ref<UIView> top = Instance() ? Instance()->GetLastOrDefault() : nullptr;
  return top && top->ViewName() == name;
}

void UIViewController::HideView(std::string_view name) {
  // `HideForce` also takes a covered popup off the stack, which an ordinary hide would not.
  if (const auto popup = CheckView<BasePopup>(name)) popup->HideForce();
}

bool UIViewController::CheckCantHide(std::string_view name) {
  // The second test matches that text anywhere in the name, so such views need no entry in the
  // list.
  return std::ranges::count(NeverHidden, name) > 0 || name.find("EventPass_") != std::string_view::npos;
}

bool UIViewController::ContainsName(std::string_view name) const {
  return std::ranges::any_of(_stack, [&](const Ref<UIView>& view) { return view && view->ViewName() == name; });
}

void UIViewController::Push(const Ref<UIView>& view) {
  const Ref<UIView> previous = GetLastOrDefault();
  // Reached when `Pop` shows the uncovered view, whose show event pushes it again.
  if (previous == view) return;
  // One that was covered moves up: left beneath, it would never pop, and the stack would hold it for good.
  if (const int index = _stack.IndexOf(view); index >= 0) {
    // A move publishes no `UIViewPush`, so it does not end a `WaitUntilShowForce`.
    _stack.Move(index, _stack.Count() - 1);
  } else {
    _stack.Add(view);
    MessageBroker::Publish(UIViewPush{view});
  }
  // Must follow the change of the stack. The hide makes the covered popup call `Pop`, which
  // ignores it only because it is no longer on top; hidden earlier, it would be removed.
  if (previous && !CheckCantHide(previous->ViewName())) previous->Hide(true);
}

void UIViewController::Pop(const Ref<UIView>& view) {
  // Covered views end here when `Push` hides them, and keep their place in the stack.
  if (GetLastOrDefault() != view) return;
  _stack.Remove(view);
  // The view is removed before the next one is shown, so that the push from that show finds its
  // own view on top.
  if (const Ref<UIView> top = GetLastOrDefault(); top && !CheckCantHide(top->ViewName())) top->Show(true);
  MessageBroker::Publish(UIViewPop{view});
}

void UIViewController::ClearStack() {
  // Forgets the views without hiding them. No `UIViewPop` is published, so tasks that wait for a
  // hide do not wake.
  _stack.Clear();
  MessageBroker::Publish(UIViewStackUpdate{});
}

void UIViewController::ClearStack(std::string_view name) {
  RemoveMatching([&](const UIView& view) { return view.ViewName() == name; });
}

void UIViewController::ClearStackExcept(std::string_view name) {
  RemoveMatching([&](const UIView& view) { return view.ViewName() != name; });
}

void UIViewController::ClearStackCategory(std::string_view category) {
  RemoveMatching([&](const UIView& view) { return view.ViewCategory() == category; });
}

void UIViewController::RemoveMatching(ViewTest matches) {
  // Runs from the end, so that a removal does not shift entries still to be visited. Empty
  // references are dropped as well, and the update is published even if nothing matched.
  for (int i = _stack.Count(); i-- > 0;) {
    if (!_stack[i] || matches(*_stack[i])) _stack.RemoveAt(i);
  }
  MessageBroker::Publish(UIViewStackUpdate{});
}

void UIViewController::HideVisible(ViewTest matches) {
  // Iterates over a copy, since hiding can change the list of visible views.
  for (const Ref<UIView>& view : std::vector(UIView::VisibleViews())) {
    if (view && matches(*view)) view->Hide();
  }
}

void UIViewController::HideAll() {
  // The stack is cleared before anything hides; otherwise each hide of a top view would pop it and
  // show the one beneath.
  ClearStack();
  if (const auto hook = ViewStackHooks::Registered().HidingAll) hook();
  HideVisible([](const UIView&) { return true; });
}

void UIViewController::HideAllExcept(std::string_view name) {
  ClearStackExcept(name);
  HideVisible([&](const UIView& view) { return view.ViewName() != name; });
}

void UIViewController::HideAllCategory(std::string_view category) {
  ClearStackCategory(category);
  HideVisible([&](const UIView& view) { return view.ViewCategory() == category; });
}

void UIViewController::HideUntil(std::string_view name) {
  const std::vector visible(UIView::VisibleViews());
  // Goes from the last visible view back to the named one, which stays. If that one is not
  // visible, all visible views are hidden.
  for (const Ref<UIView>& view : visible | std::views::reverse) {
    if (!view) continue;
    if (view->ViewName() == name) return;
    // Off the stack first, so that the hide does not uncover the view beneath.
    ClearStack(view->ViewName());
    view->Hide();
  }
}

bool UIViewController::PopLastByBackButton() {
  const Ref<UIView> top = GetLastOrDefault();
  // False means that the press was not used, which happens only with an empty stack.
  if (!top) return false;
  const auto popup = top->GetComponent<BasePopup>();
  // A popup that refuses to close still uses up the press.
  if (popup && !(popup->UseBackButton() && popup->CanHide())) return true;
  // If this hide already pops the view, the `Pop` below finds another on top, or none, and
  // returns.
  top->Hide(HidesInstantly(*top));
  // One that was hidden while it was covered starts no hide now, and would swallow every press.
  Pop(top);
  if (const auto hook = ViewStackHooks::Registered().Hiding) hook(top->ViewName());
  return true;
}

Task<> UIViewController::WaitUntilShow(std::string name) {
  // Ends at once if the view is already shown, whereas the `Force` variant waits for the next push
  // in any case.
  if (!CheckView(name)) co_await WaitUntilShowForce(name);
}

Task<> UIViewController::WaitUntilHide(std::string name) {
  if (CheckView(name)) co_await WaitUntilHideForce(name);
}

Task<> UIViewController::WaitUntilShowForce(std::string name) { co_await MessagesOf<UIViewPush>(name); }
Task<> UIViewController::WaitUntilHideForce(std::string name) { co_await MessagesOf<UIViewPop>(name); }

Task<> UIViewController::WaitUntilHideAll(int frameDelay) {
  const Observable<UIViewPop> pops = MessageBroker::Receive<UIViewPop>();
  // Tested only after a pop, so a call made when the stack is already empty waits for a later one.
  // With a delay, the test runs that many frames after the pop, and a popup pushed in between
  // keeps the task waiting.
  co_await (frameDelay == 0 ? pops : pops.DelayFrames(frameDelay)).Where([self = Ref(this)] {
    return self && self->IsEmpty() && CheckViewIsHide<BasePopup>(ViewDB::GetReward);
  });
}
