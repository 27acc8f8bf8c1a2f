/*
 * Fills a device description from uname, sysconf and /proc/cpuinfo, with every number written as
 * text.
 */
#include "MainScene/Game/LocalDeviceDescription.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace Velmora::Grillhaus::Scenes::MainScene {

namespace {

// The value of the first "key : value" line of /proc/cpuinfo with that key; empty without one.
std::string CpuInfo(const std::string& key) {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const auto start = line.find_first_not_of(' ', colon + 1);
    // A key with nothing but spaces after its colon gives an empty value, the same as a missing
    // key.
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return {};
}

}  // namespace

DeviceDescription LocalDeviceDescription::Read() const {
  utsname system{};
  if (uname(&system) != 0) throw std::runtime_error("The system does not describe itself");
  DeviceDescription d;
  d.deviceName = system.nodename;
  d.deviceModel = system.machine;
  d.deviceType = "Desktop";
  d.operatingSystem = std::string(system.sysname) + " " + system.release;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // Dividing by 1024 before multiplying keeps the product small. With 2097152 pages of 4096 bytes:
  // 2048 * 4096 / 1024 = 8192. If either value is unknown (sysconf gives -1), the result is 0.
  d.systemMemorySize = std::to_string(pages > 0 && pageSize > 0 ? pages / 1024 * pageSize / 1024 : 0);  // MB
  d.processorCount = std::to_string(sysconf(_SC_NPROCESSORS_ONLN));
  const std::string mhz = CpuInfo("cpu MHz");
  // The fraction is cut off: "2400.125" becomes "2400". The empty case is tested first because
  // std::stod throws on an empty string.
  d.processorFrequency = mhz.empty() ? "0" : std::to_string(static_cast<long>(std::stod(mhz)));
  d.processorType = CpuInfo("model name");
  d.graphicsMemorySize = "0";
  d.graphicsShaderLevel = "0";
  d.operatingSystemFamily = system.sysname;
  return d;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
