/*
 * Turns what the merge engine asks of the screens into text lines in calls, in the order asked, so
 * a run without a window can be checked afterwards. Answering the too-complex window can also
 * change the process's exit state.
 */
#include "merge/merge_screens.h"

#include "foundation/exit_controller.h"

namespace merge {

void HeadlessMergeScreens::fillMrgSectionTVs(int aRow, int aFormCol, TSection aSection)
{
    calls << QStringLiteral("fillMrgSectionTVs %1 %2 %3").arg(aRow).arg(aFormCol).arg(aSection);
}

void HeadlessMergeScreens::fillMrgResultTV(TSection aSection, bool aDataSourceProperties)
{
    calls << QStringLiteral("fillMrgResultTV %1 %2").arg(aSection).arg(aDataSourceProperties);
}

void HeadlessMergeScreens::setResultBtnsTreeHeight(int aRow, TSection aSection)
{
    calls << QStringLiteral("setResultBtnsTreeHeight %1 %2").arg(aRow).arg(aSection);
}

void HeadlessMergeScreens::fillMrgTakeBtnsTVs(int aRow, int aFormCol, TSection aSection,
                                              TSection aParentSection, int aArgIdx)
{
    calls << QStringLiteral("fillMrgTakeBtnsTVs %1 %2 %3 %4 %5")
                 .arg(aRow)
                 .arg(aFormCol)
                 .arg(aSection)
                 .arg(aParentSection)
                 .arg(aArgIdx);
}

void HeadlessMergeScreens::showTooComplexOnStart(const QString &aTitle, const QString &aMessage)
{
    // Both texts go in with one arg call, so a "%2" inside the title stays as it is and is not
    // replaced by the message.
    calls << QStringLiteral("showTooComplexOnStart %1|%2").arg(aTitle, aMessage);
    // Left false, the exit controller is not touched, as after a cancelled window.
    if (tooComplexTakesBranch) {
        foundation::exitController().setExitCode(foundation::MergeExit::Merged);
        foundation::exitController().setOutputWritten(true);
    }
}

void HeadlessMergeScreens::showBaseProgramNameInDockPanel()
{
    calls << QStringLiteral("showBaseProgramNameInDockPanel");
}

} // namespace merge
