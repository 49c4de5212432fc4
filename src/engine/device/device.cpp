/*
 * Reads facts about a Linux desktop from the environment, the network interfaces, /proc, /sys and
 * glibc's allocator. The device in use is held in world-local storage, where Replace swaps it;
 * that destroys the old one, so a reference from Current must not be kept across it. The queries
 * store nothing, and each call looks afresh.
 */
#include "engine/device/device.h"

#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

// Starts with the desktop device, because Current dereferences the pointer unchecked. For the same
// reason Replace must be given a device, not null.
struct CurrentDevice {
  std::unique_ptr<Device> device = std::make_unique<Device>();
};

/// By the start of a locale's name; the first that fits holds.
constexpr std::pair<std::string_view, const char*> kLanguages[] = {
    {"zh_TW", "ChineseTraditional"},
    {"zh_HK", "ChineseTraditional"},
    {"zh_", "ChineseSimplified"},
    {"ar_", "Arabic"},
    {"de_", "German"},
    {"en_", "English"},
    {"es_", "Spanish"},
    {"fr_", "French"},
    {"id_", "Indonesian"},
    {"it_", "Italian"},
    {"ja_", "Japanese"},
    {"ko_", "Korean"},
    {"nl_", "Dutch"},
    {"pl_", "Polish"},
    {"pt_", "Portuguese"},
    {"ru_", "Russian"},
    {"sv_", "Swedish"},
    {"th_", "Thai"},
    {"tr_", "Turkish"},
    {"uk_", "Ukrainian"},
    {"vi_", "Vietnamese"},
    {"C", "English"},
    {"POSIX", "English"},
};

// A variable that is set but empty counts as unset. The view points into the environment, so it
// holds only until that variable is changed.
std::string_view LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* name = std::getenv(variable); name && *name) return name;
  }
  return "C";
}

}  // namespace

Device& Device::Current() { return *WorldLocal<CurrentDevice>().device; }

void Device::Replace(std::unique_ptr<Device> device) { WorldLocal<CurrentDevice>().device = std::move(device); }

std::string Device::Language() const {
  for (const auto& [start, language] : kLanguages) {
    // The longer Chinese starts must stay above "zh_": "zh_TW.UTF-8" stops at the first row, while
    // "zh_CN.UTF-8" falls through to ChineseSimplified. "C.UTF-8" fits "C", and a bare "de" fits
    // nothing.
    if (LocaleName().starts_with(start)) return language;
  }
  return "Unknown";
}

Reachability Device::Network() const {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return Reachability::None;
  // Frees the list on the return from inside the loop too.
  const ScopeExit release([interfaces] { freeifaddrs(interfaces); });
  for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
    // Loopback runs without any network, so it must not count. Any other running interface gives
    // LocalNetwork, whatever its kind.
    if ((each->ifa_flags & IFF_RUNNING) && !(each->ifa_flags & IFF_LOOPBACK)) return Reachability::LocalNetwork;
  }
  return Reachability::None;
}

Rect Device::SafeArea() const { return Rect::FromCorners({}, World::Current().ScreenSize()); }

MemoryUse Device::Memory() const {
  int64_t pages = 0;
  int64_t resident_pages = 0;
  // The first two figures are counted in pages: 2560 pages of 4096 bytes make 10485760 bytes. If
  // the file cannot be read, both stay 0.
  std::ifstream("/proc/self/statm") >> pages >> resident_pages;
  // Large blocks that the allocator maps on their own are in hblkhd and not in arena or uordblks,
  // so they are added to both heap figures.
  const struct mallinfo2 heap = mallinfo2();
  return {.reserved = pages * getpagesize(),
          .resident = resident_pages * getpagesize(),
          .heap_reserved = static_cast<int64_t>(heap.arena + heap.hblkhd),
          .heap_used = static_cast<int64_t>(heap.uordblks + heap.hblkhd)};
}

Hardware Device::ReadHardware() const {
  // Divides pages by pages to a megabyte: with 4096-byte pages, 2097152 / 256 gives 8192.
  Hardware hardware{.processor_count = static_cast<int>(std::thread::hardware_concurrency()),
                    .system_memory_mb = static_cast<int>(sysconf(_SC_PHYS_PAGES) / (1024 * 1024 / getpagesize()))};
  int64_t khz = 0;
  if (std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> khz) {
    hardware.processor_frequency_mhz = static_cast<int>(khz / 1000);
  }
  // Where the kernel keeps no frequency table, the processor's own figure of the moment.
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // Cuts the padding before the colon: in "model name\t: X" the last character that is not blank
    // is at 9, so the key is the first 10.
    const std::string_view key = std::string_view(line).substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
    // A line may end at its colon, where colon + 2 lies past the end and substr would throw; the
    // minimum gives an empty value instead.
    const std::string value = line.substr(std::min(colon + 2, line.size()));
    // The file repeats its keys for each processor, and the first one that has a name gives it.
    if (key == "model name" && hardware.processor_type.empty()) hardware.processor_type = value;
    if (key == "cpu MHz" && hardware.processor_frequency_mhz == 0)
      hardware.processor_frequency_mhz = std::atoi(value.c_str());
  }
  return hardware;
}

}  // namespace dusk
