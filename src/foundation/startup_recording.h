// What both programs' start-ups ask of their windows, recorded instead of shown: the base of
// the screens that tests and runs without windows use. Each program adds the windows only it
// has.
#pragma once

#include <QString>
#include <QStringList>

namespace foundation {

// Screens is a program's start-up screens interface; its splash, command-line details and
// first-run windows are recorded here as calls.
template<class Screens> class RecordingStartupScreens : public Screens
{
public:
    void showSplash(bool aLogMode) override
    {
        calls.append(aLogMode ? QStringLiteral("splash log") : QStringLiteral("splash"));
    }
    void hideSplash() override { calls.append(QStringLiteral("hide splash")); }
    void showCommandLineDetails(const QString &aMemoText) override
    {
        calls.append(QStringLiteral("command line"));
        commandLineMemo = aMemoText;
    }
    void showFirstRun() override { calls.append(QStringLiteral("first run")); }

    // One entry per call, named as above, and the program's own entries.
    QStringList calls;
    QString commandLineMemo;
};

} // namespace foundation
