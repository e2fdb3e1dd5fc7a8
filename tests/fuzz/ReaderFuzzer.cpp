// The file reader on arbitrary bytes, against a decoder written apart from it: glibc's iconv
// judges and decodes UTF-8. Also the file-name bytes: every name decodes and encodes back to
// itself, and valid UTF-8 names decode as UTF-8. The bytes kept for a compare of bytes stand for
// the same characters.
#include "FuzzCheck.h"

#include "compare/FileNameBytes.h"
#include "compare/TextFileReader.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringDecoder>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

using namespace zorvane;

namespace {

// The text of valid UTF-8, or none when the bytes are not valid UTF-8.
std::optional<QString> iconvUtf8(const QByteArray& bytes)
{
    static const iconv_t converter = ::iconv_open("UTF-16LE", "UTF-8");
    FUZZ_CHECK(converter != iconv_t(-1));
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 2 + 2, '\0');
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    if (::iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
        return std::nullopt;
    const qsizetype units = (out.size() - qsizetype(outLeft)) / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        text[i] = QChar(char16_t(uint8_t(out[2 * i]) | uint8_t(out[2 * i + 1]) << 8));
    return text;
}

std::optional<QString> utf16(const QByteArray& bytes, bool littleEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const uint8_t first = uint8_t(bytes[i]), second = uint8_t(bytes[i + 1]);
        text += QChar(char16_t(littleEndian ? first | second << 8 : first << 8 | second));
    }
    return text;
}

struct Expected
{
    QString text;
    TextEncoding encoding;
};

Expected expectedContent(const QByteArray& bytes)
{
    std::optional<QString> text;
    TextEncoding encoding = TextEncoding::Latin1;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = iconvUtf8(bytes.mid(3));
        encoding = TextEncoding::Utf8Bom;
    } else if (bytes.startsWith("\xFF\xFE")) {
        text = utf16(bytes.mid(2), true);
        encoding = TextEncoding::Utf16LE;
    } else if (bytes.startsWith("\xFE\xFF")) {
        text = utf16(bytes.mid(2), false);
        encoding = TextEncoding::Utf16BE;
    } else {
        text = iconvUtf8(bytes);
        encoding = TextEncoding::Utf8;
    }
    if (text)
        return {*text, encoding};
    return {QString::fromLatin1(bytes), TextEncoding::Latin1};
}

const QString& scratchPath()
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/zorvane-fuzz-reader-") + QString::number(::getpid());
    return path;
}

void writeScratch(const QByteArray& bytes)
{
    const int fd = ::open(scratchPath().toLocal8Bit().constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size());
    ::close(fd);
}

void checkFileNameBytes(const QByteArray& bytes)
{
    const QString name = decodeFileName(bytes);
    FUZZ_CHECK(encodeFileName(name) == bytes);
    if (const std::optional<QString> utf8 = iconvUtf8(bytes))
        FUZZ_CHECK(name == *utf8);
}

// The bytes the report compares stand for the same characters as the decoded text: the text
// after a UTF-8 mark is ASCII or UTF-8, or all of it is Latin-1; UTF-16 is left to the decoder.
void checkBytesForCompare(const QByteArray& bytes, const Expected& expected)
{
    const TextFileBytes file = readTextFileBytes(scratchPath());
    FUZZ_CHECK(file.isRead());
    FUZZ_CHECK(file.bytes() == std::string_view(bytes.constData(), size_t(bytes.size())));
    const TextFileContent decoded = decodeTextFileBytes(file);
    FUZZ_CHECK(decoded.encoding == expected.encoding && decoded.text == expected.text);
    const auto* const text = reinterpret_cast<const char*>(file.text().data());
    const auto length = qsizetype(file.text().size());
    switch (file.encoding) {
    case ByteEncoding::Ascii:
        FUZZ_CHECK(QString::fromLatin1(text, length) == expected.text);
        FUZZ_CHECK(QString::fromUtf8(text, length) == expected.text);
        break;
    case ByteEncoding::Utf8: {
        // A mark left in the text is a character of it.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        FUZZ_CHECK(QString(decoder(QByteArrayView(text, length))) == expected.text);
        break;
    }
    case ByteEncoding::Latin1:
        FUZZ_CHECK(QString::fromLatin1(text, length) == expected.text);
        break;
    case ByteEncoding::Wide:
        FUZZ_CHECK(expected.encoding == TextEncoding::Utf16LE ||
                   expected.encoding == TextEncoding::Utf16BE ||
                   expected.encoding == TextEncoding::Latin1);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkFileNameBytes(bytes);

    writeScratch(bytes);
    const TextFileContent content = readTextFileContent(scratchPath());
    FUZZ_CHECK(content.isRead());
    FUZZ_CHECK(content.size == bytes.size());
    const Expected expected = expectedContent(bytes);
    FUZZ_CHECK(content.encoding == expected.encoding);
    FUZZ_CHECK(content.text == expected.text);
    checkBytesForCompare(bytes, expected);
    return 0;
}
