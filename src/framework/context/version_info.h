#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

/// A client version. Versions are ordered by their packed number.
struct VersionInfo {
  static constexpr int MajorMul = 1'000'000;
  static constexpr int MinorMul = 10'000;
  static constexpr int RevMul = 100;

  VersionInfo() = default;
  VersionInfo(int major, int minor, int revision, int qaRevision = 0)
      : Major(major), Minor(minor), Revision(revision), QARevision(qaRevision) {}
  /// Takes the first three parts only. Throws `FormatException`.
  explicit VersionInfo(std::string_view text);

  /// "1.2.3" or "1.2.3.4".
  static std::optional<VersionInfo> FromString(std::string_view text);
  static VersionInfo FromUniqueVersion(int packed);

  int ToUniqueVersion(bool withMajor, bool withMinor, bool withRevision, bool withQARevision) const;
  int ClientUniqueVer() const { return ToUniqueVersion(true, true, true, true); }
  /// "1.2.3"
  std::string ClientShortVerString() const;
  std::string ClientVerString() const { return ClientShortVerString(); }

  bool operator==(const VersionInfo&) const = default;
  std::weak_ordering operator<=>(const VersionInfo& other) const {
    return ClientUniqueVer() <=> other.ClientUniqueVer();
  }

  int Major = 0;
  int Minor = 0;
  int Revision = 0;
  int QARevision = 0;
};
