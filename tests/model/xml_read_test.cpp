// Numbers read straight from the parser's bytes must read as the text path reads them, for
// every text: the short path takes only plain short numbers and hands the rest on.

#include "model/loading/workspace.h"
#include "model/xml_read.h"
#include "model_fixture.h"

using namespace model;

namespace model_test {
namespace {

class XmlReadTest : public ModelFixture
{
};

TEST_F(XmlReadTest, NumbersFromBytesReadAsFromText)
{
    const char *const texts[] = {
        "0",
        "7",
        "-7",
        "+7",
        " 12 ",
        "\t-3\r\n",
        "000000042",
        "0000000042",
        "123456789",
        "-999999999",
        "1234567890",
        "2147483647",
        "-2147483648",
        "2147483648",
        "-2147483649",
        "99999999999",
        "",
        " ",
        "-",
        "+",
        "--1",
        "1-",
        "1 2",
        "0x10",
        "1e3",
        "12a",
        "\xc2\xa0"
        "5",
        "5\xc2\xa0",
        "\xef\xbc\x95",
        "3.0",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        loadingWorkspace().load.numbersOutOfRange.clear();
        const int fromText = TextToIntOrZero(QString::fromUtf8(text));
        const QStringList reported = loadingWorkspace().load.numbersOutOfRange;
        loadingWorkspace().load.numbersOutOfRange.clear();
        EXPECT_EQ(BytesToIntOrZero(text), fromText);
        // Numbers too large are reported by both ways in.
        EXPECT_EQ(loadingWorkspace().load.numbersOutOfRange, reported);
    }
    // The reports name the numbers as written, once each.
    loadingWorkspace().load.numbersOutOfRange.clear();
    EXPECT_EQ(BytesToIntOrZero("99999999999"), 0);
    EXPECT_EQ(BytesToIntOrZero(" 99999999999"), 0);
    EXPECT_EQ(BytesToIntOrZero("12a"), 0);
    EXPECT_EQ(loadingWorkspace().load.numbersOutOfRange, QStringList { "99999999999" });
}

} // namespace
} // namespace model_test
