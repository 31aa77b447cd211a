#pragma once
// Pictures of the compare program's windows that the tests keep for a person to look at. They
// go to the folder that CORBISANT_TEST_PICTURES names, or beside the test program when it names
// none, so that one setting gathers every picture of a run in one place.

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace compare_test {

// The folder the pictures were asked for in; empty when none was.
inline QString AskedPictureFolder()
{
    return qEnvironmentVariable("CORBISANT_TEST_PICTURES");
}

// Keeps a picture of aWidget under aFile; a widget that gives no picture, or a picture that
// cannot be written, fails the test.
inline void SaveTestPicture(QWidget *aWidget, const QString &aFile)
{
    const QPixmap grab = aWidget->grab();
    ASSERT_FALSE(grab.isNull()) << aFile.toStdString();
    QString folder = AskedPictureFolder();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    const QString path = QDir(folder).filePath(aFile);
    EXPECT_TRUE(grab.save(path)) << path.toStdString();
}

} // namespace compare_test
