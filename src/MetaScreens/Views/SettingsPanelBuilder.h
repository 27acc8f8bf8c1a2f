#pragma once
// Builds the factory screen's settings page: its rows of system settings, and the two groups
// below them (community and more), which the page hides.
namespace Velmora::Platform {
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::MetaScreens::Panels {
class InGameSettingPanel;
}

namespace Velmora::Grillhaus::MetaScreens::Views {

Panels::InGameSettingPanel& BuildSettingsPanel(Platform::SceneObject& root, Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Views
