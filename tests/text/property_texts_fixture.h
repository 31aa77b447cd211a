#pragma once
// The texts tests start from an empty store, the English interface and fixed date formats;
// helpers to put a small side into a slot and to switch to a Japanese translation.

#include "foundation/app_control.h"
#include "foundation/translation.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"
#include "model/index_builders.h"
#include "model/store.h"
#include "text/value_texts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace text_test {

// Day first, "-" between the parts, a 24-hour clock with "." between hours and minutes: every
// separator differs from the default so that a format read from elsewhere shows.
inline text::TDateFormatSettings fixedDateFormats()
{
    text::TDateFormatSettings s;
    s.ShortDateFormat = QStringLiteral("d/m/yyyy");
    s.LongTimeFormat = QStringLiteral("hh:nn:ss");
    s.DateSeparator = QLatin1Char('-');
    s.TimeSeparator = QLatin1Char('.');
    s.TimeAMString = QStringLiteral("am");
    s.TimePMString = QStringLiteral("pm");
    s.DecimalSeparator = QLatin1Char(',');
    return s;
}

class TextFixture : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        text::SetDateFormatSettings(fixedDateFormats());
    }

    // Builds the index ranges of the current data and moves it into the slot.
    static void storeCurrentInto(int aSlot)
    {
        model::BuildNewIndexes();
        model::StoreParsedSourcesToSide(QStringLiteral("Project"), QString(), aSlot);
    }

    // Switches to the Japanese interface with a translation file of (English, Japanese) lines.
    void useJapanese(const QByteArray &aPairs)
    {
        ASSERT_TRUE(translationDir.isValid());
        QFile f(translationDir.filePath(QStringLiteral("japanese.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aPairs);
        f.close();
        foundation::SoftwareSettings().UILanguage = foundation::laJAPANESE;
        foundation::LoadTranslationFile(translationDir.path());
    }

    QTemporaryDir translationDir;
};

} // namespace text_test
