#include "compare_app/ui/form_translation.h"

#include "compare_app/ui/main_window.h"
#include "compare_app/ui/search_windows.h"

#include "foundation/translation.h"
#include "foundation/ui/window_translation.h"

#include <QTabWidget>
#include <QWidget>

namespace compare_app::ui {

const QMap<QString, QStringList> &TranslationExclusions()
{
    static const QMap<QString, QStringList> exclusions {
        { QStringLiteral("Form1"),
          { QStringLiteral("CharsetCombo"), QStringLiteral("AppDataCharSet"),
            QStringLiteral("SCLabel90"), QStringLiteral("SCLabel94"), QStringLiteral("AboutTab"),
            QStringLiteral("DorvalinTab"), QStringLiteral("OptionsTab") } },
    };
    return exclusions;
}

void TranslateAllForms(const QList<QWidget *> &aForms)
{
    const QMap<QString, QStringList> &exclusions = TranslationExclusions();
    for (QWidget *form : aForms) {
        if (!form)
            continue;
        form->setWindowTitle(foundation::TranslatePhrase(form->windowTitle()));
        const QStringList excluded = exclusions.value(form->objectName());
        for (QWidget *control : form->findChildren<QWidget *>()) {
            // A window of its own inside the form is translated as one of the list, or not.
            if (control->isWindow() || excluded.contains(control->objectName()))
                continue;
            foundation::ui::TranslateComponent(control);
        }
    }
}

QList<QWidget *> TranslatedForms(TForm1 &aMainWindow)
{
    // The jump and search windows are made with the main window, before it shows; the detail
    // and form windows are made when first asked for and translate themselves then.
    return { &aMainWindow, aMainWindow.statusForm(), aMainWindow.jumpWindow(),
             aMainWindow.searchWindow() };
}

} // namespace compare_app::ui
