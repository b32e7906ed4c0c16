/*
 * Gives the failures of bundle delivery types of their own on top of `WrapperException`, so that
 * callers can tell them apart by type while the constructors build the message. Two carry more
 * than text: the disk space one keeps the result of the check, and the one for saving the
 * catalogue hands its cause to the base.
 */
#pragma once

#include <string_view>

#include "base/format.h"
#include "framework/delivery/disk_space.h"
#include "framework/exceptions.h"

struct AssetNotFoundException : WrapperException {
  // The bundle comes first here but second in the message. Both are string views, so swapped
  // arguments would compile and merely read wrongly.
  AssetNotFoundException(std::string_view bundle, std::string_view asset)
      : WrapperException(Format("Asset '{0}' not found in asset bundle '{1}'.", asset, bundle)) {}
};

// Not every one of these is raised by the loader; together they are the family that callers catch by type.

struct AssetsNotFoundException : WrapperException {
  // Placeholder 0 is the type and 1 the bundle, the reverse of the constructor's order.
  static constexpr const char* ExceptionFormat = "Assets of type '{0}' not found in asset bundle '{1}'.";
  AssetsNotFoundException(std::string_view bundle, std::string_view type)
      : WrapperException(Format(ExceptionFormat, type, bundle)) {}
};

struct BundleHashInvalidException : WrapperException {
  // The cache does not raise this on a mismatch: `OpenChecked` throws a `FormatException`.
  BundleHashInvalidException(std::string_view bundle, std::string_view hash)
      : WrapperException(Format("Bundle hash invalid: '{0}', {1}.", bundle, hash)) {}
};

struct BundleIncorrectExcepton : WrapperException {
  explicit BundleIncorrectExcepton(std::string_view bundle)
      : WrapperException(Format("Bundle incorrect: '{0}'.", bundle)) {}
};

struct BundleNotFoundException : WrapperException {
  explicit BundleNotFoundException(std::string_view bundle)
      : WrapperException(Format("Bundle not found: '{0}'.", bundle)) {}
};

struct BundleRequestException : WrapperException {
  // `BundleTransfer::Run` passes the base of the last address in its list and the details of the
  // last attempt, so earlier failures do not show in the message.
  BundleRequestException(std::string_view baseUrl, std::string_view relativeUrl, std::string_view bundle,
                         std::string_view details)
      : WrapperException(Format("All requests to '{0}' (last base url: '{1}') for bundle '{2}' failed ({3})",
                                relativeUrl, baseUrl, bundle, details)) {}
};

struct BundleSizeNotFoundExcepton : WrapperException {
  explicit BundleSizeNotFoundExcepton(std::string_view bundle)
      : WrapperException(Format("Bundle size not found: '{0}'.", bundle)) {}
};

struct BundleTagSizeNotFoundException : WrapperException {
  // Takes the tag as text, such as `BundleTag::ToString` gives, which keeps this header free of
  // the tag types.
  explicit BundleTagSizeNotFoundException(std::string_view tag)
      : WrapperException(Format("Tag size not found or incorrect: '{0}'.", tag)) {}
};

struct BundleUnknownStreamingAssetsException : WrapperException {
  explicit BundleUnknownStreamingAssetsException(std::string_view bundle)
      : WrapperException(Format("Bundle '{0}' unknown streaming assets error.", bundle)) {}
};

struct BundlesInfoNotFoundException : WrapperException {
  explicit BundlesInfoNotFoundException(std::string_view url)
      : WrapperException(Format("Downloading bundles not found: '{0}'.", url)) {}
};

struct BundlesInfoSaveException : WrapperException {
  explicit BundlesInfoSaveException(const std::exception& inner) : WrapperException("Save bundles xml error", inner) {}
};

struct BundlesInfoXmlException : WrapperException {
  // The whole response goes into the message, however long it is.
  BundlesInfoXmlException(std::string_view url, std::string_view response)
      : WrapperException(Format("Downloading bundles xml error ('{0}'): {1}.", url, response)) {}
};

struct CheckDiskSpaceException : WrapperException {
  explicit CheckDiskSpaceException(const CheckDiskSpaceResult& result)
      : WrapperException("Not enough disk space: " + result.ToString()), Result(result) {}

  // Kept so that whoever catches this can read the figures instead of parsing the message.
  // `BatchBundlesLoader` rejects with it before any download has begun.
  CheckDiskSpaceResult Result;
};

struct DownloadAlreadyStartedException : WrapperException {
  // The batch that is already running is not disturbed by the refusal.
  DownloadAlreadyStartedException() : WrapperException("Download already started!") {}
};
