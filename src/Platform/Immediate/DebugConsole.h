#pragma once
// The in-game debug console's options tab: option containers register their actions (buttons)
// and values (edited in place), each under a category. The window's overlay draws the tab with
// Dear ImGui; tests press actions and set values through the same lists.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Reactive/Disposable.h"

namespace Velmora::Platform {

struct ConsoleAction {
  std::string name;
  std::string category;
  std::function<void()> run;
};

struct ConsoleIntValue {
  std::function<int()> get;
  std::function<void(int)> set;
};
struct ConsoleFloatValue {
  std::function<float()> get;
  std::function<void(float)> set;
  std::optional<float> min;
  std::optional<float> max;
};
struct ConsoleTextValue {
  std::function<std::string()> get;
  std::function<void(std::string)> set;
};
// One of a fixed list of names, by index.
struct ConsoleChoiceValue {
  std::vector<std::string> names;
  std::function<int()> get;
  std::function<void(int)> set;
};

struct ConsoleProperty {
  std::string name;
  std::string category;
  std::variant<ConsoleIntValue, ConsoleFloatValue, ConsoleTextValue, ConsoleChoiceValue> value;
};

struct ConsoleOptions {
  std::vector<ConsoleAction> actions;
  std::vector<ConsoleProperty> properties;

  const ConsoleAction* FindAction(const std::string& name) const;
  const ConsoleProperty* FindProperty(const std::string& name) const;
};

class DebugConsole {
 public:
  // Listed until the handle is disposed.
  Disposable AddOptionContainer(std::shared_ptr<const ConsoleOptions> options);
  std::vector<std::shared_ptr<const ConsoleOptions>> OptionContainers() const;
  // Every category of the containers' options, in the order first met.
  std::vector<std::string> Categories() const;

 private:
  struct Entry {
    int id;
    std::shared_ptr<const ConsoleOptions> options;
  };
  int nextId_ = 0;
  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
};

}  // namespace Velmora::Platform
