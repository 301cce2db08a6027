// Multicast events: the initial empty handler, removal, and changes while raising.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Event.h"

namespace {

TEST(Events, StartWithOneEmptyHandlerSoRaisingNeedsNoCheck) {
  Event<int> onChange;
  EXPECT_EQ(onChange.Count(), 1u);
  onChange.Invoke(5);  // nothing subscribed: still safe
}

// Raising 1 reaches all three handlers and records 1, 10, 100. With the first removed, raising 2
// records 20, 200, and after RemoveOwner raising 3 records nothing. The count of 1 left over is
// the initial empty handler.
TEST(Events, HandlersRunInOrderUntilRemoved) {
  Event<int> onChange;
  std::vector<int> seen;
  const auto first = onChange.Add([&](int v) { seen.push_back(v); });
  int owner = 0;
  onChange.Add(&owner, [&](int v) { seen.push_back(v * 10); });
  onChange.Add(&owner, [&](int v) { seen.push_back(v * 100); });
  onChange.Invoke(1);
  onChange.Remove(first);
  onChange.Invoke(2);
  onChange.RemoveOwner(&owner);
  onChange.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 100, 20, 200}));
  EXPECT_EQ(onChange.Count(), 1u);
  onChange.RemoveOwner(nullptr);  // never removes handlers added without an owner
  EXPECT_EQ(onChange.Count(), 1u);
}

TEST(Events, HandlerMayRemoveItselfAndOthersWhileRaised) {
  Event<> onClick;
  std::vector<int> seen;
  // The ids are declared ahead of the handlers because the first handler captures them by
  // reference and reads them only when raised, after both Add calls have filled them in.
  Event<>::HandlerId self = 0;
  Event<>::HandlerId next = 0;
  self = onClick.Add([&] {
    seen.push_back(1);
    onClick.Remove(self);
    onClick.Remove(next);
  });
  next = onClick.Add([&] { seen.push_back(2); });
  onClick.Invoke();
  onClick.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(onClick.Count(), 1u);
}

TEST(Events, HandlerAddedWhileRaisedRunsFromTheNextRaise) {
  Event<> onClick;
  int added = 0;
  onClick.Add([&] {
    // In the second raise this handler runs first, still sees added as 0 and adds another one.
    // That one has to wait as well, so only the handler from the first raise counts and added ends
    // at 1.
    if (added == 0) onClick.Add([&] { ++added; });
  });
  onClick.Invoke();
  EXPECT_EQ(added, 0);
  onClick.Invoke();
  EXPECT_EQ(added, 1);
}

}  // namespace
