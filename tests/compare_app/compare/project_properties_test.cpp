// The project properties of two corpus project-properties files compared on the compare
// program's two sides, counted against an independent reading of the XML: properties are named
// by their element, one file's group without the other's is added or deleted with its caption
// line, and a property of both files is changed when its val, obj or comp attribute differs.

#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/repository_lists.h"
#include "compared_sides_test.h"
#include "fresh_state.h"
#include "repository_slots.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>
#include <pugixml.hpp>

namespace {

using namespace compare_app::compare;
using namespace compare_test;

// Element name (lower case, as the comparison matches them) of each group and property, with
// the text of its arguments.
QMap<QString, QString> propertiesOf(const QString &aFile)
{
    QMap<QString, QString> properties;
    pugi::xml_document doc;
    if (!doc.load_file(aFile.toUtf8().constData()))
        return properties;
    for (const pugi::xpath_node &group : doc.select_nodes("/Application/ProjectProperties/*")) {
        properties.insert(QString::fromUtf8(group.node().name()).toLower(), QString());
        for (const pugi::xml_node property : group.node().children()) {
            if (property.type() != pugi::node_element)
                continue;
            QString arguments;
            for (const char *attribute : { "val", "obj", "comp" })
                arguments
                    += QString::fromUtf8(property.attribute(attribute).value()) + QLatin1Char('|');
            properties.insert(QString::fromUtf8(property.name()).toLower(), arguments);
        }
    }
    return properties;
}

Counts expectedCounts(const QString &aLeft, const QString &aRight)
{
    const QMap<QString, QString> left = propertiesOf(aLeft);
    const QMap<QString, QString> right = propertiesOf(aRight);
    Counts counts;
    for (auto it = left.begin(); it != left.end(); ++it) {
        if (!right.contains(it.key()))
            ++counts.deleted;
        else if (right.value(it.key()) != it.value())
            ++counts.changed;
    }
    for (auto it = right.begin(); it != right.end(); ++it) {
        if (!left.contains(it.key()))
            ++counts.added;
    }
    return counts;
}

class ProjectPropertiesTest : public ComparedSidesTest
{
protected:
    Counts compare(const QString &aLeft, const QString &aRight)
    {
        EXPECT_TRUE(LoadRepositoryIntoSlot(records::rpProjProps, aLeft, 0, scratch.path()))
            << aLeft.toStdString();
        EXPECT_TRUE(LoadRepositoryIntoSlot(records::rpProjProps, aRight, 1, scratch.path()))
            << aRight.toStdString();
        projects.lists.LeftProjectProperties
            = FillProjectProperties(compare_app::model::CompareSide(0));
        projects.lists.RightProjectProperties
            = FillProjectProperties(compare_app::model::CompareSide(1));
        const bool marked = CompareProjectProperties(projects.lists, options);
        const RepositoryLists &rows = projects.lists;
        EXPECT_EQ(rows.LeftProjectProperties.size(), rows.RightProjectProperties.size());
        const Counts counts = CountsOf(rows.LeftProjectProperties, rows.RightProjectProperties);
        EXPECT_EQ(marked, counts != Counts {});
        return counts;
    }

    QTemporaryDir scratch;
    foundation::CompareOptions options;
    compare_app::compare::ComparedProjects projects;
};

TEST_F(ProjectPropertiesTest, CorpusPairsCountedFromTheXML)
{
    const std::vector<FilePair> pairs
        = CorpusFilePairs(QStringLiteral("-ProjProps"), QStringLiteral("ProjProps.xml"));
    ASSERT_GE(pairs.size(), 6u);
    int changedPairs = 0;
    for (const FilePair &pair : pairs) {
        const Counts expected = expectedCounts(pair.left, pair.right);
        EXPECT_EQ(compare(pair.left, pair.right), expected) << pair.name.toStdString();
        // Swapping the sides swaps what was added and deleted.
        EXPECT_EQ(compare(pair.right, pair.left),
                  (Counts { expected.deleted, expected.added, expected.changed }))
            << pair.name.toStdString();
        // A file compared with itself marks nothing.
        EXPECT_EQ(compare(pair.left, pair.left), Counts {}) << pair.name.toStdString();
        if (expected != Counts {})
            ++changedPairs;
    }
    // The corpus holds pairs that differ: the counts above are not all zero.
    EXPECT_GT(changedPairs, 0);
}

} // namespace
