/*
 * Keeps hooks as a flat list of point and function pairs; running a point calls its matches in
 * turn, and a point without hooks does nothing.
 */
#include "Platform/DI/InstallHooks.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"

namespace Velmora::Platform {

void InstallHooks::Add(std::string point, Hook hook) {
  if (!hook) throw ArgumentException("An install hook at \"" + point + "\" has nothing to run");
  hooks_.emplace_back(std::move(point), std::move(hook));
}

void InstallHooks::Run(const std::string& point, DiContainer& container) const {
  for (const auto& [at, hook] : hooks_)
    if (at == point) hook(container);
}

bool InstallHooks::Has(const std::string& point) const {
  for (const auto& entry : hooks_)
    if (entry.first == point) return true;
  return false;
}

void RunInstallHooks(DiContainer& container, const std::string& point) {
  // The local shared pointer keeps the hooks alive while they bind into this container.
  if (auto hooks = container.TryResolve<InstallHooks>()) hooks->Run(point, container);
}

}  // namespace Velmora::Platform
