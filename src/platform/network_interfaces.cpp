#include "platform/network_interfaces.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// From the kernel's interface flags and hardware types (linux/if.h, linux/if_arp.h).
constexpr long FlagUp = 0x1;
constexpr long TypeLoopback = 772;
constexpr long TunnelTypes[] = {768, 769, 776, 778, 823, 65534};

/// The first word of a small file of /sys; empty when it cannot be read, as the speed of a wireless device.
std::string ReadWord(const fs::path& path) {
  std::ifstream file(path);
  std::string word;
  file >> word;
  return word;
}

long ReadNumber(const fs::path& path, int base) {
  const std::string word = ReadWord(path);
  if (word.empty()) return -1;
  try {
    return std::stol(word, nullptr, base);
  } catch (const std::exception&) {
    return -1;
  }
}

/// "00:1a:2b:..." as "001A2B..."; the loopback's address of zeros is no address.
std::string HardwareAddress(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c != ':') digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return std::ranges::all_of(digits, [](char c) { return c == '0'; }) ? std::string() : digits;
}

}  // namespace

std::unique_ptr<NetworkInterfaces> NetworkInterfaces::CreateDefault() { return std::make_unique<NetworkInterfaces>(); }

std::vector<NetworkInterface> NetworkInterfaces::List() const {
  std::vector<NetworkInterface> found;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/sys/class/net", error)) {
    const fs::path folder = entry.path();
    NetworkInterface item;
    item.Name = folder.filename().string();
    item.Description = fs::canonical(folder, error).string();
    // Devices that cannot tell their carrier, as the loopback, say "unknown"; switched on, they count as up.
    const std::string state = ReadWord(folder / "operstate");
    const long flags = ReadNumber(folder / "flags", 16);
    item.IsUp = state == "up" || (state == "unknown" && flags > 0 && (flags & FlagUp));
    const long type = ReadNumber(folder / "type", 10);
    item.IsLoopback = type == TypeLoopback;
    item.IsTunnel = std::ranges::find(TunnelTypes, type) != std::end(TunnelTypes);
    // Megabits per second; a device that does not know says -1 or cannot be read at all.
    const long megabits = ReadNumber(folder / "speed", 10);
    item.Speed = megabits > 0 ? int64_t{megabits} * 1'000'000 : 0;
    item.PhysicalAddress = HardwareAddress(ReadWord(folder / "address"));
    found.push_back(std::move(item));
  }
  return found;
}
