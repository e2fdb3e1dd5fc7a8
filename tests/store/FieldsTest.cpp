/*
 * Checks functions that treat a string as fields split by a delimiter and numbered from 1:
 * counting them, reading one or a range, and replacing one. There is one field more than there are
 * delimiters, so even an empty string has one field. The cases sit in tables that a loop converts
 * from UTF-8 and runs.
 */
#include "store/Fields.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

struct CountCase
{
    const char* text;
    const char* delim;
    qsizetype count;
};

TEST(StringFunctions, fieldCount)
{
    // Delimiters are matched from the left without overlapping: "aaa" split at "aa" holds one
    // delimiter, hence two fields, the empty one before it and "a".
    const CountCase cases[] = {
        {"a;b;c", ";", 3}, {"abc", ";", 1},     {"", ";", 1},     {"a;b;", ";", 3},
        {";", ";", 2},     {"k = v", " = ", 2}, {"aaa", "aa", 2}, {"C:\\dir\\f.txt", "\\", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldCount(QString::fromUtf8(c.text), QString::fromUtf8(c.delim)), c.count)
            << c.text << " / " << c.delim;
}

struct GetCase
{
    const char* text;
    const char* delim;
    qsizetype n;
    const char* field;
};

TEST(StringFunctions, GetFieldAndGetFieldsWithLastZero)
{
    // A field past the end and a field that is empty both read as "", as with field 4 of "a;b;c"
    // and field 2 of "a;;c"; only fieldCount tells them apart.
    const GetCase cases[] = {
        {"a;b;c", ";", 1, "a"},
        {"a;b;c", ";", 2, "b"},
        {"a;b;c", ";", 3, "c"},
        {"a;b;c", ";", 4, ""},
        {"abc", ";", 1, "abc"},
        {"abc", ";", 2, ""},
        {";b", ";", 1, ""},
        {"a;;c", ";", 2, ""},
        {"a;b;", ";", 3, ""},
        {"k = v", " = ", 2, "v"},
        {"C:\\dir\\f.txt", "\\", 3, "f.txt"},
        {"aaa", "aa", 2, "a"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString delim = QString::fromUtf8(c.delim);
        EXPECT_EQ(field(text, delim, c.n), QString::fromUtf8(c.field)) << c.text << " #" << c.n;
        // A last field of 0 asks for field n alone, so the result must equal that of field().
        EXPECT_EQ(fields(text, delim, c.n, 0), QString::fromUtf8(c.field)) << c.text;
    }
}

TEST(StringFunctions, GetFieldsWithLastJoinsTheRange)
{
    EXPECT_EQ(fields(QStringLiteral("a;b;c;d"), QStringLiteral(";"), 2, 3), QStringLiteral("b;c"));
    EXPECT_EQ(fields(QStringLiteral("a;b"), QStringLiteral(";"), 2, 2), QStringLiteral("b"));
    // The range begins past the last field and ends before it begins; the result is empty.
    EXPECT_EQ(fields(QStringLiteral("a;b"), QStringLiteral(";"), 3, 2), QString());
}

struct ReplaceCase
{
    const char* text;
    const char* delim;
    qsizetype n;
    const char* with;
    const char* result;
};

TEST(StringFunctions, replaceField)
{
    // Replacing a field past the end first adds the missing delimiters: field 3 of "a" gives
    // "a;;X", with field 2 left empty.
    const ReplaceCase cases[] = {
        {"a;b;c", ";", 2, "X", "a;X;c"},
        {"a;b;c", ";", 1, "X", "X;b;c"},
        {"a;b;c", ";", 3, "X", "a;b;X"},
        {"a;b", ";", 3, "X", "a;b;X"},
        {"a", ";", 3, "X", "a;;X"},
        {"", ";", 2, "X", ";X"},
        {"ab", ";", 1, "X", "X"},
        {"C:\\dir\\sub\\f.txt", "\\", 2, "...", "C:\\...\\sub\\f.txt"},
        {"k = v", " = ", 2, "w", "k = w"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replaceField(QString::fromUtf8(c.text), QString::fromUtf8(c.delim), c.n,
                               QString::fromUtf8(c.with)),
                  QString::fromUtf8(c.result))
            << c.text << " #" << c.n;
}

TEST(StringFunctions, FieldNumbersBeyondSixteenBits)
{
    // 40000 delimiters make 40001 fields, more than a signed 16-bit number can count (32767).
    const QString text = QStringLiteral(";").repeated(40000) + QStringLiteral("end");
    EXPECT_EQ(fieldCount(text, QStringLiteral(";")), 40001);
    EXPECT_EQ(field(text, QStringLiteral(";"), 40001), QStringLiteral("end"));
    // Reaching field 40000 of an empty string takes 39999 delimiters, plus one character for "x".
    EXPECT_EQ(replaceField(QString(), QStringLiteral(";"), 40000, QStringLiteral("x")).size(),
              40000);
}

} // namespace
