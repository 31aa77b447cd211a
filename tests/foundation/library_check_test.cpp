// A library file cut short is told before the loader maps it: wherever the cut falls, the
// headers name more bytes than the file has.
#include "foundation/library_check.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LibraryCheck, AFileCutAnywhereIsToldFromAWholeOne)
{
    // This test program is a whole file of the system's kind, as a library is.
    const QString whole = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 4096);
    EXPECT_EQ(foundation::DamagedLibraryReason(whole).toStdString(), "");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        const char *Said;
    } rows[] = {
        { "cut inside its header", bytes.left(20), "cut short" },
        { "cut after its headers", bytes.left(1024), "cut short" },
        { "cut in the middle", bytes.left(bytes.size() / 2), "cut short" },
        { "one byte short", bytes.left(bytes.size() - 1), "cut short" },
        { "not a library at all", QByteArray("#!/bin/sh\nexit 0\n"), "not a library file" },
        { "empty", QByteArray(), "not a library file" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        const QString path = dir.filePath(QString::fromLatin1(row.Name));
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(row.Bytes);
        cut.close();
        EXPECT_TRUE(foundation::DamagedLibraryReason(path).contains(QString::fromLatin1(row.Said)))
            << foundation::DamagedLibraryReason(path).toStdString();
    }
}
