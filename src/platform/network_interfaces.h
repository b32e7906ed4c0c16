#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/replaceable.h"

/// One network interface of the machine.
struct NetworkInterface {
  std::string Name;
  /// What the system says of the device. On Linux its device path, which names a virtual device as such.
  std::string Description;
  /// Switched on and carrying a signal.
  bool IsUp = false;
  bool IsLoopback = false;
  bool IsTunnel = false;
  /// In bits per second; 0 when the system does not know, as for most wireless devices.
  int64_t Speed = 0;
  /// The hardware address as upper-case hex digits without separators; empty for a device without one.
  std::string PhysicalAddress;
};

/// The machine's network interfaces, as the system lists them now.
class NetworkInterfaces : public Replaceable<NetworkInterfaces> {
 public:
  static std::unique_ptr<NetworkInterfaces> CreateDefault();
  virtual ~NetworkInterfaces() = default;

  /// Empty where the system cannot list them.
  virtual std::vector<NetworkInterface> List() const;
};
