/*
 * Builds the texts of the framework's errors: message, chain of inner errors and stack trace. An
 * inner exception is flattened to text on construction, so a wrapper never refers to it
 * afterwards. `FullText` later joins these parts, and the derived types merely compose their
 * messages.
 */
#include "framework/exceptions.h"

#include <execinfo.h>

#include <cstdint>

#include "base/format.h"
#include "base/strings.h"

// The linker's marks around the program's own code.
extern "C" const char __executable_start[];
extern "C" const char etext[];

namespace {

// This includes the two skipped frames, so a trace shows at most 14 addresses.
constexpr int MaxFrames = 16;

std::string CaptureStack() {
  void* frames[MaxFrames];
  const int count = backtrace(frames, MaxFrames);
  const auto start = reinterpret_cast<uintptr_t>(__executable_start);
  std::string trace = "at";
  // The first two frames are this function and the constructor.
  for (int i = 2; i < count; ++i) {
    const auto address = reinterpret_cast<uintptr_t>(frames[i]);
    // Frames in shared libraries fall outside this range and are dropped. Subtracting the start
    // makes the offset independent of where the program was loaded: a frame at 0x5a30 with the
    // start at 0x5000 is written as 0xa30.
    if (address >= start && address < reinterpret_cast<uintptr_t>(etext)) trace += Format(" 0x{0:x}", address - start);
  }
  // Even with no frame kept this is "at", so a captured trace is never empty.
  return trace;
}

// One step is enough, because the inner text already holds the rest of the chain: A around B
// around C gives "A: a ---> B: b ---> C: c".
std::string Chain(const std::exception& error) {
  const auto* wrapper = dynamic_cast<const WrapperException*>(&error);
  return wrapper && !wrapper->InnerText().empty() ? ToText(error) + " ---> " + wrapper->InnerText() : ToText(error);
}

}  // namespace

WrapperException::WrapperException(const std::string& message) : Exception(message), _stackTrace(CaptureStack()) {}

WrapperException::WrapperException(const std::string& message, const std::exception& inner)
    : Exception(message), _innerText(Chain(inner)), _stackTrace(CaptureStack()) {}

// The trace leads to the caller of this function, not to where `inner` was thrown. If `inner` has
// a trace of its own, that is not carried over.
WrapperException WrapperException::Wrap(const std::exception& inner) {
  return {Format("Exception of type '{0}' with missing stacktrace (trace frames recorded).", TypeName(typeid(inner))),
          inner};
}

// The given trace replaces the one the constructor has just captured. An empty one makes
// `FullText` leave the trace out.
WrapperException WrapperException::Wrap(const std::string& message, std::string stackTrace) {
  WrapperException wrapper(message);
  wrapper._stackTrace = std::move(stackTrace);
  return wrapper;
}

std::string FullText(const std::exception& error) {
  const auto* wrapper = dynamic_cast<const WrapperException*>(&error);
  return wrapper && !wrapper->StackTrace().empty() ? Chain(error) + "\n  " + wrapper->StackTrace() : Chain(error);
}

// The context selects the wording: `Null("path", "Load")` gives "Argument 'path' is null for
// 'Load'.", and without a context the sentence ends after "null".
InvalidArgumentException::InvalidArgumentException(std::string_view argumentName, std::string_view reason,
                                                   std::string_view context)
    : WrapperException(Format(context.empty() ? "Argument '{0}' is {1}." : "Argument '{0}' is {1} for '{2}'.",
                              argumentName, reason, context)) {}

InvalidArgumentException InvalidArgumentException::Null(std::string_view argumentName, std::string_view context) {
  return {argumentName, "null", context};
}

InvalidArgumentException InvalidArgumentException::Empty(std::string_view argumentName, std::string_view context) {
  return {argumentName, "empty", context};
}

InvocationException::InvocationException(std::string_view methodName, const std::exception& inner)
    : WrapperException(Format("Failed to call '{0}'", methodName), inner) {}

MalformedBase64Exception::MalformedBase64Exception(std::string_view path, int position, std::string_view textPart,
                                                   const std::exception& inner)
    : WrapperException(
          Format("Invalid base64 string at {0} {1} in '{2}', exception: {3}", position, textPart, path, ToText(inner)),
          inner) {}

ImageValidateException::ImageValidateException(const std::vector<std::string>& imagePaths)
    : WrapperException(Format("Image validation failed! \n'Invalid Images: \n{0}'", Strings::Join("\n", imagePaths))) {}
