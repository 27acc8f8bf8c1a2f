/*
 * Keeps the registered option containers in order and answers lookups over them by linear search.
 * Each registration gets its own id, and the returned handle removes the entry with that id, so
 * the same container may be added twice and each handle ends only its own listing.
 */
#include "Platform/Immediate/DebugConsole.h"

#include <algorithm>

namespace Velmora::Platform {

const ConsoleAction* ConsoleOptions::FindAction(const std::string& name) const {
  const auto found =
      std::find_if(actions.begin(), actions.end(), [&](const ConsoleAction& a) { return a.name == name; });
  // Of several actions with the same name, the first wins. The pointer goes into the vector and is
  // valid only until actions changes.
  return found == actions.end() ? nullptr : &*found;
}

const ConsoleProperty* ConsoleOptions::FindProperty(const std::string& name) const {
  const auto found = std::find_if(properties.begin(), properties.end(),
                                  [&](const ConsoleProperty& p) { return p.name == name; });
  return found == properties.end() ? nullptr : &*found;
}

Disposable DebugConsole::AddOptionContainer(std::shared_ptr<const ConsoleOptions> options) {
  const int id = nextId_++;
  entries_->push_back({id, std::move(options)});
  std::weak_ptr<std::vector<Entry>> entries = entries_;
  // The handle holds the list weakly, so disposing it after the console is gone does nothing.
  return Disposable([entries, id] {
    if (auto list = entries.lock()) std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
  });
}

std::vector<std::shared_ptr<const ConsoleOptions>> DebugConsole::OptionContainers() const {
  std::vector<std::shared_ptr<const ConsoleOptions>> containers;
  for (const Entry& entry : *entries_) containers.push_back(entry.options);
  return containers;
}

std::vector<std::string> DebugConsole::Categories() const {
  std::vector<std::string> categories;
  auto add = [&categories](const std::string& category) {
    if (std::find(categories.begin(), categories.end(), category) == categories.end())
      categories.push_back(category);
  };
  for (const Entry& entry : *entries_) {
    for (const auto& property : entry.options->properties) add(property.category);
    for (const auto& action : entry.options->actions) add(action.category);
  }
  return categories;
}

}  // namespace Velmora::Platform
