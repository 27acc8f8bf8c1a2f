/*
 * Creates a prompt and detaches its show task, so callers get no result and no completion signal.
 */
#include "MainScene/Panels/MessagePrompt.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

void ShowMessagePrompt(Platform::Factory<MessagePrompt, std::string>* factory, const std::string& text) {
  if (factory != nullptr) Platform::Forget(factory->Create(text)->ShowAsync());
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
