#include "compare/ByteListing.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using namespace zorvane;

namespace {

std::u8string_view bytesOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const char8_t*>(bytes.constData()), size_t(bytes.size())};
}

struct Line
{
    qsizetype number;
    QByteArray bytes;
    ByteEncoding encoding;
};

struct Listed
{
    QByteArray device;
    QString text;
    QByteArray laidOut;
};

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[1 << 16];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    return bytes;
}

// Lists the lines between two writes to the stream: streamed to a file and to a string, and laid
// out in a listing's own buffer (from a room of one byte, which must grow) then written to a
// string.
Listed listed(const std::vector<Line>& lines)
{
    const int fd = ::memfd_create("listing", MFD_CLOEXEC);
    std::string text;
    std::string laidOut;
    auto listInto = [&](ByteListing& listing) {
        for (const Line& line : lines)
            listing.list(line.number, bytesOf(line.bytes), line.encoding);
    };
    {
        OutputStream toFile(fd);
        OutputStream toText(text);
        for (OutputStream* out : {&toFile, &toText}) {
            ByteListing listing(*out);
            *out << "before\n";
            listInto(listing);
            listing.flush();
            *out << "after\n";
            out->flush();
        }
        OutputStream toLaidOut(laidOut);
        ByteListing own(1);
        listInto(own);
        toLaidOut << "before\n";
        own.writeTo(toLaidOut);
        toLaidOut << "after\n";
    }
    Listed result{readAll(fd), QString::fromStdString(text),
                  QByteArray(laidOut.data(), qsizetype(laidOut.size()))};
    ::close(fd);
    return result;
}

} // namespace

// Every line comes out as the report shows it, in UTF-8, in its place between what the stream
// wrote before and after, whether the stream writes to a file or to a string.
TEST(ByteListingTest, ShowsLinesAsUtf8InOrder)
{
    const struct
    {
        const char* name;
        Line line;
        QString shown;
    } cases[] = {
        {"plain ASCII",
         {1, "int main() {\treturn 0; }", ByteEncoding::Ascii},
         QStringLiteral("      1  int main() {\treturn 0; }\n")},
        {"a control among the last bytes of a long line",
         {5, "0123456789abcdefgh\x01z", ByteEncoding::Ascii},
         QStringLiteral("      5  0123456789abcdefgh\u2401z\n")},
        {"a control among the first bytes of a line of a few dozen",
         {9,
          "\x01"
          "23456789abcdefghijklmnopqrstuvwxyz0123",
          ByteEncoding::Ascii},
         QStringLiteral("      9  \u24012"
                        "3456789abcdefghijklmnopqrstuvwxyz0123\n")},
        {"controls and DEL",
         {42, "a\rb\x1B[2J\x7F", ByteEncoding::Ascii},
         QStringLiteral("     42  a\u240Db\u241B[2J\u2421\n")},
        {"empty line, long number",
         {12345678, "", ByteEncoding::Ascii},
         QStringLiteral("12345678  \n")},
        {"UTF-8 with a C1 control and a mark",
         {3,
          "\xEF\xBB\xBF"
          "caf\xC3\xA9 \xC2\x85 \xE2\x82\xAC \xF0\x9F\x98\x80",
          ByteEncoding::Utf8},
         QStringLiteral("      3  \uFEFFcaf\u00E9 \uFFFD \u20AC \U0001F600\n")},
        {"Latin-1 with C1 bytes",
         {7, "caf\xE9 \x85\x9F \xA0\xFF", ByteEncoding::Latin1},
         QStringLiteral("      7  caf\u00E9 \uFFFD\uFFFD \u00A0\u00FF\n")},
    };
    std::vector<Line> lines;
    QString expected = QStringLiteral("before\n");
    for (const auto& c : cases) {
        const auto [device, text, laidOut] = listed({c.line});
        const QString shown = QStringLiteral("before\n") + c.shown + QStringLiteral("after\n");
        EXPECT_EQ(QString::fromUtf8(device), shown) << c.name;
        EXPECT_EQ(text, shown) << c.name;
        EXPECT_EQ(laidOut, device) << c.name;
        lines.push_back(c.line);
        expected += c.shown;
    }
    expected += QStringLiteral("after\n");
    const auto [device, text, laidOut] = listed(lines);
    EXPECT_EQ(QString::fromUtf8(device), expected);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(laidOut, device);
}

// Lines longer than the buffer, in every encoding, come out whole (and grow a listing's own
// buffer many times over): characters of several bytes
// and controls that grow to three bytes fall across the buffer's ends.
TEST(ByteListingTest, ListsLinesLongerThanItsBuffer)
{
    const struct
    {
        QByteArray piece;
        ByteEncoding encoding;
        QString shown;
    } cases[] = {
        {"ab\x01\xE2\x82\xAC\xF0\x9F\x98\x80\xC2\x9B", ByteEncoding::Utf8,
         QStringLiteral("ab\u2401\u20AC\U0001F600\uFFFD")},
        {"x\xE9\x85\r", ByteEncoding::Latin1, QStringLiteral("x\u00E9\uFFFD\u240D")},
        {"abcdefghijklmnopq\x1F", ByteEncoding::Ascii, QStringLiteral("abcdefghijklmnopq\u241F")},
    };
    for (const auto& c : cases) {
        const Line line{1, c.piece.repeated(40000), c.encoding};
        const QString expected = QStringLiteral("before\n      1  ") + c.shown.repeated(40000) +
                                 QStringLiteral("\nafter\n");
        const auto [device, text, laidOut] = listed({line, line});
        const QString twice = expected.chopped(6) + expected.sliced(7);
        EXPECT_EQ(QString::fromUtf8(device), twice) << c.shown.left(3).toStdString();
        EXPECT_EQ(text, twice) << c.shown.left(3).toStdString();
        EXPECT_EQ(laidOut, device) << c.shown.left(3).toStdString();
    }
}
