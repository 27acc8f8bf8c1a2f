#pragma once
// The engine's immediate-mode GUI: what a GUI pass may draw (buttons, labels, scroll views) in
// screen pixels from the top left, and the world's list of GUI passes. The window draws the
// passes with Dear ImGui while its debug overlay is shown; headless runs and tests draw them on
// a RecordingImmediateGui, which remembers every control and answers queued clicks.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/Disposable.h"

namespace Velmora::Platform {

struct GuiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

struct GuiStyle {
  int fontSize = 0;  // 0: the GUI's own size
  glm::vec4 textColor{1, 1, 1, 1};
  bool wordWrap = false;
};

class IImmediateGui {
 public:
  virtual ~IImmediateGui() = default;
  virtual float ScreenWidth() const = 0;
  virtual float ScreenHeight() const = 0;
  // True in the pass in which the button was clicked.
  virtual bool Button(const GuiRect& rect, const std::string& label, const GuiStyle& style) = 0;
  virtual void Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) = 0;
  // Controls up to EndScrollView are placed in `content` and clipped to `view`; returns the
  // scroll position after this pass's input.
  virtual glm::vec2 BeginScrollView(const GuiRect& view, glm::vec2 scroll, const GuiRect& content,
                                    bool alwaysShowVertical) = 0;
  virtual void EndScrollView() = 0;
};

// The GUI passes of one world, drawn in the order they were added. A pass may add or remove
// passes while it draws; those take effect from the next frame.
class ImmediateGuiPasses {
 public:
  using Pass = std::function<void(IImmediateGui&)>;

  Disposable Add(Pass pass);
  void Run(IImmediateGui& gui);
  std::size_t Count() const { return passes_->size(); }

 private:
  struct Entry {
    int id;
    Pass pass;
  };
  int nextId_ = 0;
  std::shared_ptr<std::vector<Entry>> passes_ = std::make_shared<std::vector<Entry>>();
};

class RecordingImmediateGui final : public IImmediateGui {
 public:
  enum class Kind { Button, Label, ScrollView };
  struct Control {
    Kind kind;
    GuiRect rect;  // on the screen, after scrolling
    std::string label;
    GuiStyle style;
  };

  RecordingImmediateGui(float width, float height) : width_(width), height_(height) {}

  float ScreenWidth() const override { return width_; }
  float ScreenHeight() const override { return height_; }
  bool Button(const GuiRect& rect, const std::string& label, const GuiStyle& style) override;
  void Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) override;
  glm::vec2 BeginScrollView(const GuiRect& view, glm::vec2 scroll, const GuiRect& content,
                            bool alwaysShowVertical) override;
  void EndScrollView() override;

  // Draws the passes afresh: the controls of earlier passes are forgotten.
  void Draw(ImmediateGuiPasses& passes);
  // The next button drawn with this label reports a click.
  void Click(std::string label) { clicks_.push_back(std::move(label)); }

  const std::vector<Control>& Drawn() const { return drawn_; }
  // The labels of the buttons drawn, in order.
  std::vector<std::string> ButtonLabels() const;

 private:
  float width_;
  float height_;
  std::vector<Control> drawn_;
  std::vector<std::string> clicks_;
  std::vector<glm::vec2> offsets_;
};

}  // namespace Velmora::Platform
