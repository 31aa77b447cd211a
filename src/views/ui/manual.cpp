/*
 * Opens the program's manual in two steps: it looks for the file in the given folder, then either
 * passes it to the system or tells the user where it was expected.
 */
#include "views/ui/manual.h"

#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace views::ui {

using foundation::TranslatePhrase;

bool OpenManual(const QString &aProgramFolder)
{
    const QString manual = QDir(aProgramFolder).filePath(QStringLiteral("manual.chm"));
    // isFile is false for a folder of that name too.
    if (!QFileInfo(manual).isFile()) {
        // The build installs no manual: the user is told so plainly, with where one would be.
        foundation::messageService().inform(
            TranslatePhrase(QStringLiteral("No manual is installed with this program."))
            + QLatin1Char('\n') + TranslatePhrase(QStringLiteral("It would be:")) + QLatin1Char(' ')
            + QDir::toNativeSeparators(manual) + QLatin1Char('\n')
            + TranslatePhrase(
                QStringLiteral("The README of the program's sources describes its use.")));
        return false;
    }
    // True means that the file was handed over; the outcome of OpenUrl is not looked at.
    foundation::ui::OpenUrl(QUrl::fromLocalFile(manual));
    return true;
}

} // namespace views::ui
