#pragma once

#include <string>

#include "base/enum.h"
#include "framework/enums/enum_factory.h"

/// The quality of the bundles asked for; `None` until chosen.
NAMED_ENUM(BundlesType, None, LD, SD, HD);
using BundlesTypeFactory = EnumFactory<BundlesType>;

/// The network, or the files that came with the game.
NAMED_ENUM(BundlesSource, CDN, Client);

/// A member of the game's enumeration of tags, with its type erased so that the loader is compiled once.
class BundleTag {
 public:
  template <NamedEnum E>
  BundleTag(E tag) : _table(&EnumTableOf(tag)), _value(static_cast<int>(tag)) {}

  template <NamedEnum E>
  E As() const {
    return static_cast<E>(_value);
  }
  std::string ToString() const { return _table->NameOf(_value); }
  bool operator==(const BundleTag&) const = default;

 private:
  const EnumTable* _table;
  int _value;
};

/// A background download announces only its end.
struct DownloadingTagOpts {
  static DownloadingTagOpts Default() { return {}; }
  DownloadingTagOpts Background(bool background) const { return {background}; }

  bool BackgroundOpt = false;
};

struct DownloadingBundleOpts {
  static DownloadingBundleOpts Default() { return {}; }
  static DownloadingBundleOpts FromTagOpts(DownloadingTagOpts opts) { return {opts.BackgroundOpt}; }
  DownloadingBundleOpts Background(bool background) const { return {background}; }

  bool BackgroundOpt = false;
};
