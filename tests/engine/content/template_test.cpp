/*
 * Builds objects from template text and checks inheritance, parameters, references, copies,
 * bundles and faults. The small types at the top offer one field of each kind that content can
 * fill, and registering them lets markup and asset files name them. The fixture adds a frame
 * template and a taller one based on it; tests then Spawn markup, Load templates or Instantiate
 * copies and follow the references that result. The central rule is that a reference into a copied
 * object moves with the copy, while one to something outside stays shared.
 */
#include <gmock/gmock.h>

#include <map>

#include "base/exception.h"
#include "base/strings.h"
#include "engine/content/bundle.h"
#include "engine/content/content_check.h"
#include "engine/content/resources.h"
#include "engine/scene/application.h"
#include "engine/scene/event_list.h"
#include "engine/scene/instantiate.h"
#include "platform/compression.h"
#include "support/engine_test.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Neither a component nor an asset: it lives inside a Stall's list, which makes Where a reference
// that copying must find one level deeper.
struct Shelf {
  void Describe(Fields& f) {
    f("Label", Label);
    f("Where", Where);
  }

  std::string Label;
  Ref<Transform> Where;
};

// Loaded from an asset file and shared by its users. Crate points at a template, not at an object
// in a scene.
struct StallPrices final : DataAsset {
  void Describe(Fields& f) override {
    f("Prices", Prices);
    f("Crate", Crate);
  }

  std::map<std::string, int> Prices;
  Ref<SceneObject> Crate;
};
REGISTER_ASSET(StallPrices);

struct Stall final : Component {
  void Describe(Fields& f) override {
    f("Count", Count);
    f("Note", Note);
    f("Sign", Sign);
    f("Other", Other);
    f("Stars", Stars);
    f("Points", Points);
    f("Shelves", Shelves);
    f("Prices", Prices);
    f("OnSold", OnSold);
  }
  // These names are what event text such as "Add(10)" is looked up by. TradeWith takes a
  // component, so its argument must be written as a reference.
  void DescribeOperations(Operations& op) override {
    op("Add", &Stall::Add);
    op("TradeWith", &Stall::TradeWith);
  }
  void Add(int count) { Count += count; }
  void TradeWith(const Ref<Stall>& other) { Other = other; }

  int Count = 0;
  std::string Note;
  Ref<SceneObject> Sign;
  Ref<Stall> Other;
  std::vector<Ref<Transform>> Stars;
  std::vector<Vector2> Points;
  std::vector<std::shared_ptr<Shelf>> Shelves;
  Ref<StallPrices> Prices;
  EventList<int> OnSold;
};
REGISTER_COMPONENT(Stall);

struct NeedsLid final : Component {
  // Tests leave this field out of the markup: it is then filled by the object called Lid, like the
  // field, and being required it raises a fault if there is none.
  void Describe(Fields& f) override { f("Lid", Lid).Required(); }

  Ref<Transform> Lid;
};
REGISTER_COMPONENT(NeedsLid);

/// "A(B C(D))".
std::string Outline(const Transform& transform) {
  std::string children;
  // A child brings its own children in brackets; the space goes in only once something stands
  // before it.
  for (const auto& child : transform.Children()) children += (children.empty() ? "" : " ") + Outline(*child);
  return transform.Name() + (children.empty() ? "" : "(" + children + ")");
}

class TemplateTest : public EngineTest {
 protected:
  TemplateTest() {
    // Moves the content root away from its usual folder, so that the templates come from AddFile.
    Application::Settings().ContentRoot += "/none";
    // Params lists the defaults. A doubled dollar sign stands for a plain one, Close exists only
    // while closable holds, and objects added by a user of the frame land in the slot, Body.
    AddFile("t/frame.xml", R"(<Object size="900 $tall">
      <Params note="plain" tall="100" closable="true" sold=""/>
      <Stall Count="1" Note="$note: $$5" Sign="@Title" OnSold="$sold"/>
      <Object name="Head"><Object name="Bar"><Object name="Title"/></Object></Object>
      <Object name="Close" if="$closable"/>
      <Object name="Body" slot="true"/></Object>)");
    AddFile("t/tall_frame.xml", R"(<Object use="t/frame" tall="500"/>)");
  }
};

TEST_F(TemplateTest, UseInheritsOverridesAndPassesParametersThrough) {
  // The note and closable values must pass through tall_frame, which does not mention them. Inner
  // empties Sign because the Title it refers to goes away with Head.
  const auto root = Spawn(R"(<Object name="Shop" use="t/tall_frame" note="sale" closable="false">
    <Stall Count="7"/>
    <Edit name="Title" at="3 4"/>
    <Object name="Star$n" repeat="2"/>
    <Object name="Title" before="Star1"/>
    <Object name="Inner" use="t/frame"><Remove name="Head"/><Stall Sign=""/></Object>
    <Edit name="."><Object name="Ribbon"/></Edit></Object>)");
  // Close is missing outside, where closable is false, but present in Inner, which has the
  // default. Ribbon stands beside Body because editing "." adds to the root itself and not to the
  // slot.
  EXPECT_EQ(Outline(root->GetTransform()), "Shop(Head(Bar(Title)) Body(Title Star1 Star2 Inner(Close Body)) Ribbon)");
  EXPECT_EQ(root->GetTransform().Size(), Vector2(900, 500));
  const auto stall = root->GetComponent<Stall>();
  // The user's Stall changes the inherited one instead of adding a second, so Note still comes
  // from the frame.
  EXPECT_EQ(stall->Count, 7);
  EXPECT_EQ(stall->Note, "sale: $5");
  // The frame's reference is not captured by the nearer Title that its user added.
  EXPECT_EQ(stall->Sign->Path(), "Shop/Head/Bar/Title");
  EXPECT_EQ(stall->Sign->GetTransform().AnchoredPosition(), Vector2(3, 4));
}

TEST_F(TemplateTest, CopiesPointIntoThemselvesAndShareWhatLiesOutside) {
  // Tea is written as an attribute, but "Hot cake" contains a space and cannot be an attribute's
  // name, so it needs the Item form.
  AddFile("t/prices.asset.xml", R"(<StallPrices Crate="t/frame"><Prices Tea="3"><Item key="Hot cake" value="5"/>
    </Prices></StallPrices>)");
  Spawn(R"x(<Object name="Market"><Stall/>
    <Object name="One">
      <Stall Other="@.." Stars="@Row/*" Points="1 2, 3 4" Prices="t/prices" OnSold="Add(10); @Market.Add">
        <Shelves><Item Label="top" Where="@B"/></Shelves></Stall>
      <NeedsLid/>
      <Object name="Row"><Object name="A"/><Object name="B"/></Object><Object name="Lid"/></Object></Object>)x");
  const auto original = Get<Stall>("One");
  // Set after spawning, so the copy must take over the present value and not the one from the
  // markup.
  original->Count = 5;
  const Ref<Stall> copy = Instantiate(original, Get<Transform>("Market"));
  // A name of its own lets the lookups below tell the copy from the original.
  copy->GetObject().SetName("Two");

  EXPECT_THAT(copy->Stars, ElementsAre(Get<Transform>("Two/Row/A"), Get<Transform>("Two/Row/B")));
  EXPECT_THAT(copy->Points, ElementsAre(Vector2(1, 2), Vector2(3, 4)));
  EXPECT_EQ(copy->Shelves.at(0)->Where, Get<Transform>("Two/Row/B"));
  EXPECT_EQ(original->Shelves.at(0)->Where, Get<Transform>("One/Row/B"));
  EXPECT_EQ(copy->GetComponent<NeedsLid>()->Lid, Get<Transform>("Two/Lid"));
  // Market lies outside the copied object, so both stalls refer to the same one.
  EXPECT_EQ(copy->Other, Get<Stall>("Market"));
  EXPECT_EQ(copy->Prices, Resources::Load<StallPrices>("t/prices"));
  EXPECT_EQ(copy->Prices->Prices.at("Hot cake"), 5);
  EXPECT_TRUE(copy->Prices->Crate->IsTemplate());

  // Add(10) brings its own argument and brings the copy from 5 to 15. The call on Market has none
  // and receives the event's value, 2. The original stays at 5 because the copy's calls go to the
  // copy.
  copy->OnSold(2);
  EXPECT_EQ(copy->Count, 15);
  EXPECT_EQ(original->Count, 5);
  EXPECT_EQ(Get<Stall>("Market")->Count, 2);
}

TEST_F(TemplateTest, AReferenceNamesTheSecondOfTwoComponentsOfAKindByItsPlace) {
  // Places count from 1, so #2 is the second Stall. Asking for a second one where only one exists
  // is a fault, not an empty reference.
  Spawn(R"(<Object name="Pair"><Stall Note="first"/><Stall Note="second"/>
    <Object name="Buyer"><Stall Other="@Pair:Stall#2"/></Object></Object>)");
  ASSERT_TRUE(Get<Stall>("Buyer")->Other);
  EXPECT_EQ(Get<Stall>("Buyer")->Other->Note, "second");
  EXPECT_THROW(
      Spawn(R"(<Object name="Lone"><Stall/><Object name="B"><Stall Other="@Lone:Stall#2"/></Object></Object>)"),
      std::exception);
}

TEST_F(TemplateTest, ACallHandsOverAnObjectNearbyAndACopyHandsOverItsOwn) {
  Spawn(R"x(<Object name="Market">
    <Object name="One"><Stall OnSold="TradeWith(@Neighbour); @Far.TradeWith(@Neighbour)"/>
      <Object name="Neighbour"><Stall Note="near"/></Object></Object>
    <Object name="Far"><Stall/></Object></Object>)x");
  const auto one = Get<Stall>("One");
  // The 1 is passed over, since both calls bring an argument of their own.
  one->OnSold(1);
  EXPECT_EQ(one->Other, Get<Stall>("One/Neighbour"));
  EXPECT_EQ(Get<Stall>("Far")->Other, Get<Stall>("One/Neighbour"));

  const Ref<Stall> copy = Instantiate(one, Get<Transform>("Market"));
  copy->GetObject().SetName("Two");
  copy->OnSold(1);
  EXPECT_EQ(copy->Other, Get<Stall>("Two/Neighbour"));
  // Far lies outside the copy and is shared, but the neighbour it is handed is now the copy's.
  EXPECT_EQ(Get<Stall>("Far")->Other, Get<Stall>("Two/Neighbour"));

  // Once the object is gone, the call still runs and hands over nothing.
  Get<Stall>("One/Neighbour")->GetObject().Destroy();
  RunFrames();
  one->OnSold(1);
  EXPECT_FALSE(one->Other);
}

TEST_F(TemplateTest, TemplatesMayReferToEachOtherAndMissingOnesGiveNothing) {
  AddFile("t/a.xml", R"(<Object><Stall Other="t/b"/></Object>)");
  AddFile("t/b.xml", R"(<Object><Stall Other="t/a"/></Object>)");
  // The two templates name each other, so loading has to end although each needs the other.
  const auto a = Resources::Load<Stall>("t/a");
  EXPECT_EQ(a->Other->Other, a);
  // An unknown path, a path leading upwards and a template without the wanted component give an
  // empty reference, not an exception.
  EXPECT_FALSE(Resources::Load("t/c"));
  EXPECT_FALSE(Resources::Load("../t/a"));
  EXPECT_FALSE(Resources::Load<NeedsLid>("t/a"));
  // Loaded templates are not counted as objects of the scene.
  EXPECT_EQ(SceneObject::Count(), 0);
}

TEST_F(TemplateTest, EveryFaultNamesItsFileAndLine) {
  // Pairs faulty content with a part of the message it must cause. SELF is replaced by the file's
  // own path, which lets a template use itself.
  const std::pair<const char*, const char*> cases[] = {
      {R"(<Object name=A/>)", "malformed XML"},
      {R"(<Stal/>)", "no component \"Stal\""},
      {R"(<StallPrices/>)", "no component"},
      {R"(<Stall Cout="1"/>)", "no field \"Cout\"; it has Count"},
      {R"(<Stall Count="many"/>)", "Count: "},
      {R"(<Stall Count="1" Count="2"/>)", "twice"},
      {R"(<Stall Sign="@Nobody"/>)", "no object \"Nobody\""},
      {R"(<Stall Sign="t/nothing"/>)", "no template or asset"},
      {R"(<Stall Other="@A"/><Object name="A"/>)", "has no"},
      {R"(<Stall Sign="@A"/><Object name="A" repeat="2"/>)", "several objects"},
      {R"(<Stall OnSold="Subtract"/>)", "operation \"Subtract\""},
      {R"x(<Stall OnSold="Add(x)"/>)x", "a whole number"},
      {R"x(<Stall OnSold="TradeWith(3)"/>)x", "an object, written @Name"},
      {R"x(<Stall OnSold="TradeWith(@Nobody)"/>)x", "no object \"Nobody\""},
      {R"x(<Stall OnSold="TradeWith(@A)"/><Object name="A"/>)x", "\"A\" has no Stall"},
      {R"(<Stall Shelves="a"/>)", "as an element"},
      {R"(<NeedsLid/>)", "needs Lid"},
      {R"(<Object colour="red"/>)", "no attribute or parameter"},
      {R"(<Object at="1"/>)", "at: "},
      {R"(<Object anchor="up"/>)", "anchor: "},
      {R"(<Object name="$who"/>)", "no parameter $who"},
      {R"(<Object repeat="-1"/>)", "repeat"},
      {R"(<Object term="Unwritten"/>)", "no term"},
      {R"(<Object use="t/nothing"/>)", "no template"},
      {R"(<Object use="SELF"/>)", "uses itself"},
      {R"(<Object use="t/frame" sold="Nothing"/>)", "operation \"Nothing\""},
      {R"(<Object use="t/frame"><Edit name="Foot"/></Object>)", "no \"Foot\""},
      {R"(<Object use="t/frame"><Edit name="."><Object name="Close"/></Edit></Object>)", "already"},
  };
  int number = 0;
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    const std::string path = "t/bad" + std::to_string(++number);
    AddFile(path + ".xml", "<Object>\n\n" + Strings::Replace(line, "SELF", path) + "\n</Object>");
    EXPECT_THAT([&] { Resources::Load(path); },
                testing::ThrowsMessage<ContentError>(AllOf(StartsWith(path + ".xml:3: "), HasSubstr(message))));
  }
}

TEST_F(TemplateTest, TheContentCheckNamesEachFaultOnce) {
  AddFile("t/broken.xml", "<Object>\n<Nothing/></Object>");
  // Uses the broken template, whose fault must still be listed once and under its own file. The
  // same goes for t/gaps, used by the scene.
  AddFile("t/user.xml", R"(<Object use="t/broken"/>)");
  AddFile("t/gaps.xml", R"(<Object abstract="true"><NeedsLid/></Object>)");
  AddFile("t/Bad.scene.xml", R"(<Scene><Object use="t/gaps"/></Scene>)");
  AddFile("t/a.terms.xml", R"(<Terms language="English"><Term key="K">1</Term><Term key="K">2</Term></Terms>)");
  std::vector<std::string> faults = ContentCheck::RunAll().Faults();
  // The check covers all content, so faults outside this test's folder are dropped.
  std::erase_if(faults, [](const std::string& fault) { return !fault.starts_with("t/"); });
  EXPECT_THAT(faults, testing::UnorderedElementsAre(StartsWith("t/broken.xml:2:"), StartsWith("t/gaps.xml:1:"),
                                                    StartsWith("t/a.terms.xml:1:")));
  TakeErrors();
}

TEST_F(TemplateTest, BundlesLoadByNameFromAFolderOrItsArchive) {
  AddFile("p/bundle.xml", R"(<Bundle name="props" needs="paint"/>)");
  AddFile("p/big/Crate.xml", R"(<Object><Stall Count="4"/></Object>)");
  AddFile("p/prices.asset.xml", "<StallPrices/>");
  AddFile("q/bundle.xml", R"(<Bundle name="paint" needs="props base"/>)");
  // The two bundles need each other. The search must end, leave out the bundle that was asked
  // about and still list base, for which no bundle is declared here.
  EXPECT_THAT(Bundle::AllNeedsOf("props"), ElementsAre("base", "paint"));
  EXPECT_FALSE(Bundle::Open("nothing"));

  const auto bundle = Bundle::OpenArchive(Bundle::Pack("props"));
  // The file is big/Crate.xml: the name alone finds it, without its folder and whatever its case.
  const Ref<Stall> crate = bundle->Load<Stall>("crate");
  EXPECT_FALSE(bundle->Load<StallPrices>("crate"));
  // Counts the crate and the prices, but not the bundle's own description.
  EXPECT_EQ(bundle->LoadAll<Object>().size(), 2u);
  bundle->Close();
  // A closed bundle finds nothing more, while the template loaded earlier stays usable through its
  // reference.
  EXPECT_FALSE(bundle->Load("crate"));
  EXPECT_EQ(Instantiate(crate)->Count, 4);

  // The second file lies outside the folder p that holds the bundle's description, so the whole
  // archive is refused.
  const std::string intruder = Zip::Pack({{"p/bundle.xml", R"(<Bundle name="props"/>)"}, {"t/frame.xml", "<Object/>"}});
  EXPECT_THROW(Bundle::OpenArchive(intruder), FormatException);
}

}  // namespace
