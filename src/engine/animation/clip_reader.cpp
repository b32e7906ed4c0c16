/*
 * Turns the elements of a clip file into a `ClipFile` and checks them, so that playback can rely
 * on tracks having keys, on keys and events lying in order within the clip, and on transitions
 * naming clips of the file. Clips are read in a first pass and transitions in a second, because a
 * transition may name a clip that stands further down. Within a track element, each attribute that
 * is not a setting becomes a track of its own, for a built-in property or for a field of a
 * component.
 */
#include "engine/animation/clip_reader.h"

#include <algorithm>
#include <optional>

#include "base/color.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/content/field_reader.h"
#include "engine/scene/component.h"

namespace {

using Blend = ClipTrack::Blend;
using Property = ClipTrack::Property;

// Ties an attribute's name to what it drives and how its keys blend. Names that are not in the
// table are tried as a component's field.
struct BuiltInProperty {
  std::string_view attribute;
  Property property;
  Blend blend;
};

constexpr BuiltInProperty BuiltInProperties[] = {
    {"at", Property::At, Blend::Vector2},       {"move", Property::Move, Blend::Vector2},
    {"scale", Property::Scale, Blend::Vector2}, {"stretch", Property::Stretch, Blend::Vector2},
    {"angle", Property::Angle, Blend::Float},   {"turn", Property::Turn, Blend::Float},
    {"size", Property::Size, Blend::Vector2},   {"color", Property::Color, Blend::Color},
    {"alpha", Property::Alpha, Blend::Float},   {"fill", Property::Fill, Blend::Float},
    {"sprite", Property::Sprite, Blend::None},  {"active", Property::Active, Blend::None},
};

/// Reads an element's attributes into the fields that `describe` lists, and leaves its children to the caller.
void ReadAttributes(const ContentElement& element, FunctionRef<void(Fields&)> describe) {
  // A short-lived type whose `Describe` calls the lambda, so that the field reader can fill the
  // caller's local variables as if they were members.
  struct Record {
    void Describe(Fields& f) { describe(f); }
    FunctionRef<void(Fields&)> describe;
  } record{describe};
  FieldReader().ReadRecord(FieldRefOf(record), {element.Name, element.Attributes, {}, element.Text, element.Place});
}

template <class T>
T Parse(std::string_view text) {
  T value{};
  FieldContext context;
  FieldRefOf(value).ReadText(text, context);
  return value;
}

// Numbers that the blend does not use stay 0. Tracks that jump from key to key do not come here.
ClipTrack::Numbers ParseNumbers(Blend blend, std::string_view text) {
  if (blend == Blend::Float) return {Parse<float>(text)};
  if (blend == Blend::Color) {
    const auto color = Parse<Color>(text);
    return {color.r, color.g, color.b, color.a};
  }
  const Vector3 vector = blend == Blend::Vector2 ? Vector3(Parse<Vector2>(text)) : Parse<Vector3>(text);
  return {vector.x, vector.y, vector.z};
}

/// Reads "[time:] value [Ease]"; a key without a time gets a negative one.
ClipTrack::Key ParseKey(const ClipTrack& track, std::string_view text, Ease ease) {
  ClipTrack::Key key{.Time = -1, .Arrival = ease};
  // The first colon ends the time, so a text value with a colon of its own needs a time in front:
  // "0: a:b" gives time 0 and the text "a:b".
  if (const size_t colon = text.find(':'); colon != text.npos) {
    key.Time = Strings::ParseFloat(text.substr(0, colon));
    // A negative time marks a key without one, so a written negative must not get through.
    if (key.Time < 0) throw FormatException("a key's time cannot be negative");
    text.remove_prefix(colon + 1);
  }
  text = Strings::TrimView(text);
  if (track.Blending != Blend::None) {
    // The last word is an ease only if it names one and a value stands before it: "0.5: 10 20
    // Linear" gives time 0.5, the value "10 20" and a linear arrival. Keys that jump skip this, as
    // their last word may belong to the value.
    const size_t space = text.find_last_of(Strings::WhiteSpace);
    if (const auto named = space == text.npos ? std::nullopt : ParseEnum<Ease>(text.substr(space + 1))) {
      key.Arrival = *named;
      text = Strings::TrimView(text.substr(0, space));
    }
    key.Value = ParseNumbers(track.Blending, text);
  } else if (track.Drives == Property::Sprite) {
    key.Picture = Parse<Sprite>(text);
  } else if (track.Drives == Property::Active) {
    key.Value[0] = Parse<bool>(text);
  } else {
    key.Text = text;
  }
  return key;
}

/// Keys without times are spread over the clip: from end to end, or as the pages of a flip-book.
void ParseKeys(ClipTrack& track, std::string_view text, Ease ease, float clipLength) {
  for (std::string_view item : Strings::SplitViews(text, ';')) {
    // Blank items are skipped, so a closing semicolon adds no key.
    if (!Strings::IsBlank(item)) track.Keys.push_back(ParseKey(track, item, ease));
  }
  const auto count = static_cast<int>(track.Keys.size());
  if (count == 0) throw FormatException("there are no keys");
  const auto untimed = std::ranges::count_if(track.Keys, [](const ClipTrack::Key& key) { return key.Time < 0; });
  if (untimed == count) {
    // Three blended keys over 1 s fall at 0, 0.5 and 1. Three that jump fall at 0, 1/3 and 2/3, so
    // that the last is shown as long as the others. The lower bound of 1 keeps a single blended
    // key from dividing by 0.
    const int spans = std::max(track.Blending == Blend::None ? count : count - 1, 1);
    for (int i = 0; i < count; ++i) track.Keys[i].Time = clipLength * (static_cast<float>(i) / spans);
  } else if (untimed > 0) {
    throw FormatException("give a time to every key or to none");
  }
  // Equal times pass, which lets a blended track jump: the later of the two keys holds from that
  // moment.
  if (!std::ranges::is_sorted(track.Keys, {}, &ClipTrack::Key::Time))
    throw FormatException("the keys are out of order");
  if (track.Keys.back().Time > clipLength) throw FormatException("the last key is after the end of the clip");
}

// Types are told apart by address. Those without a blend are kept as text and jump from key to
// key.
Blend BlendOf(const FieldType& type) {
  if (&type == &FieldTypeOf<float>()) return Blend::Float;
  if (&type == &FieldTypeOf<Vector2>()) return Blend::Vector2;
  if (&type == &FieldTypeOf<Vector3>()) return Blend::Vector3;
  return &type == &FieldTypeOf<Color>() ? Blend::Color : Blend::None;
}

/// "Component.Field": a spare component tells the field's type and tries out the keys.
void ReadFieldTrack(ClipTrack& track, const ContentAttribute& attribute, Ease ease, float clipLength) {
  const size_t dot = attribute.Name.rfind('.');
  if (dot == std::string::npos) throw FormatException("a track cannot drive that");
  track.Drives = Property::Field;
  track.ComponentName = attribute.Name.substr(0, dot);
  track.FieldName = attribute.Name.substr(dot + 1);

  const RegisteredType* type = RegisteredType::Find(track.ComponentName);
  // `fields` and `field` refer into this component, so it has to live until the keys have been
  // tried.
  const Ref<Component> spare = type ? type->Create().As<Component>() : nullptr;
  if (!spare) throw FormatException("there is no such component");
  const Fields fields(FieldRefOf(*spare));
  const FieldInfo* field = fields.Find(track.FieldName);
  if (!field || !field->value.type->IsSingleValue())
    throw FormatException("there is no such field with a single value");

  // Set before the keys are parsed, since it decides both how they are read and how untimed ones
  // are spread.
  track.Blending = BlendOf(*field->value.type);
  ParseKeys(track, attribute.Value, ease, clipLength);
  if (track.Blending != Blend::None) return;
  FieldContext context;
  // Playback reads these texts only when their key comes up, so trying them here makes a bad one
  // fail while loading.
  for (const ClipTrack::Key& key : track.Keys) field->value.ReadText(key.Text, context);
}

void ReadProperty(ClipTrack& track, const ContentAttribute& attribute, Ease ease, float clipLength) {
  const auto builtIn = std::ranges::find(BuiltInProperties, attribute.Name, &BuiltInProperty::attribute);
  if (builtIn == std::end(BuiltInProperties)) return ReadFieldTrack(track, attribute, ease, clipLength);
  track.Drives = builtIn->property;
  track.Blending = builtIn->blend;
  ParseKeys(track, attribute.Value, ease, clipLength);
}

/// One element makes a track of each attribute that is not a setting.
void ReadTracks(const ContentElement& element, AnimationClip& clip) {
  const auto isSetting = [](const ContentAttribute& a) {
    return a.Name == "of" || a.Name == "ease" || a.Name == "optional";
  };
  ContentElement settings = element;
  // Keeps only the settings, so that the reader below meets no attribute that the lambda does not
  // list.
  std::erase_if(settings.Attributes, std::not_fn(isSetting));
  ClipTrack blank;
  // Used when the element names no ease; a key that names its own overrides either.
  Ease ease = Ease::InOutSine;
  ReadAttributes(settings, [&](Fields& f) {
    f("of", blank.Path);
    f("ease", ease);
    f("optional", blank.Optional);
  });

  for (const ContentAttribute& attribute : element.Attributes) {
    if (isSetting(attribute)) continue;
    try {
      // Each track starts as a copy of the shared settings. They are read before this loop, so it
      // does not matter where they stand among the attributes.
      ReadProperty(clip.Tracks.emplace_back(blank), attribute, ease, clip.Length);
    } catch (const ContentError&) {
      throw;
    } catch (const Exception& error) {
      // Other errors, such as those thrown while parsing keys, know nothing of the file, so the
      // attribute's name and place are added here.
      attribute.Place.Fail(attribute.Name + ": " + error.what());
    }
  }
}

ClipEvent ReadEvent(const ContentElement& element, float clipLength) {
  // An event without a time happens at the end of the clip.
  ClipEvent event{.Time = clipLength};
  std::string call;
  ReadAttributes(element, [&](Fields& f) {
    f("at", event.Time);
    f("of", event.Path);
    f("call", call);
    f("sound", event.Sound);
  });
  if (event.Time < 0 || event.Time > clipLength) element.Place.Fail("the event is outside the clip");
  if (call.empty() && !event.Sound) element.Place.Fail("Event needs call or sound");

  const size_t bracket = call.find('(');
  event.Operation = call.substr(0, bracket);
  // In "Hit(3)" the bracket is at 3 and the size is 6, so the operation is "Hit" and the argument
  // is the 6 - 3 - 2 = 1 character after the bracket. "Hit()" gives an empty argument, and "Hit"
  // alone returns here.
  if (bracket == call.npos) return event;
  if (!call.ends_with(')')) element.Place.Fail("call is Operation or Operation(constant)");
  event.Argument = call.substr(bracket + 1, call.size() - bracket - 2);
  return event;
}

AnimationClip ReadClip(const ContentElement& element, float frameRate) {
  AnimationClip clip{.FrameRate = frameRate};
  std::string next;
  ReadAttributes(element, [&](Fields& f) {
    f("name", clip.Name).Required();
    f("length", clip.Length).Required();
    f("loop", clip.Loops);
    // Listed with the other attributes, but `ReadClipFile` makes the transition from it.
    f("next", next);
  });
  // Written this way round, the test also refuses a length that is not a number.
  if (!(clip.Length >= 0)) element.Place.Fail("length cannot be negative");
  // The length has to be known by now, as keys and events are measured against it.
  for (const ContentElement& child : element.Children) {
    if (!child.Children.empty()) child.Children.front().Place.Fail("<" + child.Name + "> holds no elements");
    if (child.Name == "Track") {
      ReadTracks(child, clip);
    } else if (child.Name == "Event") {
      clip.Events.push_back(ReadEvent(child, clip.Length));
    } else {
      child.Place.Fail("a clip holds <Track> and <Event>");
    }
  }
  // Playback walks the events in order of time. The stable sort keeps those of the same moment in
  // the order of the file.
  std::ranges::stable_sort(clip.Events, {}, &ClipEvent::Time);
  return clip;
}

ClipTransition ReadTransition(const ContentElement& element) {
  ClipTransition transition;
  ReadAttributes(element, [&](Fields& f) {
    f("from", transition.From);
    f("to", transition.To).Required();
    f("trigger", transition.Trigger);
    f("when", transition.When);
    f("unless", transition.Unless);
    f("atEnd", transition.AtEnd);
  });
  return transition;
}

// Compares exact names: a clip named "*" does not stand in for others here, though it does in
// `ClipSet::Find`.
bool HasClip(const ClipFile& file, const std::string& name) {
  return std::ranges::count(file.Clips, name, &AnimationClip::Name) > 0;
}

void RequireClip(const ClipFile& file, const std::string& name, const ContentElement& user) {
  // An empty name passes, as a transition may leave out where it comes from.
  if (!name.empty() && !HasClip(file, name)) user.Place.Fail(Format("there is no clip \"{0}\"", name));
}

}  // namespace

ClipFile ReadClipFile(const ContentElement& root) {
  if (root.Name != "Clips") root.Place.Fail("the root element must be <Clips>");
  ClipFile file;
  float frameRate = AnimationClip().FrameRate;
  ReadAttributes(root, [&](Fields& f) {
    f("rate", frameRate);
    f("start", file.Start);
  });
  if (!(frameRate > 0)) root.Place.Fail("rate must be above 0");

  for (const ContentElement& element : root.Children) {
    if (element.Name == "Transition") continue;
    if (element.Name != "Clip") element.Place.Fail("<Clips> holds <Clip> and <Transition>");
    // A second clip of the same name could not be reached, since a search by name returns the
    // first.
    if (HasClip(file, element.Require("name").Value)) element.Place.Fail("there is already a clip of this name");
    file.Clips.push_back(ReadClip(element, frameRate));
  }
  if (file.Clips.empty()) root.Place.Fail("there are no clips");
  // Only a missing attribute falls back to the first clip. One that is written but empty stays
  // empty, and an `Animator` then starts in no state.
  if (!root.Find("start")) file.Start = file.Clips.front().Name;
  RequireClip(file, file.Start, root);

  // Explicit transitions and those made from `next` keep their common order in the file, which
  // decides between rules that apply at once.
  for (const ContentElement& element : root.Children) {
    if (element.Name == "Transition") {
      file.Transitions.push_back(ReadTransition(element));
    } else if (const ContentAttribute* next = element.Find("next")) {
      // On a clip "A", `next` with the value "B" is the same as a transition from "A" to "B" that
      // waits for the end.
      file.Transitions.push_back({.From = element.Require("name").Value, .To = next->Value, .AtEnd = true});
    } else {
      continue;
    }
    RequireClip(file, file.Transitions.back().From, element);
    RequireClip(file, file.Transitions.back().To, element);
  }
  return file;
}
