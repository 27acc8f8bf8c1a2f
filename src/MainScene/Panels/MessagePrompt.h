#pragma once
// The main scene's toasts are the process-wide pooled prompts.
#include <string>

#include "Platform/DI/Factory.h"
#include "UI/Dialogs/MessagePrompt.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using MessagePrompt = Common::Controllers::MessagePrompt;

// Shows `text` as a toast without waiting for it; nothing without a factory.
void ShowMessagePrompt(Platform::Factory<MessagePrompt, std::string>* factory, const std::string& text);

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
