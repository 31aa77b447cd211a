/*
 * Checks the lookup of one attribute in an XML file by a list of element names. The names are
 * matched one after another in document order, whatever the nesting, and the element matching the
 * last name ends the read: its attribute is the result, or an empty text if it has none.
 * GetProjectNameFromProjProps takes a folder and looks in its ProjProps.xml, while
 * GetNodeAttributeFromXMLFile is given the file, the names and the attribute.
 */
#include "model/xml_attribute_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace model;

namespace {

class XmlAttributeReader : public ::testing::Test
{
protected:
    QString write(const QByteArray &text)
    {
        // The file name is the same on each call and WriteOnly truncates, so a new text replaces
        // the last one.
        QFile f(tmp.filePath("ProjProps.xml"));
        // EXPECT is used because ASSERT macros return without a value and do not compile in a
        // function that returns QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // The QFile closes as it goes out of scope, which flushes the text before the caller reads
        // the file.
        return f.fileName();
    }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(XmlAttributeReader, ProjectNameFromProjProps)
{
    struct Case
    {
        const char *name;
        const char *xml;
        const char *expected;
    } cases[] = {
        { "nested in order",
          "<Application><ProjectProperties><ProjectData><ProjectName val='Shop'/>"
          "</ProjectData></ProjectProperties></Application>",
          "Shop" },
        { "a ProjectName before ProjectData is passed over",
          "<Application><ProjectProperties><ProjectName val='early'/><ProjectData>"
          "<ProjectName val='right'/><ProjectName val='later'/></ProjectData>"
          "</ProjectProperties></Application>",
          "right" },
        { "the completing element lacks val: the read has stopped",
          "<Application><ProjectProperties><ProjectData><ProjectName/>"
          "<ProjectName val='later'/></ProjectData></ProjectProperties></Application>",
          "" },
        { "names differing in case do not match",
          "<Application><projectProperties><ProjectData><ProjectName val='x'/>"
          "</ProjectData></projectProperties></Application>",
          "" },
        { "the path is a sequence, not a nesting",
          "<Application><ProjectProperties/><ProjectData/><ProjectName val='loose'/>"
          "</Application>",
          "loose" },
        { "markup broken before the name gives an empty name",
          "<Application><ProjectProperties><ProjectData <<< <ProjectName val='x'/>", "" },
        { "markup broken after the name is never read",
          "<Application><ProjectProperties><ProjectData><ProjectName val='Ok'/><<<", "Ok" },
        { "not XML at all", "\x01\x02garbage", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The returned path is not needed, since the function under test is given the folder.
        write(c.xml);
        EXPECT_EQ(GetProjectNameFromProjProps(tmp.path()), QString::fromUtf8(c.expected));
    }
    // With a trailing separator the same file is read.
    write(cases[0].xml);
    EXPECT_EQ(GetProjectNameFromProjProps(tmp.path() + QLatin1Char('/')), "Shop");
    // A folder that does not exist gives an empty name too, so callers cannot tell it from a
    // missing attribute.
    EXPECT_TRUE(GetProjectNameFromProjProps(tmp.filePath("missing")).isEmpty());
}

TEST_F(XmlAttributeReader, AnyPathAndAttribute)
{
    const QString file = write("<a><b x='1'/><c><d y='2'/></c></a>");
    // After a the search waits for c, so b is passed over, and d then yields 2.
    EXPECT_EQ(GetNodeAttributeFromXMLFile(file, { "a", "c", "d" }, "y"), "2");
    // The list need not start at the root element.
    EXPECT_EQ(GetNodeAttributeFromXMLFile(file, { "b" }, "x"), "1");
    EXPECT_TRUE(GetNodeAttributeFromXMLFile(file, { "a", "e" }, "x").isEmpty());
    // With no names to match, no element can complete the path, and the result is empty.
    EXPECT_TRUE(GetNodeAttributeFromXMLFile(file, {}, "x").isEmpty());
}
