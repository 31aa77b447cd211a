// Message boxes for the programs' windowed runs: the caption (the program's title when the
// message names none), the text and the buttons asked for; information carries no icon. Console
// output goes to the standard streams.
#pragma once

#include "foundation/messages.h"

#include <QString>

#include <functional>

namespace foundation::ui {

class WidgetMessageService : public foundation::MessageService
{
public:
    foundation::MessageButton show(const foundation::Message &aMessage) override;
    void writeConsole(const QString &aText) override;
    void writeConsoleError(const QString &aText) override;

    // The caption of a message that names none: the running program's title.
    std::function<QString()> DefaultCaption;
};

} // namespace foundation::ui
