// State of the vocabulary tables: the fixed tables are built on first use and live until
// program end; the interning lists grow while sources load and are cleared for new projects.
#pragma once

#include "foundation/vocabulary_rows.h"

#include <QHash>
#include <QList>

namespace foundation {

struct InternIndex
{
    QHash<QString, qint32> ids;
    qsizetype rows = 0; // the list's rows when the index last matched it
};

struct VocabularyState
{
    QList<TMagicInternalEvent> MagicInternalEvents;
    QList<TMagicSystemEvent> MagicSystemEvents;
    QList<TMagicErrorEvent> MagicErrorEvents;
    QList<TNamesTranslation> NamesTranslation;
    QList<TPropertyValueOptions> PropertyValueOptions;
    QList<TPropertyValueOptions> EnvironmentSettings;
    QList<TProperName> ProperNames;

    // Interning lists: the row at position i (from 0) has id i + 1.
    QList<TDisplayItemPropertyList> DisplayItemPropertyList;
    QList<TDisplayItemModelNameList> DisplayItemModelNameList;
    // Each list's names with their ids, so that a name read for every control property is
    // found without a scan; kept by the interning functions, and built again from the list
    // when the list has another number of rows than the index was built for.
    InternIndex DisplayItemPropertyIndex;
    InternIndex DisplayItemModelNameIndex;

    // Valid while DefaultPropertiesReady is true: every id equals its name's position in the
    // interning list.
    TDefaultProperties DefaultProperties;
    TDefaultModelIDs DefaultModelIDs;
    bool DefaultPropertiesReady = false;

    // Back to the state at program start: every table empty, the default names not ready.
    void reset();
};

VocabularyState &Vocabulary();

} // namespace foundation
