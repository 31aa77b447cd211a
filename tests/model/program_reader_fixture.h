#pragma once
// Tests of the program-file readers: each reads programs given as the Task elements of a
// Programs element, in a document the fixture keeps alive while rows point into it.

#include "foundation/version_rules.h"
#include "model/loading/workspace.h"
#include "model/program_reader.h"
#include "model_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace model_test {

class ProgramReaderFixture : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        model::ProgramFillCounters &n = model::loadingWorkspace().counters.programs;
        n.CurrentProgramID = 1;
        n.CurrentTaskRow = -1; // as the loader leaves it before the first program
    }
    // Reads the programs (Task elements) as a program file holds them.
    void readPrograms(const std::string &aTasks)
    {
        const std::string text = "<Application><ProgramsRepository><Programs>" + aTasks
            + "</Programs></ProgramsRepository></Application>";
        auto &doc = *m_documents.emplace_back(std::make_unique<pugi::xml_document>());
        ASSERT_TRUE(doc.load_string(text.c_str())) << text;
        model::ReadProgramsXML(
            doc.child("Application").child("ProgramsRepository").child("Programs"));
    }

    // Reads one program whose top task holds aBody.
    void readProgram(const std::string &aBody)
    {
        readPrograms("<Task><Header Description=\"P\" ISN_2=\"40\"/>" + aBody + "</Task>");
    }

    // Reads one program whose only subtask (task 1, ISN 2) holds aBody.
    void readSubtask(const std::string &aBody)
    {
        readProgram("<Task><Header Description=\"S\" ISN_2=\"2\"/>" + aBody + "</Task>");
    }

    static void setSourceV13Or14(bool aOn)
    {
        foundation::SourceVersionFlags().SourceIsV13Or14A = aOn;
    }
    static void setSourceV1310OrLater(bool aOn)
    {
        foundation::SourceVersionFlags().SourceIsV1310OrLater = aOn;
    }

    static model::TComp_Data &current() { return model::loadingWorkspace().current; }
    static model::ProgramFillCounters &counters()
    {
        return model::loadingWorkspace().counters.programs;
    }

    std::vector<std::unique_ptr<pugi::xml_document>> m_documents;
};

} // namespace model_test
