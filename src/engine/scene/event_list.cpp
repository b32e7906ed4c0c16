/*
 * Turns the text that content writes for an event into a list of calls, and runs that list when
 * the event fires. ReadField splits the text, ReadCall parses each part and settles its receiver
 * by probing components for the operation, and Invoke later calls the stored receivers without
 * searching again. A part that finds no receiver throws while the text is read, not when the event
 * fires.
 */
#include "engine/scene/event_list.h"

#include "base/console.h"
#include "base/exception.h"
#include "base/strings.h"
#include "engine/content/field_reader.h"
#include "engine/scene/scene_object.h"

namespace {

/// A call without a constant gets the event's value, which only the event knows.
bool Accepts(Component& component, const WiredCall& call) {
  const auto mode = call.Argument.empty() ? Operations::Mode::Find : Operations::Mode::Check;
  Operations operations(component, call.Operation, call.Argument, mode, call.Reference.Get());
  operations.Search();
  return operations.Found();
}

Ref<Component> ReceiverOn(Object& target, const WiredCall& call) {
  // A component given as the target is the sole candidate. On an object, the first component in
  // list order that accepts the call gets it.
  if (auto* component = dynamic_cast<Component*>(&target)) return Accepts(*component, call) ? component : nullptr;
  for (const Ref<Component>& component : static_cast<SceneObject&>(target).Components()) {
    if (Accepts(*component, call)) return component;
  }
  return nullptr;
}

WiredCall ReadCall(std::string_view text, FieldReader& reader) {
  WiredCall call;
  if (const size_t open = text.find('('); open != text.npos) {
    if (!text.ends_with(')')) throw FormatException("\"" + std::string(text) + "\" lacks its closing bracket");
    call.Argument = text.substr(open + 1, text.size() - open - 2);
    text = text.substr(0, open);
  }
  // The argument is already cut off, so a dot in "Open(0.5)" cannot be mistaken for the separator.
  // Without a leading "@", `dot` stays npos and `dot + 1` wraps to 0, which makes the whole text
  // the operation.
  const size_t dot = text.starts_with('@') ? text.rfind('.') : text.npos;
  call.Operation = text.substr(dot + 1);
  // Set before the search for a receiver, because Accepts hands the reference to the probe.
  if (call.Argument.starts_with('@')) call.Reference = &reader.FindTarget(call.Argument.substr(1));

  if (dot != text.npos) {
    call.Target = ReceiverOn(reader.FindTarget(text.substr(1, dot - 1)), call);
  } else {
    for (Transform* each = &reader.Owner().GetTransform(); each && !call.Target; each = each->Parent().Get()) {
      call.Target = ReceiverOn(each->GetObject(), call);
    }
  }
  if (!call.Target) {
    const std::string place = dot == text.npos ? "here or above" : "on " + std::string(text.substr(0, dot));
    throw FormatException("no component " + place + " has the operation \"" + call.Operation + "\"");
  }
  return call;
}

}  // namespace

void WiredCalls::Invoke(std::string_view value) const {
  for (const WiredCall& call : Calls) {
    if (!call.Target) continue;
    Guarded([&] {
      call.Target->Call(call.Operation, call.Argument.empty() ? value : call.Argument, call.Reference.Get());
    });
  }
}

void ReadField(WiredCalls& calls, std::string_view text, FieldContext& context) {
  std::vector<WiredCall> read;
  for (std::string_view each : Strings::SplitViews(text, ';')) {
    if (!Strings::IsBlank(each)) read.push_back(ReadCall(Strings::TrimView(each), context.As<FieldReader>()));
  }
  // Replaced only after the whole text has been read, so a part that throws leaves the earlier
  // calls as they were.
  calls.Calls = std::move(read);
}
