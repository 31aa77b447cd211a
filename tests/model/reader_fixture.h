// Base of the source-reader tests: empty model state, the capacities and property types set
// up, no source-version flag, no Magic.ini, and small XML documents kept alive for the rows
// that point into them.
#pragma once

#include "foundation/magic_ini.h"
#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model_fixture.h"

#include <pugixml.hpp>

#include <list>
#include <memory>

namespace model_test {

class ReaderFixture : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // No Magic.ini: no database is of the JSON kind, and the settings are never read.
        model::loadingWorkspace().load.MagicINI
            = std::make_shared<foundation::TMagicINI>(QString());
    }
    // The root element of a document parsed from the text; the document lives as long as the
    // test.
    pugi::xml_node parse(const char *aXml)
    {
        documents.emplace_back();
        const pugi::xml_parse_result result = documents.back().load_string(aXml);
        EXPECT_TRUE(result) << result.description();
        return documents.back().document_element();
    }

    std::list<pugi::xml_document> documents;
};

} // namespace model_test
