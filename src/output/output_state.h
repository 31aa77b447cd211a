#pragma once
// State of the merged-source writer kept for the whole run: the property-element tables that
// map a displayed property to the element or attribute that carries it. Emptied only by
// OutputState::reset() (program end, and every test's start).

#include "foundation/data_unit.h"

#include <QList>

namespace output {

using foundation::TXMLElement;

struct OutputState
{
    QList<TXMLElement> TaskPropertyElements;
    QList<TXMLElement> ProjectPropertyElements;
    QList<TXMLElement> DataSourcePropertyElements;
    QList<TXMLElement> FormPropertyElements;
    QList<TXMLElement> MenuEntryPropertyElements;
    QList<TXMLElement> FolderPropertyElements;
    QList<TXMLElement> TaskInformationElements;
    QList<TXMLElement> SQLElements;

    void reset();
};

OutputState &outputState();

} // namespace output
