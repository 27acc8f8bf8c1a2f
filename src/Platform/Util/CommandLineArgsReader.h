#pragma once
// Switches for unattended test runs. Each switch takes the argument after it as its value; an
// unreadable value or a switch without one ends the reading, keeping what was read so far.
#include <string>
#include <vector>

namespace Velmora::Platform {

class CommandLineArgsReader {
 public:
  static constexpr const char* ARG_PORT = "-port";
  static constexpr const char* ARG_ASSET_BUNDLE_PATH = "-bundlePath";
  static constexpr const char* ARG_TEST_RUN_MODE = "-testRun";
  static constexpr const char* ARG_TEST_RUN_SIMUTANEOUS = "-trSimutaneous";
  static constexpr const char* ARG_TEST_RUN_TOTAL = "-trTotal";
  static constexpr const char* ARG_TEST_RUN_DELAY = "-trDelay";
  static constexpr const char* ARG_INSTANT_SIM = "-instant";

  // arguments: the process's command line in order; dataPath: the application's data folder.
  CommandLineArgsReader(const std::vector<std::string>& arguments, const std::string& dataPath);

  int port = 9527;
  std::string assetBundlePath;
  bool testRunMode = false;
  int testRunSimutaneous = 100;
  int testRunTotal = 10000;
  float testRunDelay = 0.5f;
  bool instantSim = true;
};

}  // namespace Velmora::Platform
