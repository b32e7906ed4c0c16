#pragma once

// What the bundle loader announces. Background downloads report only their end.

#include <string>
#include <vector>

/// A request to download these tags was accepted.
template <class TTag>
struct Loading_Started {
  std::vector<TTag> Tags;
};

/// The mean progress of a tag's bundles moved, from 0 to 1.
template <class TTag>
struct Loading_TagProgressChange {
  TTag Tag{};
  float Progress = 0;
};

/// The download of a tag ended.
template <class TTag>
struct Loading_TagFinish {
  TTag Tag{};
  std::string Error;  ///< Empty on success.
};

/// The download of a bundle moved, from 0 to 1; a retry starts again from 0.
struct Loading_BundleProgressChange {
  std::string BundleName;
  float Progress = 0;
};

/// The download of a bundle ended.
struct Loading_BundleFinish {
  std::string BundleName;
  std::string Error;  ///< Empty on success.
};
