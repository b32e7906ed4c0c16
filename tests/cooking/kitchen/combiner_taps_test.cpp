/*
 * Checks where a glaze pot's food ends up when it is combined: on a plate, in the bin or still in
 * its pot. Each test starts from two plates holding donuts, fills pots as needed, triggers a
 * combiner or a group, and compares the contents of several places as one string. Contents carry
 * over from step to step, so a plate glazed early on refuses glaze later, and several checks rely
 * on that refusal. A single target, a list of targets and no target at all each resolve
 * differently.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/taps/combiner_taps.h"
#include "support/kitchen_stations_test.h"

namespace {

/// Two plates with a donut each, four glaze pots that swipe into them, two spots that count as room, and a bin.
constexpr const char* Station = R"(
  <Object name='Plate1'><FoodPlace PlacePriority='10'/><Combine_Place/></Object>
  <Object name='Plate2'><FoodPlace PlacePriority='15'/><Combine_Place/></Object>
  <Object name='G1'><FoodPlace/><Combiner_Tap FoodSrcPlace='@.'/></Object>
  <Object name='G2'><FoodPlace/><Combiner_Tap FoodSrcPlace='@.'/></Object>
  <Object name='G3'><FoodPlace/><Combiner_Tap FoodSrcPlace='@.'/></Object>
  <Object name='G4' active='false'><FoodPlace/><Combiner_Tap FoodSrcPlace='@.'/></Object>
  <Object name='Room'><Group_Food_Place Places='@R1 @R2'/>
    <Object name='R1'><FoodPlace/></Object><Object name='R2'><FoodPlace/></Object></Object>
  <Object name='Dip'><TapConditionalCombinerGroup PlaceGroup='@Room' IgnoreFilters='Sugar' Combiner_Taps='@G1 @G2 @G3 @G4'/>
    <Combiner_TapGroup CheckFood='true' FoodTypes='Glaze' Combiner_Taps='@G1 @G2 @G3'/></Object>
  <Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/></Object>)";

class CombinerTapsTest : public KitchenStationsTest {
 protected:
  // The stations must exist before Fill looks them up by path. Pots start empty, and G4 starts
  // inactive.
  CombinerTapsTest() {
    SpawnKitchen(Station);
    Fill({"Plate1", "Plate2"}, "Donut");
  }

  // The dish is tested first, so a finished plate reads as "dish Glazed", while plain food gives
  // its type and an empty place gives "-".
  static std::string Holds(std::string_view path) {
    const Ref<FoodPlace> place = Get<FoodPlace>(path);
    if (place->Dish()) return "dish " + place->Dish()->Alias();
    return place->Food() ? place->Food()->Type : "-";
  }
  // Each entry is followed by a space, the last one too, so expected strings must end with a
  // space.
  static std::string Row(std::initializer_list<const char*> paths) {
    std::string row;
    for (const char* path : paths) row += Holds(path) + " ";
    return row;
  }
  static void Fill(std::initializer_list<const char*> paths, std::string_view type) {
    for (const char* path : paths) Get<FoodPlace>(path)->PlaceFood(type);
  }
};

TEST_F(CombinerTapsTest, ACombinerTakesItsFoodToTheBestPlateOrOnlyToItsOwnTargetAndBinsBurntFood) {
  Fill({"G1", "G2"}, "Glaze");
  Fill({"G3"}, "Burnt");
  Get<Combiner_Tap>("G1")->TryCombine();
  EXPECT_EQ(Row({"G1", "Plate1", "Plate2"}), "- Donut dish Glazed ") << "the plate of higher priority first";

  // Plate2 was glazed in the step above and refuses more. Plate1 still has a plain donut that
  // would take the glaze, but a SpecificPlace allows no fallback.
  const Ref<Combiner_Tap> fixed = Get<Combiner_Tap>("G2");
  fixed->SpecificPlace = Get<Combine_Place>("Plate2");
  fixed->TryCombine();
  EXPECT_EQ(Row({"G2", "Plate1"}), "Glaze Donut ") << "a refusal of its own target ends the step";

  const Ref<Combiner_Tap> burnt = Get<Combiner_Tap>("G3");
  burnt->SpecificPlace = Get<Combine_Place>("Plate1");
  burnt->TryCombine();
  EXPECT_EQ(Row({"G3", "Plate1"}), "- Donut ") << "burnt food goes to the bin, never onto a plate";

  // Sugar that burnt, over glaze it would turn into icing.
  Get("Bin")->SetActive(false);
  Get<FoodPlace>("Plate1")->FreePlace();
  Fill({"Plate1"}, "Glaze");
  Fill({"G3"}, "Sugar");
  // The type stays Sugar and only the status marks it as burnt, unlike the Burnt food above. That
  // keeps a valid recipe available for the last step.
  Get<FoodPlace>("G3")->Food()->Status = Food::Statuses::Overcook;
  burnt->TryCombine();
  EXPECT_EQ(Row({"G3", "Plate1"}), "Sugar Glaze ") << "with no bin to take it, it stays where it is";
  // With this off, the overcooked sugar skips the bin rule and is combined with the glaze on
  // Plate1, its fixed target.
  burnt->isAllowTrashFood = false;
  burnt->TryCombine();
  EXPECT_EQ(Row({"G3", "Plate1"}), "- Icing ") << "unless burnt food may be combined like any other";
}

TEST_F(CombinerTapsTest, GroupsCombineAsManyAsThereIsRoomForAndPourTheRestAway) {
  Fill({"G1", "G2", "G3"}, "Glaze");
  Fill({"G4"}, "Glaze");
  // R2 holds Sugar, which is in IgnoreFilters, so it counts as room along with the empty R1.
  Fill({"R2"}, "Sugar");
  const Ref<TapConditionalCombinerGroup> dip = Get<TapConditionalCombinerGroup>("Dip");
  EXPECT_EQ(dip->FreePlacesCount(), 2) << "a free spot and one holding a food it ignores";
  // Three active pots meet room for two: two glaze the plates and the third is emptied with
  // nothing to show for it.
  dip->TryCombine();
  EXPECT_EQ(Row({"G1", "G2", "G3", "Plate1", "Plate2"}), "- - - dish Glazed dish Glazed ");
  EXPECT_EQ(Holds("G4"), "Glaze") << "an inactive combiner is neither counted nor emptied";

  // Donut is not an ignored food, so both spots now count as taken and the room drops from 2 to 0.
  // G1 then keeps its glaze instead of having it poured away.
  Fill({"R1"}, "Donut");
  Fill({"R2"}, "Donut");
  Fill({"G1"}, "Glaze");
  dip->TryCombine();
  EXPECT_EQ(Holds("G1"), "Glaze") << "without room nothing happens";

  // The checking group passes over a pot that holds anything but glaze.
  Get<FoodPlace>("Plate1")->FreePlace();
  Fill({"Plate1"}, "Donut");
  // G1 still holds the glaze kept in the step above. The bin is active here, so burnt food left in
  // G2 shows that the pot was skipped, not tried.
  Fill({"G2"}, "Burnt");
  Get<Combiner_TapGroup>("Dip")->TryCombine();
  EXPECT_EQ(Row({"G1", "G2", "Plate1"}), "- Burnt dish Glazed ");
}

// Listed targets are tried in their order, before the best plate, which takes what they all refuse; a failed swipe
// moves nothing.
TEST_F(CombinerTapsTest, ListedTargetsComeFirstInTheirOrderAndAFailedSwipeMovesNothing) {
  Fill({"G1", "G2"}, "Glaze");
  const Ref<Combiner_Tap> listed = Get<Combiner_Tap>("G1");
  // Plate1 has priority 10 against 15 for Plate2, so a choice by priority would give the opposite
  // result.
  listed->SpecificPlaces = {Get<Combine_Place>("Plate1"), Get<Combine_Place>("Plate2")};
  listed->OnSwipeComplete(false);
  EXPECT_EQ(Holds("G1"), "Glaze") << "a swipe too short or the wrong way";
  listed->OnSwipeComplete(true);
  EXPECT_EQ(Row({"G1", "Plate1", "Plate2"}), "- dish Glazed Donut ") << "the list's first, though it ranks lower";

  const Ref<Combiner_Tap> refused = Get<Combiner_Tap>("G2");
  // Plate1 is already glazed and refuses. Unlike SpecificPlace, a list that fails falls back to
  // the best plate, here Plate2 with its plain donut.
  refused->SpecificPlaces = {Get<Combine_Place>("Plate1")};
  refused->TryCombine();
  EXPECT_EQ(Row({"G2", "Plate1", "Plate2"}), "- dish Glazed dish Glazed ")
      << "the best plate takes what the list refused";

  // This combiner has neither a FoodSrcPlace nor a FoodPlace beside it. One frame is run before
  // the reported errors are collected, and the match accepts other errors next to the expected
  // one.
  Spawn("<Object name='Loose'><Combiner_Tap/></Object>");
  RunFrames(1);
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("TapCombined. Wrong description!")));
}

}  // namespace
