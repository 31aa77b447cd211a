#pragma once
// Small files a test writes for the program to read.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace compare_test {

// Writes the bytes as given to the file aName of aFolder and gives its path; a file that cannot
// be written fails the test.
inline QString WriteTestFile(const QString &aFolder, const QString &aName, const QByteArray &aBytes)
{
    const QString path = QDir(aFolder).filePath(aName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(aBytes), aBytes.size()) << path.toStdString();
    return path;
}

} // namespace compare_test
