/*
 * Implements the three analytics interfaces by appending a copy of each call's arguments to a
 * public list, so entries stay valid after the caller's objects are gone. The classes share no
 * state, and nothing here removes entries or locks the lists, so use from several threads needs
 * outside synchronisation.
 */
#pragma once
// Stand-ins for the three analytics outlets until the real clients exist: each keeps what it
// received, in order, so tests and headless runs can look at the events.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Outlets/IBackendAnalytics.h"
#include "Platform/Outlets/IFirebaseAnalytics.h"
#include "Platform/Outlets/ISocialAppEvents.h"

namespace Velmora::Platform {

class RecordingBackendAnalytics : public IBackendAnalytics {
 public:
  struct Entry {
    std::string eventName;
    // Kept as passed: absent parameters stay distinct from an empty set.
    std::optional<AnalyticsParameters> eventParams;
  };

  void LogEvent(const std::string& eventName,
                const std::optional<AnalyticsParameters>& eventParams) override {
    entries.push_back({eventName, eventParams});
  }

  std::vector<Entry> entries;
};

class RecordingSocialAppEvents : public ISocialAppEvents {
 public:
  struct Entry {
    std::string eventName;
    std::optional<float> valueToSum;
    std::optional<AnalyticsParameters> parameters;
  };

  // Starts out initialised by default; pass false to exercise the path where a caller has to run
  // Init first.
  explicit RecordingSocialAppEvents(bool initialized = true) : initialized(initialized) {}

  void Init() override { initialized = true; }
  bool IsInitialized() const override { return initialized; }
  // Records the event whatever `initialized` says, so checking IsInitialized beforehand is up to
  // the caller.
  void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                   const std::optional<AnalyticsParameters>& parameters) override {
    entries.push_back({eventName, valueToSum, parameters});
  }

  bool initialized;
  std::vector<Entry> entries;
};

class RecordingFirebaseAnalytics : public IFirebaseAnalytics {
 public:
  struct Entry {
    std::string name;
    std::optional<std::vector<FirebaseParameter>> parameters;
  };

  void LogEvent(const std::string& name,
                const std::optional<std::vector<FirebaseParameter>>& parameters) override {
    entries.push_back({name, parameters});
  }

  std::vector<Entry> entries;
};

}  // namespace Velmora::Platform
