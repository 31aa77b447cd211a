// The task list of a merged program beside the section pages: every task row of the program,
// nested under its parent task, coloured by what is left to merge in it (conflicts still open,
// else changes, else nothing) and marked with the picture of its task type.
#pragma once

#include "platform/ui/tree_source.h"

#include <QHash>
#include <QPixmap>
#include <QString>

namespace merge_app::ui {

// Pictures of the task types by image index: 3 online, 4 batch, 5 rich client, 6 browser.
QHash<int, QPixmap> TaskTypeImages();
// The image index of a task type ("O", "B", "R", "C"); -1 for any other.
int TaskTypeImage(const QString &aTaskType);

// The merged program's name as the ancestor has it; empty when the ancestor has no such program.
QString BaseProgramName();

// The engine's task list as the task tree shows it; read on every paint.
class TaskStructureSource : public platform::TreeSource
{
public:
    int rowCount() const override;
    int level(int aRow) const override;
    QString text(int aRow, int aColumn) const override;
    QColor background(int aRow, int aColumn) const override;
    int imageIndex(int aRow, int aColumn) const override;
    QString hint(int aRow, int aColumn) const override;
};

} // namespace merge_app::ui
