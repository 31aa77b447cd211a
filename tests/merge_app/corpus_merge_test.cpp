// The veltrane program over every three-way case of the real corpus, run as a version-control
// client runs it for an unattended merge ("-merge_changes -hide_proj_info -no_msg"), with the
// merge summary answered "Cancel Merge" (leave without merging) where it shows.
//
// Most corpus sources were exported after the newest platform version the program accepts,
// which the version rule refuses; the inputs are therefore copied into the test's folder with
// their version lowered to the newest accepted one (CopyWithSupportedVersion). Everything else
// of the inputs is kept byte for byte.
//
// Every run must end with a documented exit code; an output is written exactly when the code is
// 0, and every output parses, keeps the sources' format, and loads again through the program's
// own readers. Where the case holds the merge committed by its authors, the element trees of
// that merge and of ours are compared and the differences listed (a different merge is not a
// failure: committed merges are not always right). Two differences are left out of that
// comparison because they are made by the test or by design: the header's version when the
// inputs were lowered, and the task headers' "LastModified" stamp, which a written program
// takes from the time of the merge. The outcome table is written to
// corpus_merge_outcomes.md in the test's working folder.
#include "side_loading.h"

#include "compare/source_kind.h"
#include "model/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <set>

namespace {

#ifdef VELTRANE_EXECUTABLE

const QString corpusCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases");

// The committed inputs that are not well-formed XML: the program must refuse them.
const QStringList brokenCases = {
    QStringLiteral("Dhruvshelat_GITTESTNEW-82969249-DataSources"),
    QStringLiteral("Dhruvshelat_GITTESTNEW-82969249-DataSourcesIndex"),
    QStringLiteral("ROCASistemas_ContaElec-5b189be0-ProgramHeaders"),
};

// Every code the program documents for a run's end.
const std::set<int> documentedCodes = { 0, 1, 2, 3, 11, 12, 13, 102 };

struct ProgramRun
{
    int exitCode = -1;
    QString output;
};

ProgramRun runVeltrane(const QString &aSettings, const QStringList &aArguments)
{
    QDir(aSettings).mkpath(QStringLiteral("config"));
    QDir(aSettings).mkpath(QStringLiteral("system"));
    QFile installed(QDir(aSettings).filePath(QStringLiteral("config/Corbisant 4.ini")));
    if (!installed.exists() && installed.open(QIODevice::WriteOnly))
        installed.write("[General]\nSourceFolderFormShownAlready=1\n");
    installed.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"),
               QDir(aSettings).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"),
               QDir(aSettings).filePath(QStringLiteral("system")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTRANE_SUMMARY_ANSWER"), QStringLiteral("cancel"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VELTRANE_EXECUTABLE), aArguments);
    ProgramRun r;
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

QByteArray readAll(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The path of each element ("/Application/Header/Version[1]"), with its attributes and text.
void flatten(pugi::xml_node aNode, const QString &aPath, QMap<QString, QString> &aOut)
{
    QMap<QString, int> seen;
    for (pugi::xml_node child = aNode.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            const QString text = QString::fromUtf8(child.value()).trimmed();
            if (!text.isEmpty())
                aOut[aPath + QStringLiteral("/text()")] += text;
            continue;
        }
        if (child.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(child.name());
        QString key = name;
        if (const char *id = child.attribute("id").value(); *id)
            key += QStringLiteral("[@id=%1]").arg(QString::fromUtf8(id));
        const int n = ++seen[key];
        const QString path = aPath + QLatin1Char('/') + key + QStringLiteral("[%1]").arg(n);
        QStringList attributes;
        for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
            attributes << QString::fromUtf8(a.name()) + QStringLiteral("=\"")
                    + QString::fromUtf8(a.value()) + QLatin1Char('"');
        attributes.sort();
        aOut[path] = attributes.join(QLatin1Char(' '));
        flatten(child, path, aOut);
    }
}

// The element paths that differ between two documents, at most aLimit of them named.
QStringList treeDifferences(const pugi::xml_document &aOurs, const pugi::xml_document &aTheirs,
                            bool aVersionLowered, int aLimit, int &aCount)
{
    QMap<QString, QString> ours;
    QMap<QString, QString> theirs;
    flatten(aOurs, QString(), ours);
    flatten(aTheirs, QString(), theirs);
    for (QMap<QString, QString> *tree : { &ours, &theirs }) {
        for (auto it = tree->begin(); it != tree->end();) {
            const bool stamp = it.key().endsWith(QStringLiteral("/LastModified[1]"));
            const bool version = aVersionLowered
                && it.key() == QStringLiteral("/Application[1]/Header[1]/Version[1]");
            it = stamp || version ? tree->erase(it) : std::next(it);
        }
    }
    QStringList out;
    aCount = 0;
    const auto note = [&](const QString &aLine) {
        if (++aCount <= aLimit)
            out << aLine;
    };
    for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
        const auto other = theirs.constFind(it.key());
        if (other == theirs.cend())
            note(QStringLiteral("only in ours: ") + it.key());
        else if (other.value() != it.value())
            note(QStringLiteral("differs: ") + it.key() + QStringLiteral(" ours {") + it.value()
                 + QStringLiteral("} committed {") + other.value() + QLatin1Char('}'));
    }
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it)
        if (!ours.contains(it.key()))
            note(QStringLiteral("only in committed: ") + it.key());
    return out;
}

QString conflictsOf(const QString &aLog)
{
    static const QRegularExpression re(QStringLiteral("No of Conflicts: (\\d+)"));
    const QRegularExpressionMatch m = re.match(aLog);
    return m.hasMatch() ? m.captured(1) : QString();
}

#endif

} // namespace

TEST(CorpusMerge, EveryCaseEndsWithADocumentedCodeAndEveryOutputLoadsAgain)
{
#ifndef VELTRANE_EXECUTABLE
    GTEST_SKIP() << "the veltrane program is not built";
#else
    if (!QFileInfo(corpusCases).isDir())
        GTEST_SKIP() << "no corpus at " << corpusCases.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    QStringList table;
    table << QStringLiteral("| case | exit code | conflicts | written | equal to the committed "
                            "merge | tree differences |")
          << QStringLiteral("|---|---|---|---|---|---|");
    const QStringList cases = QDir(corpusCases).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(cases.isEmpty());
    for (const QString &name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QDir caseDir(QDir(corpusCases).filePath(name));
        const QString work = dir.filePath(name);
        ASSERT_TRUE(QDir().mkpath(work));
        // Inputs a version-control client hands over: the source branch is the branch merged
        // in (theirs), the target branch the current one (ours).
        const QString source = side_loading::CopyWithSupportedVersion(
            caseDir.filePath(QStringLiteral("theirs.xml")), work);
        const QString target = side_loading::CopyWithSupportedVersion(
            caseDir.filePath(QStringLiteral("ours.xml")), work);
        const QString base = side_loading::CopyWithSupportedVersion(
            caseDir.filePath(QStringLiteral("base.xml")), work);
        ASSERT_FALSE(source.isEmpty() || target.isEmpty() || base.isEmpty());
        bool lowered = false;
        for (const char *input : { "theirs.xml", "ours.xml", "base.xml" })
            lowered = lowered
                || readAll(caseDir.filePath(QString::fromLatin1(input)))
                    != readAll(QDir(work).filePath(QString::fromLatin1(input)));
        const QString out = QDir(work).filePath(QStringLiteral("merged_by_veltrane.xml"));

        const ProgramRun run
            = runVeltrane(QDir(work).filePath(QStringLiteral("settings")),
                          { source, target, base, out, QStringLiteral("-merge_changes"),
                            QStringLiteral("-hide_proj_info"), QStringLiteral("-no_msg") });
        const bool written = QFileInfo::exists(out);
        EXPECT_TRUE(documentedCodes.count(run.exitCode)) << "exit code " << run.exitCode << "\n"
                                                         << run.output.toStdString();
        // Written exactly when the program says it merged.
        EXPECT_EQ(written, run.exitCode == 0) << run.output.toStdString();
        if (brokenCases.contains(name)) {
            EXPECT_NE(run.exitCode, 0);
            EXPECT_FALSE(written);
        }

        QString equal = QStringLiteral("-");
        QString differences;
        if (written) {
            const QByteArray bytes = readAll(out);
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_buffer(bytes.constData(), std::size_t(bytes.size())))
                << "the output does not parse";
            // The sources' format: the root of the ancestor, no byte-order mark, CR LF line
            // breaks, the declaration where the ancestor has one.
            const QByteArray baseBytes = readAll(base);
            pugi::xml_document baseDoc;
            ASSERT_TRUE(baseDoc.load_buffer(baseBytes.constData(), std::size_t(baseBytes.size())));
            EXPECT_STREQ(doc.document_element().name(), baseDoc.document_element().name());
            EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
            EXPECT_TRUE(bytes.contains("\r\n"));
            EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "a line break without CR";
            EXPECT_EQ(bytes.startsWith("<?xml"), baseBytes.trimmed().startsWith("<?xml"));
            // Loads again through the program's own readers.
            QString version;
            const records::TObjectType kind = compare::XMLSourceContentTypeAndVersion(out, version);
            // An input without any object (an empty repository) does not tell its kind.
            records::TObjectType inputKind = records::obNone;
            for (const QString &input : { source, target, base })
                if (inputKind == records::obNone)
                    inputKind = compare::XMLSourceContentTypeAndVersion(input, version);
            EXPECT_NE(kind, records::obNone);
            EXPECT_EQ(int(kind), int(inputKind));
            model::ResetModel();
            model::projectStore().Comp_Data.resize(1);
            const side_loading::SideLoadReport reload
                = side_loading::LoadSourceFileIntoSlot(out, kind, 0);
            EXPECT_TRUE(reload.ok) << reload.failedFiles.join(',').toStdString();
            model::ResetModel();

            const QString committed = caseDir.filePath(QStringLiteral("merged.xml"));
            if (QFileInfo::exists(committed)) {
                const QByteArray committedBytes = readAll(committed);
                pugi::xml_document committedDoc;
                if (committedDoc.load_buffer(committedBytes.constData(),
                                             std::size_t(committedBytes.size()))) {
                    int count = 0;
                    const QStringList listed
                        = treeDifferences(doc, committedDoc, lowered, 5, count);
                    equal = count == 0 ? QStringLiteral("yes") : QStringLiteral("no");
                    differences = QString::number(count);
                    if (count > 0)
                        std::printf("%s: %d element differences from the committed merge\n  %s\n",
                                    qPrintable(name), count,
                                    qPrintable(listed.join(QStringLiteral("\n  "))));
                }
            }
        }
        const QString conflicts = run.exitCode == 0 ? QStringLiteral("0") : conflictsOf(run.output);
        table << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |")
                     .arg(name)
                     .arg(run.exitCode)
                     .arg(conflicts.isEmpty() ? QStringLiteral("-") : conflicts)
                     .arg(written ? QStringLiteral("yes") : QStringLiteral("no"))
                     .arg(equal)
                     .arg(differences.isEmpty() ? QStringLiteral("-") : differences);
    }
    QFile report(QStringLiteral("corpus_merge_outcomes.md"));
    if (report.open(QIODevice::WriteOnly | QIODevice::Text))
        QTextStream(&report) << table.join(QLatin1Char('\n')) << '\n';
    std::printf("%s\n", qPrintable(table.join(QLatin1Char('\n'))));
#endif
}
