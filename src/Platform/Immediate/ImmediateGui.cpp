/*
 * Runs the registered GUI passes in order and provides a GUI that records what they draw. Draw
 * clears the record and then runs the passes, whose calls come back as entries in drawn_; queued
 * clicks survive until a button with their label is drawn.
 */
#include "Platform/Immediate/ImmediateGui.h"

#include <algorithm>

namespace Velmora::Platform {

Disposable ImmediateGuiPasses::Add(Pass pass) {
  const int id = nextId_++;
  passes_->push_back({id, std::move(pass)});
  std::weak_ptr<std::vector<Entry>> passes = passes_;
  return Disposable([passes, id] {
    if (auto list = passes.lock()) std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
  });
}

void ImmediateGuiPasses::Run(IImmediateGui& gui) {
  // Passes added or removed while drawing wait for the next frame; a removed one is not drawn.
  std::vector<Entry> current = *passes_;
  for (const Entry& entry : current) {
    // Checked against the live list just before each call, since an earlier pass may have removed
    // this one. The copy in current keeps a pass's function alive while it removes itself.
    const bool live =
        std::any_of(passes_->begin(), passes_->end(), [&](const Entry& e) { return e.id == entry.id; });
    if (live) entry.pass(gui);
  }
}

bool RecordingImmediateGui::Button(const GuiRect& rect, const std::string& label, const GuiStyle& style) {
  GuiRect onScreen = rect;
  if (!offsets_.empty()) {
    onScreen.x += offsets_.back().x;
    onScreen.y += offsets_.back().y;
  }
  drawn_.push_back({Kind::Button, onScreen, label, style});
  const auto click = std::find(clicks_.begin(), clicks_.end(), label);
  if (click == clicks_.end()) return false;
  // One click answers one button: of two buttons sharing a label, only the first drawn reports it.
  clicks_.erase(click);
  return true;
}

void RecordingImmediateGui::Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
  drawn_.push_back({Kind::Label, rect, text, style});
}

glm::vec2 RecordingImmediateGui::BeginScrollView(const GuiRect& view, glm::vec2 scroll,
                                                 const GuiRect& content, bool /*alwaysShowVertical*/) {
  drawn_.push_back({Kind::ScrollView, view, {}, {}});
  // Maps content coordinates to the screen: with the view at y 100, content at 0 and a scroll of
  // 30, the offset is 70, so a button at y 50 is recorded at 120.
  offsets_.push_back({view.x + content.x - scroll.x, view.y + content.y - scroll.y});
  return scroll;
}

void RecordingImmediateGui::EndScrollView() {
  if (!offsets_.empty()) offsets_.pop_back();
}

void RecordingImmediateGui::Draw(ImmediateGuiPasses& passes) {
  drawn_.clear();
  // A pass that left a scroll view open must not shift the buttons of the next draw.
  offsets_.clear();
  passes.Run(*this);
}

std::vector<std::string> RecordingImmediateGui::ButtonLabels() const {
  std::vector<std::string> labels;
  for (const Control& control : drawn_)
    if (control.kind == Kind::Button) labels.push_back(control.label);
  return labels;
}

}  // namespace Velmora::Platform
