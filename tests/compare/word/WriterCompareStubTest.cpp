#include "compare/word/WriterCompare.h"

#include <gtest/gtest.h>

using namespace zorvane;

// Built without the LibreOffice SDK, the compare says so instead of failing to build.
TEST(WriterCompareStub, ReportsTheMissingSdk)
{
    WriterCompareOptions options = WriterCompareOptions::defaults();
    options.requireDisplay = false;
    const WriterCompareResult result =
        WriterCompare(options).compare(QStringLiteral("/a.txt"), TextEncoding::Utf8,
                                       QStringLiteral("/b.txt"), TextEncoding::Utf8);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith(
        QStringLiteral("LibreOffice SDK not available at build time")))
        << result.message.toStdString();
}
