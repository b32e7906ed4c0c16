/*
 * Passes loads on to the content library, and words the error of a failed `Get` by whether the
 * path exists at all.
 */
#include "engine/content/resources.h"

#include "base/exception.h"
#include "engine/content/content_files.h"
#include "engine/content/content_library.h"

Object* Resources::LoadAny(std::string_view path) { return ContentLibrary::Instance().Load(path); }

bool Resources::Exists(std::string_view path) {
  // A template is looked for first, the asset file only when there is none.
  return ContentLibrary::Instance().FindTemplateSource(path) ||
         ContentFiles::Exists(std::string(path).append(ContentLibrary::AssetSuffix));
}

void Resources::ThrowMissing(std::string_view path, const std::type_info& type) {
  throw ContentError(path, 0, Exists(path) ? "it holds no " + TypeName(type) : "there is no such template or asset");
}
