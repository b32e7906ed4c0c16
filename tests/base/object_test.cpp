/*
 * Checks the life of an Object under Ref, Pin and Signal. MarkDestroyed makes a Ref test false at
 * once, but the memory stays until Object::Collect runs, and a Pin delays that further. A Signal
 * must cope with listeners that change or delete it during a call.
 */
#include "base/object.h"

#include <gtest/gtest.h>

#include "base/exception.h"
#include "base/signal.h"

namespace {

struct Node : Object {
  // The parameter hides the member: the caller's counter is raised and the reference bound to it.
  explicit Node(int& alive) : alive(++alive) {}
  ~Node() override { --alive; }
  using Object::MarkDestroyed;
  void Add(int amount) { total += amount; }

  int& alive;
  int total = 0;
  Ref<Node> other;
};

TEST(Ref, DestructionBreaksCycles) {
  int alive = 0;
  const auto first = MakeRef<Node>(alive);
  first->other = MakeRef<Node>(alive);
  // Each node now holds the other, so counting references alone would never free them.
  first->other->other = first;

  first->MarkDestroyed();
  EXPECT_FALSE(first);
  EXPECT_TRUE(first.IsSet());
  // Until Collect runs, members of a destroyed object can still be read.
  EXPECT_EQ(first->total, 0);

  Object::Collect();
  EXPECT_EQ(alive, 0);
  EXPECT_THROW(first->Add(1), NullReferenceException);
  EXPECT_THROW(Ref<Node>()->Add(1), NullReferenceException);
}

TEST(Ref, PinHoldsOffCollection) {
  int alive = 0;
  const auto node = MakeRef<Node>(alive);
  Pin pin(node);
  node->MarkDestroyed();
  Object::Collect();
  EXPECT_EQ(alive, 1);
  pin = {};
  Object::Collect();
  EXPECT_EQ(alive, 0);
}

TEST(Signal, ForgetsRemovedAndDestroyedListeners) {
  int alive = 0;
  Node removed(alive), destroyed(alive), kept(alive);
  Signal<int> signal;
  // This listener runs first and changes the list during the call. The two it drops are not
  // reached, and its second entry for kept adds nothing this time, so the total is 3 and not 6.
  signal.Add([&](int) {
    signal.Remove(&removed, &Node::Add);
    destroyed.MarkDestroyed();
    signal.Add(&kept, &Node::Add);
  });
  for (Node* node : {&removed, &destroyed, &kept}) signal.Add(node, &Node::Add);

  signal(3);
  EXPECT_EQ(removed.total, 0);
  EXPECT_EQ(destroyed.total, 0);
  EXPECT_EQ(kept.total, 3);
}

TEST(Signal, SurvivesBeingDeletedByAListener) {
  auto signal = std::make_unique<Signal<>>();
  // Destroys the signal in the middle of its own call, after which the next listener must not run.
  signal->Add([&] { signal.reset(); });
  signal->Add([] { FAIL(); });
  (*signal)();
}

}  // namespace
