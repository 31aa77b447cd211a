#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace compare_app::views::ui {

// Calls a handler after every resize of the widgets it is installed on; it lives with its
// parent, so a handler never runs for a half-destroyed window.
class ResizeWatcher : public QObject
{
public:
    ResizeWatcher(QObject *aParent, std::function<void()> aHandler)
        : QObject(aParent)
        , m_handler(std::move(aHandler))
    { }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::Resize)
            m_handler();
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    std::function<void()> m_handler;
};

} // namespace compare_app::views::ui
