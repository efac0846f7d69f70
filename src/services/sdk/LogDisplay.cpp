/*
 * Fills one console line from a message: the texts go in first, then the level picks the title's
 * colour. Either text may be missing from the scene and is then skipped.
 */
#include "services/sdk/LogDisplay.h"

#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace Velmoran {

void LogDisplay::ShowLog(LogType logType, const std::string& title, const std::string& message) {
    engine::Text* titleText = txtLogTitle.Get();
    if (titleText) titleText->SetText(title);
    if (engine::Text* content = txtLogContent.Get()) content->SetText(message);
    engine::Color color;
    switch (logType) {
        case LogType::Log: color = kLogColor; break;
        case LogType::Warning: color = kWarningColor; break;
        case LogType::Error: color = kErrorColor; break;
        // An enum with a fixed underlying type can hold other numbers, such as 3 from a cast; the
        // return keeps the unset colour from being applied.
        default:
            engine::Log::Error("log console: logType " + std::to_string(static_cast<int32_t>(logType)) +
                               " is out of range (0 to 2)");
            return;
    }
    if (titleText) titleText->SetColor(color);
}

}  // namespace Velmoran
