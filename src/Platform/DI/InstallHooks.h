#pragma once
// Bindings that a library higher up adds at a named point of a lower library's installation, so
// the lower one keeps its binding order without including the higher one. The game's entry adds
// every library's hooks; a lower library's tests add none and get the stand-ins bound when
// nothing else was. A point runs its hooks in the order they were added.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Platform {

class DiContainer;

class InstallHooks {
 public:
  using Hook = std::function<void(DiContainer&)>;

  void Add(std::string point, Hook hook);
  void Run(const std::string& point, DiContainer& container) const;
  bool Has(const std::string& point) const;

 private:
  std::vector<std::pair<std::string, Hook>> hooks_;
};

// Runs the point's hooks of the hooks bound in the container (or a parent), if any are.
void RunInstallHooks(DiContainer& container, const std::string& point);

}  // namespace Velmora::Platform
