#pragma once
// Tests of the logic readers: program files read whole through the program reader, with the
// vocabulary that the generic operation properties intern their names into.

#include "foundation/default_property_names.h"
#include "foundation/interned_names.h"
#include "foundation/vocabulary_state.h"
#include "program_reader_fixture.h"

#include <QString>

namespace model_test {

class LogicReaderFixture : public ProgramReaderFixture
{
protected:
    void SetUp() override
    {
        ProgramReaderFixture::SetUp();
        foundation::InitDefaultPropertyNames();
    }

    // Reads a program file of tests/fixtures/programs with the source version it declares.
    void readFixture(const char *aName)
    {
        const QString path
            = QStringLiteral(VELTRANE_FIXTURES_DIR "/programs/") + QLatin1String(aName);
        auto &doc = *m_documents.emplace_back(std::make_unique<pugi::xml_document>());
        ASSERT_TRUE(doc.load_file(path.toUtf8().constData())) << path.toStdString();
        const pugi::xml_node root = doc.child("Application");
        foundation::SetSourceVersionFlags(
            QString::fromUtf8(root.child("Header").child("Version").attribute("val").value()));
        model::ReadProgramsXML(root.child("ProgramsRepository").child("Programs"));
    }

    // The name of a generic property row.
    static QString propertyName(const records::TOperProp &aRow)
    {
        return foundation::GetDisplayItemPropertyName(aRow.PropertyNameID);
    }
};

} // namespace model_test
