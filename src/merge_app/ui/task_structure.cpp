/*
 * Feeds the task tree straight from the merge engine's shared state and keeps no copy of it. A row
 * number is an index into the state's TaskList, and the same number is matched against TaskIdx to
 * find a task's change counts. A row outside the list gives neutral values, such as level 0 or an
 * empty text, so a view that still asks for old rows reads nothing out of range. Task type letters
 * become image indexes here, and the picture table is keyed by those indexes.
 */
#include "merge_app/ui/task_structure.h"

#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "model/sides.h"
#include "records/project_slots.h"

#include "foundation/translation.h"
#include "views/ui/check_window_support.h"

#include <QPainter>

namespace merge_app::ui {

using namespace records;

namespace {

// The pointer leads into the live list, so it holds only until TaskList changes; null for a row
// outside it.
const TMrgCommon *taskLine(int aRow)
{
    const MrgLines &tasks = merge::mergeState().TaskList;
    return aRow >= 0 && aRow < int(tasks.size()) ? &tasks[std::size_t(aRow)] : nullptr;
}

// Null when the engine's progress has no entry for the row, which leaves that row without a hint.
const merge::TChangeByTask *summaryOf(int aRow)
{
    for (const merge::TChangeByTask &task : merge::mergeState().Progress.ChangeByTask)
        if (task.TaskIdx == aRow)
            return &task;
    return nullptr;
}

} // namespace

// The keys must stay the ones TaskTypeImage returns, or a row would name a picture that is not
// there.
QHash<int, QPixmap> TaskTypeImages()
{
    const auto picture = [](const QColor &aFill, QChar aLetter) {
        QPixmap p(14, 14);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(aFill.darker(160));
        painter.setBrush(aFill);
        // Half a pixel in on each side keeps the one-pixel outline within the 14 by 14 picture.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString(aLetter));
        return p;
    };
    return { { 3, picture(QColor(0x3C, 0x78, 0xC8), QLatin1Char('O')) },
             { 4, picture(QColor(0x78, 0x78, 0x78), QLatin1Char('B')) },
             { 5, picture(QColor(0x2E, 0x9A, 0x5C), QLatin1Char('R')) },
             { 6, picture(QColor(0xC8, 0x7A, 0x28), QLatin1Char('C')) } };
}

int TaskTypeImage(const QString &aTaskType)
{
    if (aTaskType == QLatin1String("O"))
        return 3;
    if (aTaskType == QLatin1String("B"))
        return 4;
    if (aTaskType == QLatin1String("R"))
        return 5;
    if (aTaskType == QLatin1String("C"))
        return 6;
    return -1;
}

QString BaseProgramName()
{
    // The engine's current program index is applied to the ancestor's own program list: with 3
    // programs there, index 3 gives an empty name.
    const model::SideRef base = model::SideInSlot(kAncestorSlot);
    const int program = merge::mergeState().CurrentProgramIndex;
    if (!base || program < 0 || program >= int(base.data->Programs.size()))
        return {};
    return base.data->Programs[std::size_t(program)].Name;
}

int TaskStructureSource::rowCount() const
{
    return int(merge::mergeState().TaskList.size());
}

int TaskStructureSource::level(int aRow) const
{
    const TMrgCommon *line = taskLine(aRow);
    return line ? line->Level : 0;
}

QString TaskStructureSource::text(int aRow, int aColumn) const
{
    const TMrgCommon *line = taskLine(aRow);
    if (!line || aColumn != 0)
        return {};
    return line->Task()->TaskName;
}

QColor TaskStructureSource::background(int aRow, int aColumn) const
{
    const TMrgCommon *line = taskLine(aRow);
    if (!line || aColumn != 0)
        return {};
    return views::ui::ToQColor(merge::GetTaskStatusColor(line->Program_ID, aRow));
}

int TaskStructureSource::imageIndex(int aRow, int aColumn) const
{
    const TMrgCommon *line = taskLine(aRow);
    return line && aColumn == 0 ? TaskTypeImage(line->Task()->TaskType) : -1;
}

QString TaskStructureSource::hint(int aRow, int aColumn) const
{
    const merge::TChangeByTask *task = aColumn == 0 ? summaryOf(aRow) : nullptr;
    if (!task)
        return {};
    using foundation::TranslatePhrase;
    // With 5 conflicts of which 2 are open this reads "2 (5)"; while all 5 are open it is just
    // "5".
    QString conflicts = QString::number(task->ConflictsNo);
    if (task->OpenConflictsNo != task->ConflictsNo)
        conflicts = QStringLiteral("%1 (%2)").arg(task->OpenConflictsNo).arg(task->ConflictsNo);
    return TranslatePhrase(QStringLiteral("Changes")) + QStringLiteral(": ")
        + QString::number(task->ChangesNo) + QStringLiteral(", ")
        + TranslatePhrase(QStringLiteral("Conflicts")) + QStringLiteral(": ") + conflicts;
}

} // namespace merge_app::ui
