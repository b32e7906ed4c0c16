/*
 * Checks two layout helpers on objects spawned from markup: one saves a list of transforms and
 * restores it on later calls, the other centres an element on a mark when the screen is wide. The
 * sticking cases set the screen or window size before calling Setup, because the anchor it picks
 * depends on that size. Both sizes are shared static state, so each case that changes one sets a
 * fixed size again at its end.
 */
#include <tuple>

#include "cooking/ui/common/object_change_sticking.h"
#include "cooking/ui/common/state_transform.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

using ViewSnapshotTest = EngineTest;

TEST_F(ViewSnapshotTest, TheFirstCallRemembersAndEveryLaterOneRestoresInOrder) {
  const auto a = Spawn("<Object/>");
  const auto b = Spawn("<Object/>");
  const auto late = Spawn("<Object/>");
  a->GetTransform().SetLocalPosition({10, 20, 0});
  a->GetTransform().SetLocalScale(Vector3::All(2));
  b->GetTransform().SetLocalPosition({30, 40, 0});
  b->SetActive(false);
  State_Transform state;
  state.SaveOrReset({});  // nothing to remember: the next call still saves
  // The null takes no slot: a is first and b second, so the next list can leave it out and b still
  // gets its own state back.
  state.SaveOrReset({&a->GetTransform(), nullptr, &b->GetTransform()});
  EXPECT_EQ(a->GetTransform().LocalPosition(), (Vector3{10, 20, 0})) << "only saved";
  a->GetTransform().SetLocalPosition({0, 0, 0});
  a->GetTransform().SetLocalScale(Vector3::All(1));
  a->GetTransform().SetLocalAngles({0, 0, 45});
  b->SetActive(true);
  late->GetTransform().SetLocalPosition({7, 7, 0});
  // Only two states were saved, so the third entry has nothing to restore and stays at (7, 7, 0).
  state.SaveOrReset({&a->GetTransform(), &b->GetTransform(), &late->GetTransform()});
  EXPECT_EQ(a->GetTransform().LocalPosition(), (Vector3{10, 20, 0}));
  EXPECT_EQ(a->GetTransform().LocalScale(), Vector3::All(2));
  EXPECT_EQ(a->GetTransform().LocalAngles(), (Vector3{0, 0, 0}));
  EXPECT_FALSE(b->IsActiveSelf());
  EXPECT_EQ(b->GetTransform().LocalPosition(), (Vector3{30, 40, 0}));
  EXPECT_EQ(late->GetTransform().LocalPosition(), (Vector3{7, 7, 0})) << "beyond what was saved";
  // A missing one is skipped: the next present one takes its place in the order.
  state.SaveOrReset({nullptr, &late->GetTransform()});
  // A restore goes by place in the list, not by object: late stands first here and gets a's state.
  // The earlier restore did not use the snapshot up.
  EXPECT_EQ(late->GetTransform().LocalPosition(), (Vector3{10, 20, 0}));
}

TEST_F(ViewSnapshotTest, AWideScreenCentresTheElementOnItsMarkAndOthersKeepTheirAnchor) {
  // Width over height decides: 2.0 and about 1.78 centre the badge, 1.5 and about 0.56 do not.
  for (const auto& [width, height, centred] :
       {std::tuple{2000, 1000, true}, {1920, 1080, true}, {1500, 1000, false}, {1080, 1920, false}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Screen::SetSize(width, height);
    const auto parent = Spawn(R"(<Object size="800 600"><Object name="Mark"/>
      <Object name="Badge" size="50 50"><Object_Change_Sticking Anchor="1 0"/></Object></Object>)");
    parent->GetTransform().Find("Mark")->SetLocalPosition({120, -40, 0});
    Transform& badge = *parent->GetTransform().Find("Badge");
    badge.SetAnchoredPosition({-30, -30});
    Object_Change_Sticking& sticking = *badge.GetObject().GetComponent<Object_Change_Sticking>();
    sticking.PosAnchor = parent->GetTransform().Find("Mark");
    sticking.Setup();
    const Vector2 anchor = centred ? Vector2{0.5f, 0.5f} : Vector2{1, 0};
    EXPECT_EQ(badge.AnchorMin(), anchor);
    EXPECT_EQ(badge.AnchorMax(), anchor);
    EXPECT_EQ(badge.AnchoredPosition(), (centred ? Vector2{120, -40} : Vector2{-30, -30}));
  }
  Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
}

TEST_F(ViewSnapshotTest, AnElementFollowsAMarkAtAnEdgeThoughItsParentIsSizedAfterwards) {
  Screen::SetSize(1920, 1080);
  const auto parent = Spawn(R"(<Object><Object name="Mark" anchor="top-right" at="-34 -10" size="0"/>
    <Object name="Column" anchor="top-right" pivot="1 1" at="-14 0" size="186 400"><Object_Change_Sticking/></Object>
    </Object>)");
  Transform& column = *parent->GetTransform().Find("Column");
  Object_Change_Sticking& sticking = *column.GetObject().GetComponent<Object_Change_Sticking>();
  sticking.PosAnchor = parent->GetTransform().Find("Mark");
  sticking.Setup();
  // Setup has already run against a parent without this size, so a position worked out once there
  // would now be wrong; the column has to keep following the mark.
  parent->GetTransform().SetSize({1080, 1920});
  EXPECT_EQ(column.Position(), sticking.PosAnchor->Position());
  // The parent's top right corner lies half its size from the centre, at (540, 960); the mark's
  // offset of (-34, -10) gives (506, 950).
  EXPECT_EQ(column.Position(), (Vector3{540 - 34, 960 - 10, 0}));
  Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
}

TEST_F(ViewSnapshotTest, AWideWindowCountsThoughTheScreenIsLetterboxedIntoIt) {
  for (const auto& [width, height, centred] : {std::tuple{1280, 600, true}, {1500, 1000, false}, {540, 960, false}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Display::OpenHeadless({width, height});
    const auto parent = Spawn(R"(<Object size="800 600"><Object name="Mark"/>
      <Object name="Badge" size="50 50"><Object_Change_Sticking/></Object></Object>)");
    Object_Change_Sticking& sticking =
        *parent->GetTransform().Find("Badge")->GetObject().GetComponent<Object_Change_Sticking>();
    // PosAnchor stays unset: without a mark, Setup must still switch the anchor, here between the
    // centre and (1, 1).
    sticking.Setup();
    EXPECT_EQ(sticking.GetTransform().AnchorMin(), (centred ? Vector2{0.5f, 0.5f} : Vector2{1, 1}));
  }
  Display::OpenHeadless({540, 960});
}

}  // namespace
