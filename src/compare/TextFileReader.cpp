#include "compare/TextFileReader.h"

#include "compare/FileNameBytes.h"
#include "compare/FileReading.h"
#include "compare/HugePageAllocator.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <unistd.h>

namespace zorvane {

namespace {

TextFileContent failed(const ReadFailure& failure)
{
    TextFileContent content;
    content.errorNumber = failure.errorNumber;
    content.errorDescription = decodeFileName(failure.description);
    return content;
}

// A text of the given length to be filled in, its memory advised before the first touch.
QString unfilledText(qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    adviseHugePages(text.data(), size_t(length) * sizeof(QChar));
    return text;
}

void widenIntoText(QByteArrayView bytes, QChar* text)
{
    widenInto(std::string_view(bytes.data(), size_t(bytes.size())),
              reinterpret_cast<char16_t*>(text));
}

TextFileContent decoded(QString text, TextEncoding encoding)
{
    TextFileContent content;
    content.text = std::move(text);
    content.encoding = encoding;
    return content;
}

// How many of the bytes can be decoded now: all but the start of a UTF-8 sequence at their end
// whose other bytes are still to come.
qsizetype completeUtf8Prefix(QByteArrayView bytes)
{
    const auto* const b = reinterpret_cast<const uint8_t*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const uint8_t lead = b[n - back];
        if ((lead & 0xC0) == 0x80)
            continue; // a continuation byte
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return length > back ? n - back : n;
    }
    return n;
}

// Reads the file again from its start to its end, every byte one character.
int readAllAsLatin1(int fd, QByteArray& chunk, QString& text, TextFileContent& content)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    qsizetype filled = 0;
    for (;;) {
        const qsizetype got = readSome(fd, chunk.data(), chunk.size());
        if (got < 0)
            return int(-got);
        if (got == 0)
            break;
        if (filled + got > text.size())
            text.resize(std::max(filled + got, 2 * text.size()));
        widenIntoText(QByteArrayView(chunk.constData(), got), text.data() + filled);
        filled += got;
    }
    text.truncate(filled);
    content = decoded(std::move(text), TextEncoding::Latin1);
    content.size = filled;
    return 0;
}

// The content of a file whose bytes start with a UTF-16 byte-order mark: the rest of them
// gathered and decoded whole.
int readWide(int fd, qsizetype expectedSize, QByteArrayView start, TextFileContent& content)
{
    TextFileBytes file;
    file.read.assign(start.begin(), start.end());
    file.encoding = ByteEncoding::Wide;
    if (const int error = readRest(fd, expectedSize - start.size(), file.read))
        return error;
    content = decodeTextFileBytes(file);
    return 0;
}

// Reads to the end and decodes, chunk by chunk straight into the text: ASCII (by far the most
// common) widened, other UTF-8 decoded, a sequence cut by the chunk's end carried over to the
// next. Bytes that are not UTF-8 make the file Latin-1: it is read again from its start. A
// UTF-16 byte-order mark gathers all bytes and decodes them whole.
// 0, or the errno of a failed read.
int readAndDecode(int fd, qsizetype expectedSize, TextFileContent& content)
{
    constexpr qsizetype kChunk = qsizetype(1) << 18;
    constexpr qsizetype kCarry = 3; // the start of one UTF-8 sequence at most
    QByteArray buffer(kCarry + kChunk, Qt::Uninitialized);
    char* const in = buffer.data() + kCarry;
    // One unit to spare beyond the expected size: the decoder asks for it.
    QString text = unfilledText(expectedSize + 1);
    TextEncoding encoding = TextEncoding::Utf8;
    qsizetype filled = 0;
    qsizetype consumed = 0;
    qsizetype carried = 0; // bytes kept just before in
    for (;;) {
        const qsizetype got = readSome(fd, in, kChunk);
        if (got < 0)
            return int(-got);
        if (got == 0)
            break;
        QByteArrayView piece(in - carried, carried + got);
        if (consumed == 0) {
            if (piece.startsWith("\xFF\xFE") || piece.startsWith("\xFE\xFF"))
                return readWide(fd, expectedSize, piece, content);
            if (piece.startsWith("\xEF\xBB\xBF")) {
                encoding = TextEncoding::Utf8Bom;
                piece = piece.sliced(3);
            }
        }
        consumed += got;
        if (filled + piece.size() + 1 > text.size())
            text.resize(std::max(filled + piece.size() + 1, 2 * text.size())); // grown since opened
        if (carried == 0 && isAscii(std::string_view(piece.data(), size_t(piece.size())))) {
            widenIntoText(piece, text.data() + filled);
            filled += piece.size();
            continue;
        }
        // An initial BOM in the bytes given is a character of the text, not a mark to drop.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        const qsizetype complete = completeUtf8Prefix(piece);
        const QChar* const end =
            decoder.appendToBuffer(text.data() + filled, piece.first(complete));
        if (decoder.hasError())
            return readAllAsLatin1(fd, buffer, text, content);
        filled = end - text.constData();
        carried = piece.size() - complete;
        std::memmove(in - carried, piece.data() + complete, size_t(carried));
    }
    if (carried > 0) // a sequence cut off by the end of the file
        return readAllAsLatin1(fd, buffer, text, content);
    text.truncate(filled);
    content = decoded(std::move(text), encoding);
    content.size = consumed;
    return 0;
}

} // namespace

TextFileBytes readTextFileBytes(const QString& path)
{
    const QByteArray name = encodeFileName(path);
    return readTextFileBytes(std::string_view(name.constData(), size_t(name.size())));
}

TextFileContent decodeTextFileBytes(const TextFileBytes& file)
{
    DecodedUnits units = decodeUnits(file);
    TextFileContent content = decoded(
        QString(reinterpret_cast<const QChar*>(units.text.data()), qsizetype(units.text.size())),
        units.encoding);
    content.size = qint64(file.bytes().size());
    return content;
}

TextFileContent readTextFileContent(const QString& path)
{
    const QByteArray nameBytes = encodeFileName(path);
    const std::string_view name(nameBytes.constData(), size_t(nameBytes.size()));
    if (isNullDevice(name))
        return TextFileContent{};
    const OpenedFile file(name);
    TextFileContent content;
    try {
        if (file.failure)
            content = failed(*file.failure);
        else if (const int error = readAndDecode(file.fd, file.size, content))
            content = failed(failureFromErrno(error, name));
    } catch (const std::bad_alloc&) {
        content = failed(outOfMemoryFailure(name, file.size));
    }
    return content;
}

} // namespace zorvane
