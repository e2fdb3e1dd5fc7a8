#include "compare/PathCaption.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

constexpr qsizetype kCharacterTwips = 76;

struct CaptionCase
{
    qsizetype widthTwips;
    const char* path;
    const char* caption;
};

TEST(PathCaption, ShortensFolderNamesFromTheLeftUntilItFits)
{
    const char* const example = "C:\\Data\\Reports\\Year\\summary.txt";
    const CaptionCase cases[] = {
        // The worked example; a width just short of the next character still counts down.
        {40 * kCharacterTwips, example, example},
        {32 * kCharacterTwips, example, example},
        {31 * kCharacterTwips + 75, example, "C:\\...\\Reports\\Year\\summary.txt"},
        {30 * kCharacterTwips, example, "C:\\...\\...\\Year\\summary.txt"},
        {20 * kCharacterTwips, example, "C:\\...\\...\\...\\..."},
        {10 * kCharacterTwips, example, "C:\\...\\...\\...\\..."},
        // No separator: one field, returned whole however long.
        {2 * kCharacterTwips, "summary.txt", "summary.txt"},
        // Empty fields of a network path are replaced too, even where that makes it longer.
        {20 * kCharacterTwips, "\\\\server\\share\\dir\\notes.txt", "\\...\\...\\...\\...\\..."},
        // A label narrower than one character shortens every path as far as it goes.
        {75, "C:\\a\\b", "C:\\...\\..."},
        {0, "C:\\a", "C:\\..."},
        {5 * kCharacterTwips, "", ""},
    };
    for (const CaptionCase& c : cases)
        EXPECT_EQ(
            shortenPathForLabel(c.widthTwips, QString::fromUtf8(c.path), QStringLiteral("\\")),
            QString::fromUtf8(c.caption))
            << c.path << " in " << c.widthTwips << " twips";
}

TEST(PathCaption, UsesTheSlashByDefault)
{
    EXPECT_EQ(
        shortenPathForLabel(18 * kCharacterTwips, QStringLiteral("/home/ann/documents/a.txt")),
        QStringLiteral("/.../.../.../a.txt"));
    EXPECT_EQ(shortenPathForLabel(10 * kCharacterTwips, QStringLiteral("C:\\Data\\x\\a.txt")),
              QStringLiteral("C:\\Data\\x\\a.txt"));
}

} // namespace
