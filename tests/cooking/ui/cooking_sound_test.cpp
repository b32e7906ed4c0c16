/*
 * Drives the cooking sound layer through its public calls and checks what reaches the audio
 * engine. The fixture starts the game, spawns the sound object and records in Started the id of
 * each clip that begins to play. Tests then call Sound, fire events or spawn components, let Load
 * run the frames in which clips arrive, and compare Started or Audio::IsPlaying with the ids they
 * expect. Loops are told apart by a key, which is nothing more than an address. Other tests look
 * at data instead: the event numbers, the clip catalogue and the music chosen for a scene name.
 */
#include <set>

#include "base/random.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/sound/config_audio_clips_runtime.h"
#include "cooking/ui/sound/manager_sound.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/audio_link.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content_files.h"
#include "engine/content/content_library.h"
#include "engine/content/resources.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "engine/scene/lifecycle.h"
#include "events/advert_events.h"
#include "events/app_events.h"
#include "events/kitchen_food_events.h"
#include "framework/enums/enum_factory.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "utils/cooking/counter_scrolling.h"
#include "utils/cooking/resolver_music.h"
#include "utils/cooking/sound.h"

namespace {

using enum AudioEvent;

class CookingSoundTest : public CookingTest {
 protected:
  CookingSoundTest() {
    StartCooking();
    Spawn(R"(<Object use="cooking/sound/creator"/>)");
    // Added before the two frames run, so a clip that starts during them is recorded too.
    Audio::Started().Add([this](std::string_view id) { Started.emplace_back(id); });
    RunFrames(2);
  }
  // The listener captures this, so it must be gone before the fixture is. Clear drops every
  // listener of the signal, not just this one, so nothing else may count on staying subscribed
  // past a test.
  ~CookingSoundTest() override { Audio::Started().Clear(); }

  // Clips do not play in the frame that asks for them. Fifteen frames give a request time to load
  // and start, so checks on Started or on a clip's id come after this call.
  static void Load() { RunFrames(15); }
  // Counts the audio sources on the manager's own object. A source belonging to a freed sound
  // still counts, which is how reuse can be told from growth.
  static size_t Channels() { return Manager_Sound::Instance()->GetComponents<AudioSource>().size(); }

  std::vector<std::string> Started;
  // Only the addresses of these matter: they are passed as loop keys, and their values are not
  // read.
  int first = 0, second = 0, third = 0;
};

TEST_F(CookingSoundTest, EveryEventHasAClipAndMusicIsMusic) {
  const auto catalogue = Resources::Get<Config_Audio_Clips_Runtime>("cooking/sound/audio_clips");
  for (const AudioEvent event : EnumValues<AudioEvent>()) {
    if (event == Unknown) continue;
    const ClipInfo& info = catalogue->GetInfo(event);
    // The clip id is the last part of the path: "Sounds/pan.sizzle" gives "pan.sizzle". A path
    // with no slash is taken whole, because npos + 1 wraps to 0.
    const AudioClip clip = AudioClip::Find(info.ResourcesPath.substr(info.ResourcesPath.rfind('/') + 1));
    // An assertion rather than an expectation, since the next line dereferences the clip.
    ASSERT_TRUE(clip) << EnumName(event);
    // Comparing the two answers checks both directions: a Music event must use a music clip, and
    // an event of any other name must not.
    EXPECT_EQ(clip->Group == AudioGroup::Music, EnumName(event).ends_with("Music")) << EnumName(event);
  }
}

// Which take of a sound plays is a look: playing sounds must leave a seeded game's chance where it was.
TEST_F(CookingSoundTest, SoundsDrawNothingFromTheGamesChance) {
  // The first draw after seeding is noted, then the same seed is set again to rewind. If any call
  // below took even one number, the draw at the end would be the second or a later one and would
  // differ.
  Random::Seed(9);
  const uint64_t untouched = Random::NextBits();
  Random::Seed(9);
  Sound::Play(Bubble_Visitor);
  Sound::PlayAll(OrderDrop);
  Sound::PlayMusic(KitchenNewYork0Music);
  Sound::StartLoop(CutletRaw, &first);
  // The comparison waits for the load, so a draw made while a clip is being loaded or started is
  // caught as well.
  Load();
  EXPECT_EQ(Random::NextBits(), untouched);
}

// A placer's sound answers only its own placer, only a placement of something, and only its food when it names one.
TEST_F(CookingSoundTest, APlacersSoundAnswersItsOwnPlacementsOfItsFood) {
  // Both listeners watch Baked. Any names no food and Named wants Pancake, so a Pancake placed on
  // Baked sounds twice, Jam once through Any, a count of 0 not at all, and anything on Other not
  // at all.
  const Ref<SceneObject> root = Spawn(R"(<Object>
    <Object name='Baked'><FoodPlacer FoodType='Pancake'/></Object><Object name='Other'><FoodPlacer FoodType='Pancake'/></Object>
    <Object name='Any'><Place_Audio_On Placer='@Baked' Audio='Bubble_Visitor'/></Object>
    <Object name='Named'><Place_Audio_On Placer='@Baked' Audio='OrderDrop' Food='Pancake'/></Object></Object>)");
  const Ref<FoodPlacer> baked = root->GetTransform().Find("Baked")->GetObject().GetComponent<FoodPlacer>();
  const Ref<FoodPlacer> other = root->GetTransform().Find("Other")->GetObject().GetComponent<FoodPlacer>();
  RunFrames(2);
  struct Case {
    Ref<FoodPlacer> placer;
    const char* food;
    int count;
    size_t sounds;
  };
  for (const Case& c : {Case{baked, "Pancake", 1, 2}, Case{baked, "Jam", 2, 1}, Case{baked, "Pancake", 0, 0},
                        Case{other, "Pancake", 1, 0}}) {
    // Sounds left from the case before get to start first and are then cleared away, so that the
    // count belongs to this case alone.
    Load();
    Started.clear();
    // The event is fired by hand, so the outcome depends only on the three values it carries and
    // not on what the placer holds.
    EventManager::Fire(Kitchen_PlaceFood{c.placer, c.food, c.count});
    Load();
    EXPECT_EQ(Started.size(), c.sounds) << c.food << " x" << c.count << (c.placer == baked ? "" : " elsewhere");
  }
}

TEST_F(CookingSoundTest, MusicGoesOnAcrossScenesWhileLoopsEnd) {
  // This event and KitchenNewYork1Music below share the clip "music_kitchen". Asking for the
  // second while the first plays must let the clip run on, hence a single start in the count.
  Sound::PlayMusic(KitchenNewYork0Music);
  Sound::StartLoop(GoldScoreLoop, &first);
  Load();
  // Calls the loaded signal directly with an empty scene. The sound layer reacts as to a scene
  // change: the keyed loop ends while the music plays on.
  Scenes::Loaded()(Scenes::OpenEmpty("Other"), SceneMode::Single);
  Load();
  Sound::PlayMusic(KitchenNewYork1Music);
  Load();
  EXPECT_EQ(std::ranges::count(Started, "music_kitchen"), 1);
  EXPECT_TRUE(Audio::IsPlaying("music_kitchen"));
  EXPECT_FALSE(Sound::IsPlaying(&first) || Audio::IsPlaying("counting"));

  Scenes::LoadNow("GameScene");
  Load();
  EXPECT_FALSE(Audio::IsPlaying("music_kitchen")) << "the lobby has its own";
}

// The counting sound goes with counting up, and only until the number arrives or is set outright.
TEST_F(CookingSoundTest, ACounterLoopsItsSoundWhileItCountsUp) {
  Spawn(R"(<Object name="Gold"><Text/><Counter_Scrolling TmpTargetText="@." LoopAudio="GoldScoreLoop"/></Object>)");
  const auto counter = Get<Counter_Scrolling>("Gold");
  const auto text = Get<Text>("Gold");
  counter->SetValue(100);
  // True at once, before a frame has run: Sound::IsPlaying answers for the key's request, while
  // Audio::IsPlaying answers for a clip that is really sounding. The counter uses its own address
  // as the key.
  EXPECT_TRUE(Sound::IsPlaying(counter.Get()));
  RunSeconds(0.5);
  counter->SetValueImmediate(250);
  EXPECT_EQ(text->GetText(), "250");
  EXPECT_FALSE(Sound::IsPlaying(counter.Get()));
  // From 250 down to 10, so no loop starts. The next call aims at 1000, which is upwards from
  // wherever the number stands by then.
  counter->SetValue(10);
  EXPECT_FALSE(Sound::IsPlaying(counter.Get())) << "counting down is silent";
  counter->SetValue(1000);
  EXPECT_TRUE(Sound::IsPlaying(counter.Get()));
  // Long enough for the count to arrive at 1000. Arriving has to end the loop by itself, as
  // nothing here stops it.
  RunSeconds(10);
  EXPECT_EQ(text->GetText(), "1000");
  EXPECT_FALSE(Sound::IsPlaying(counter.Get()));
}

TEST_F(CookingSoundTest, ASceneChangeEndsTheAmbience) {
  Sound::PlayAmbience(KitchenNewYork0Ambience);
  Load();
  // Proves that the ambience did start; without this, the last check would also pass if it had
  // never played.
  ASSERT_TRUE(Audio::IsPlaying("ambience_outdoors"));
  Scenes::Loaded()(Scenes::OpenEmpty("Other"), SceneMode::Single);
  Load();
  EXPECT_FALSE(Audio::IsPlaying("ambience_outdoors"));
}

TEST_F(CookingSoundTest, ALoopWithoutAKeyIsRefused) {
  // The key is the only handle for stopping a loop, so a loop started without one could not be
  // ended by its owner. The call plays nothing and logs an error.
  Sound::StartLoop(CutletRaw, nullptr);
  Load();
  EXPECT_FALSE(Audio::IsPlaying("frying"));
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Audio: Manager_Sound error. key is null"});
}

TEST_F(CookingSoundTest, WhatIsStoppedBeforeItLoadsStaysSilent) {
  // All three requests are withdrawn or void before Load: the loop is stopped by its key, the link
  // is switched off after asking on awake, and Unknown has no clip. A clip that finishes loading
  // must therefore check that it is still wanted.
  Sound::StartLoop(GoldScoreLoop, &first);
  Sound::StopLoop(&first);
  const auto link = Spawn(R"(<Object><AudioLink Event="CutletRaw" PlayOnAwake="true" Loop="true"/></Object>)");
  link->SetActive(false);
  Sound::Play(Unknown);
  Load();
  EXPECT_TRUE(Started.empty());
}

TEST_F(CookingSoundTest, EachKeyGetsAChannelAndFreeOnesAreReused) {
  // Two keys playing together need two channels. Stopping the first frees its channel at once, and
  // the third key takes it over, so the count stays at 2 instead of growing to 3.
  Sound::PlayInPool(CutletRaw, &first, true);
  Sound::PlayInPool(RiceRaw, &second, true);
  Load();
  EXPECT_TRUE(Audio::IsPlaying("frying") && Audio::IsPlaying("boiling"));
  Sound::StopInPool(&first);
  EXPECT_FALSE(Audio::IsPlaying("frying"));
  Sound::PlayInPool(CutletReady, &third, false);
  EXPECT_EQ(Channels(), 2);
}

// A link that is switched off silences its own channel, whoever started it.
TEST_F(CookingSoundTest, ADisabledLinkStopsTheSoundItWasAskedToPlay) {
  // PlayOnAwake is left out here, so the link stays silent until Play is called.
  const auto fryer = Spawn(R"(<Object><AudioLink Event="CutletRaw" Loop="true"/></Object>)");
  Load();
  EXPECT_FALSE(Audio::IsPlaying("frying")) << "it waits to be asked";
  fryer->GetComponent<AudioLink>()->Play();
  Load();
  ASSERT_TRUE(Audio::IsPlaying("frying"));
  // Switching the object off takes effect at once: the check follows with no frame in between.
  fryer->SetActive(false);
  EXPECT_FALSE(Audio::IsPlaying("frying"));
}

TEST_F(CookingSoundTest, ALoopTiedToAPlaceIsHeardOnlyWhileThePlaceIsOnScreen) {
  Spawn(R"(<Object at="0 0 -10"><Camera OrthographicSize="960"/></Object>)");
  const auto fryer = Spawn("<Object/>");
  // The transform ties the loop to a place. The second call uses the same key without a place and
  // must change nothing: one channel remains, and the silence after the move shows that the place
  // was kept too.
  Sound::StartLoop(CutletRaw, &first, &fryer->GetTransform());
  Sound::StartLoop(CutletRaw, &first);
  Load();
  EXPECT_TRUE(Audio::IsPlaying("frying"));
  EXPECT_EQ(Channels(), 1) << "a second start under one key keeps the first";
  // Moves the place far outside the camera's view. The loop is only silenced, not ended, so it
  // sounds again once the place is back, without another StartLoop.
  fryer->GetTransform().SetPosition({5000, 0, 0});
  // Whether the place is on screen is followed as frames run, not at the moment of the move.
  RunFrames(2);
  EXPECT_FALSE(Audio::IsPlaying("frying"));
  fryer->GetTransform().SetPosition({0, 0, 0});
  RunFrames(2);
  EXPECT_TRUE(Audio::IsPlaying("frying"));
}

// A window is heard as it opens and as it closes, each with the sound its template names or the common one.
TEST_F(CookingSoundTest, AWindowIsHeardAsItOpensAndAsItCloses) {
  Manager_Window& windows = Manager_Window::Instance();
  windows.ShowWindow<Window_Notice>();
  // The opening sound must have started before the window is hidden, since the final comparison
  // fixes the order as well as the ids.
  Load();
  windows.CurrentWindow()->Hide();
  Load();
  EXPECT_EQ(Started, (std::vector<std::string>{"notice", "popup_close"})) << "the notice names an opening of its own";
}

TEST_F(CookingSoundTest, FocusAndVideosMuteAndTheSwitchesDecideAfterwards) {
  // Reads the level of a whole group, so muting shows without any clip playing.
  const auto isHeard = [](AudioGroup group) { return Audio::GroupDecibels(group) == Audio::FullDecibels; };
  Controller_Settings::Instance()->SetSoundsOn(false);
  EventManager::Fire(State_AppFocus{false});
  EventManager::Fire(VideoAd{true});
  // Focus is back but the video still runs, so music stays muted: the two reasons are kept apart,
  // and one ending does not lift the other. When the video ends too, music returns, while sounds
  // stay off because of the switch set at the start.
  EventManager::Fire(State_AppFocus{true});
  EXPECT_FALSE(isHeard(AudioGroup::Music));
  EventManager::Fire(VideoAd{false});
  EXPECT_TRUE(isHeard(AudioGroup::Music));
  EXPECT_FALSE(isHeard(AudioGroup::Sound));
}

TEST_F(CookingSoundTest, EventNamesParseInAnyCaseAndOnlyThirteenHandlingsHaveASound) {
  EXPECT_EQ(EnumFactory<AudioEvent>::TryParse("menuclick"), AudioEvent::MenuClick);
  // Tries each pair of material and action. Together with the table below, which names thirteen
  // different pairs, a total of 13 means that every other pair gives Unknown.
  int sounding = 0;
  for (const auto source : EnumValues<Checker_Audio::SourceTypes>()) {
    for (const auto action : EnumValues<Checker_Audio::AudioTypes>()) {
      const AudioEvent event = Helper_Audio_Event::GetAudioEvent(source, action);
      EXPECT_NE(event, AudioEvent::PlateDrop) << "a plate lands with the sound of its drag's end";
      sounding += event != AudioEvent::Unknown;
    }
  }
  EXPECT_EQ(sounding, 13);
  using enum Checker_Audio::SourceTypes;
  using Checker_Audio::AudioTypes;
  const std::tuple<Checker_Audio::SourceTypes, AudioTypes, AudioEvent> handlings[] = {
      {Catsup, AudioTypes::Drop, CatsupDrop},      {Order, AudioTypes::Drop, OrderDrop},
      {Soup, AudioTypes::Drop, SoupDrop},          {Plate, AudioTypes::EndDrag, PlateEndDrag},
      {Sauce, AudioTypes::EndDrag, SauceEndDrag},  {Paper, AudioTypes::EndDrag, PaperEndDrag},
      {Cup, AudioTypes::EndDrag, CupEndDrag},      {Garbage, AudioTypes::Drop, GarbageDrop},
      {Fried, AudioTypes::Drop, FriedDrop},        {Ingredient, AudioTypes::Drop, IngredientDrop},
      {Berries, AudioTypes::Drop, BerriesDrop},    {Syrup, AudioTypes::Drop, SyrupDrop},
      {Flavoring, AudioTypes::Drop, FlavoringDrop}};
  for (const auto& [source, action, event] : handlings)
    EXPECT_EQ(Helper_Audio_Event::GetAudioEvent(source, action), event) << ToText(event);
}

// Numbers, not names, are what other builds and tools share, so the blocks must not shift.
TEST_F(CookingSoundTest, TheEventsKeepTheirNumbers) {
  // A value added or removed inside an implicitly numbered block shifts those after it. Gaining
  // one between UpgradesParis0Music at 104 and UpgradesParis1Music at 115, for instance, would
  // move the latter to 116.
  const std::pair<AudioEvent, int> pinned[] = {{MenuClick, 72},
                                               {Button_ToggleClick, 81},
                                               {NewYorkMapMusic, 88},
                                               {ParisMapMusic, 102},
                                               {RomeMapMusic, 135},
                                               {ExtraMapMusic, 1000},
                                               {HalloweenEventMusic, 1375},
                                               {StValentines2020Music, 2500},
                                               {DefaultFoodSound_FoodReady, 5001},
                                               {DefaultFoodSound_Fry_1, 5004},
                                               {SingaporeMusic, 5500},
                                               {WineFry, 10001},
                                               {MachineUpgrade, 20002}};
  for (const auto& [event, number] : pinned) EXPECT_EQ(static_cast<int>(event), number) << ToText(event);
  // The total catches what pinned numbers miss, such as an event appended behind the last one
  // pinned in its block.
  EXPECT_EQ(EnumValues<AudioEvent>().size(), 1199u);

  // The last of each long run: one gained or lost inside a run moves it.
  const std::pair<AudioEvent, int> runEnds[] = {
      {UpgradesParis0Music, 104}, {UpgradesParis1Music, 115},    {DailyReward, 243},       {KokakiaRaw, 319},
      {BubbleTeaRaw, 636},        {BreadSoupReady, 730},         {RapanReady, 942},        {CA0_TortillasReady, 1129},
      {PieBurnt, 1223},           {CrawfishBurnt, 1278},         {RodgrodReady, 1373},     {CHR_EggnogReady, 1404},
      {JalebiBurnt, 1627},        {KitchenBruxellesMusic, 1662}, {BA_1_BurnerStart, 1743}, {CookReward, 20001}};
  for (const auto& [event, number] : runEnds) EXPECT_EQ(static_cast<int>(event), number) << ToText(event);

  // Kitchen objects store their material and action as numbers.
  EXPECT_EQ(static_cast<int>(Checker_Audio::SourceTypes::Default), 6);
  // Flavoring at 14 and a size of 15 fit a run from 0 to 14 without gaps.
  EXPECT_EQ(static_cast<int>(Checker_Audio::SourceTypes::Flavoring), 14);
  EXPECT_EQ(EnumValues<Checker_Audio::SourceTypes>().size(), 15u);
  EXPECT_EQ(static_cast<int>(Checker_Audio::AudioTypes::Drop), 2);
  EXPECT_EQ(static_cast<int>(Checker_Audio::AudioTypes::Overcook), 6);
}

TEST_F(CookingSoundTest, MusicIsFoundByTheNameOfTheScene) {
  // The trailing number counts only where there is music for it: "Upgrades_Rome_1" keeps its 1,
  // while "Kitchen_Hanoi_2" gives the one Hanoi kitchen theme.
  const std::pair<const char*, AudioEvent> cases[] = {{"Upgrades_Rome_1", UpgradesRome1Music},
                                                      {"Kitchen_Hanoi_2", KitchenHanoiMusic},
                                                      {"Map_Paris", ParisMapMusic},
                                                      {"Map_Prague", PragueMusic},
                                                      {"GameScene", ExtraMapMusic}};
  for (const auto& [scene, music] : cases) EXPECT_EQ(Resolver_Music::GetMusicForSceneName(scene), music) << scene;
  const std::pair<const char*, AudioEvent> cities[] = {{"", ExtraMapMusic},
                                                       {"Halloween2019", HalloweenEventMusic},
                                                       {"Halloween2020", HalloweenEventMusic},
                                                       {"StValentinesDay2020", StValentines2020Music},
                                                       {"Rome", RomeMapMusic}};
  for (const auto& [city, music] : cities) EXPECT_EQ(Resolver_Music::GetMapMusicForCity(city), music) << city;
  // An unknown city falls back to the extra map's music and logs an error. The count after it
  // spans every lookup above, so the known names must have logged none.
  EXPECT_EQ(Resolver_Music::GetMapMusicForCity("Atlantis"), ExtraMapMusic);
  EXPECT_EQ(TakeErrors().size(), 1);
}

TEST_F(CookingSoundTest, EveryKitchenSceneStartsTheMusicOfItsName) {
  const std::vector<std::string> files = ContentFiles::List("cooking/kitchen_scenes", ContentLibrary::SceneSuffix);
  // With an empty list the loop would check nothing and the test would still pass.
  ASSERT_GE(files.size(), 8u);
  for (const std::string& file : files) {
    // Cuts out the file name without folder or suffix. For "a/b/Kitchen_Hanoi_2" plus the suffix,
    // the last slash is at 3, so the name starts at 4 and the length left after removing 4 and the
    // suffix is 15.
    const std::string name =
        file.substr(file.rfind('/') + 1, file.size() - file.rfind('/') - 1 - ContentLibrary::SceneSuffix.size());
    const Ref<SceneObject> root = ContentLibrary::Instance().BuildScene(name);
    std::vector<Ref<Starter_Kitchen>> starters;
    Utility_Cooking_Scene::VisitObjects(*root, false, [&](SceneObject& object) {
      if (const Ref<Starter_Kitchen> starter = object.GetComponent<Starter_Kitchen>()) starters.push_back(starter);
      return true;
    });
    ASSERT_EQ(starters.size(), 1u) << name;
    // Needed beside the next check, which would also hold if the scene and the resolver both said
    // Unknown.
    EXPECT_NE(starters[0]->Music, Unknown) << name;
    EXPECT_EQ(starters[0]->Music, Resolver_Music::GetMusicForSceneName(name)) << name;
    // Each scene is built only to be looked at, so it is taken down before the next one is built.
    Lifecycle::Discard(*root);
  }
}

TEST_F(CookingSoundTest, ALinksAuthoringAidsActOnlyBehindTheTestersGate) {
  const Ref<AudioLink> link = Spawn(R"(<Object name="GarbageDrop"><AudioLink/></Object>)")->GetComponent<AudioLink>();
  // With the debug setting off, both calls leave the event alone.
  link->Call("ShakeDestination");
  link->Call("SetDefaultFrySound");
  EXPECT_EQ(link->Event, Unknown);

  Configs::Current().EnableDebugGUI = true;
  // Reads the event from the name of the link's object, here "GarbageDrop".
  link->Call("ShakeDestination");
  EXPECT_EQ(link->Event, GarbageDrop);
  const std::pair<const char*, AudioEvent> defaults[] = {{"SetDefaultFoodReadySound", DefaultFoodSound_FoodReady},
                                                         {"SetDefaultJuiceReadySound", DefaultFoodSound_JuiceReady},
                                                         {"SetDefaultOvercookSound", DefaultFoodSound_Overcook},
                                                         {"SetDefaultFrySound", DefaultFoodSound_Fry_1}};
  for (const auto& [operation, event] : defaults) {
    link->Call(operation);
    EXPECT_EQ(link->Event, event) << operation;
  }
  // The event is DefaultFoodSound_Fry_1 at this point. A name that does not parse resets it to
  // Unknown instead of leaving the old choice, and logs the single error counted below.
  link->GetObject().SetName("NoSuchSound");
  link->Call("ShakeDestination");
  EXPECT_EQ(link->Event, Unknown);
  EXPECT_EQ(TakeErrors().size(), 1u) << "the name that parses to nothing";
}

TEST_F(CookingSoundTest, AnEventTakesOneOfItsClipsAndOneWithoutAnyTheErrorClip) {
  AddFile("test/clips.asset.xml", R"(<Config_Audio_Clips_Runtime ErrorClipPath="Assets/Vorabell/Sounds/error.wav">
    <Clips><Item Keys="Bubble_Visitor" AudioClips="Assets/Vorabell/Sounds/a.wav Assets/Vorabell/Sounds/b.wav"/></Clips>
  </Config_Audio_Clips_Runtime>)");
  const auto catalogue = Resources::Get<Config_Audio_Clips_Runtime>("test/clips");
  std::set<std::string> taken;
  // GetInfo picks among the clips on each call. If both are equally likely, fifty picks miss one
  // of them about once in 2^49 runs.
  for (int i = 0; i < 50; ++i) taken.insert(catalogue->GetInfo(Bubble_Visitor).AssetName);
  EXPECT_EQ(taken, (std::set<std::string>{"a.wav", "b.wav"}));
  // An event that is not listed still gets a playable entry, the error clip, and this one lookup
  // logs both errors checked below.
  EXPECT_EQ(catalogue->GetInfo(OrderDrop).AssetPath, "Assets/Vorabell/Sounds/error.wav");
  // Taking the errors also empties the store, so they are kept here for both checks, and the later
  // call sees only what came after.
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], testing::HasSubstr("Not found clips from OrderDrop"));
  EXPECT_THAT(errors[1], testing::HasSubstr("Not found clip from OrderDrop"));
  EXPECT_TRUE(catalogue->GetAllInfos(Unknown).empty());
  EXPECT_TRUE(TakeErrors().empty()) << "no event asks for no clip";
}

TEST_F(CookingSoundTest, AClipsPathDropsItsFolderPrefixAndExtension) {
  // Only the last extension goes, so the dot inside "pan.sizzle" survives. The asset name, in
  // contrast, keeps its extension.
  EXPECT_EQ(Config_Audio_Clips_Runtime::GetResourcesPath("Assets/Vorabell/Sounds/pan.sizzle.ogg"), "Sounds/pan.sizzle");
  EXPECT_EQ(Config_Audio_Clips_Runtime::GetAssetName("Assets/Vorabell/Sounds/pan.sizzle.ogg"), "pan.sizzle.ogg");
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_EQ(Config_Audio_Clips_Runtime::GetResourcesPath("Sounds/pan"), "");
  EXPECT_EQ(TakeErrors().size(), 1u) << "a clip outside the folder is named";
}

}  // namespace
