/*
 * Turns the process's arguments into the reader's public fields in one left-to-right pass made by
 * the constructor. A recognised switch pulls the next argument through a local lambda, and number
 * and boolean values go through a strict parser whose exception ends the pass. Fields not reached
 * keep their defaults.
 */
#include "Platform/Util/CommandLineArgsReader.h"

#include <charconv>
#include <cstdio>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Platform {

namespace {

template <class T>
T ParseNumber(const std::string& text) {
  // The whole text must be consumed: "80x" yields 80 but stops before the x, so it throws, as do
  // empty text and a leading plus sign or space.
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw FormatException("'" + text + "' is not a number");
  return value;
}

bool ParseBool(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "true") return true;
  if (text == "false") return false;
  throw FormatException("'" + text + "' is not a boolean");
}

}  // namespace

CommandLineArgsReader::CommandLineArgsReader(const std::vector<std::string>& arguments,
                                             const std::string& dataPath)
    : assetBundlePath(dataPath + "/GameData/") {
  try {
    for (size_t i = 0; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      Log::Information("Arg " + argument);
      const auto value = [&]() -> const std::string& {
        if (i + 1 >= arguments.size()) throw ArgumentException("The switch " + argument + " has no value");
        Log::Information("Arg " + arguments[i + 1]);
        // Moves i onto the value, so the loop's own increment then passes it and a value is never
        // matched as a switch.
        return arguments[++i];
      };
      if (argument == ARG_PORT) {
        port = ParseNumber<int>(value());
      } else if (argument == ARG_ASSET_BUNDLE_PATH) {
        assetBundlePath = value();
      } else if (argument == ARG_TEST_RUN_MODE) {
        testRunMode = ParseBool(value());
      } else if (argument == ARG_TEST_RUN_SIMUTANEOUS) {
        testRunSimutaneous = ParseNumber<int>(value());
      } else if (argument == ARG_TEST_RUN_TOTAL) {
        testRunTotal = ParseNumber<int>(value());
      } else if (argument == ARG_TEST_RUN_DELAY) {
        testRunDelay = ParseNumber<float>(value());
      } else if (argument == ARG_INSTANT_SIM) {
        instantSim = ParseBool(value());
      }
    }
  } catch (const std::exception& error) {
    // The constructor still completes: after "-port 80 -testRun maybe", port is 80 and testRunMode
    // stays false.
    std::fputs("Error reading argument lines... \n", stdout);
    std::fflush(stdout);
    Log::Exception(error);
  }
}

}  // namespace Velmora::Platform
