/*
 * Reads the message key from [Show_Messages], taking "Y" when it is absent, and shows the advice
 * unless it reads "N".
 */
#include "storage/Advice.h"

#include "platform/Application.h"
#include "platform/MessageBoxes.h"
#include "storage/ProfileFile.h"

namespace kst {

void showAdvice(ProfileFile& cfg, MessageBoxes& boxes, Application& app, std::string_view text,
              std::string_view messageKey, int picturePage)
{
    constexpr std::string_view section = "Show_Messages";
    std::string shown = cfg.readText(section, messageKey, "Y");
    // A hand-edited "N " still means no.
    while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    if (shown == "N")
        return;
    // A true answer from the dialog writes "N", so the message is skipped from then on.
    if (boxes.advice(text, picturePage))
        cfg.writeText(section, messageKey, "N");
    app.repaintMainWindow();
}

} // namespace kst
