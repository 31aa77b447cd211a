#pragma once
// Every model test starts from an empty store and empty current data, with the start-up
// tables built (see fresh_state.h).

#include "fresh_state.h"
#include "model/store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace model_test {

class ModelFixture : public FreshStateTest
{
};

// A temporary folder that a test writes its source files into.
class ScratchFolder : public QTemporaryDir
{
public:
    // Writes the file and gives its path.
    QString write(const char *aName, const QByteArray &aContent) const
    {
        const QString path = filePath(QString::fromLatin1(aName));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(aContent);
        return path;
    }
};

} // namespace model_test
