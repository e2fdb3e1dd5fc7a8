#include "compare/TextFileReader.h"

#include "compare/FileNameBytes.h"
#include "compare/HugePageAllocator.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

constexpr int kOutOfMemory = 7;
constexpr int kFileNotFound = 53;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccessError = 75;

TextFileContent Failure(int number, const QString& description)
{
    TextFileContent content;
    content.errorNumber = number;
    content.errorDescription = description;
    return content;
}

TextFileContent failureFromErrno(int error, const QString& path)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return Failure(kFileNotFound, QStringLiteral("File not found: ") + path);
    case EACCES:
    case EPERM:
        return Failure(kPermissionDenied, QStringLiteral("Permission denied: ") + path);
    default:
        return Failure(kPathFileAccessError,
                       QStringLiteral("Path/File access error: ") + path + QStringLiteral(" (") +
                           QString::fromStdString(std::generic_category().message(error)) +
                           QStringLiteral(")"));
    }
}

// Only regular files are read: a FIFO or a device could block or never end.
std::optional<TextFileContent> refuseUnlessRegular(mode_t mode, const QString& path)
{
    if (S_ISREG(mode))
        return std::nullopt;
    const QString reason =
        S_ISDIR(mode) ? QStringLiteral(" is a folder") : QStringLiteral(" is not a regular file");
    return Failure(kPathFileAccessError,
                   QStringLiteral("Path/File access error: ") + path + reason);
}

// Reads once into the buffer, retried when interrupted; the count, 0 at the end, or -errno.
qsizetype readSome(int fd, char* buffer, qsizetype size)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size_t(size));
        if (got >= 0)
            return got;
        if (errno != EINTR)
            return -errno;
    }
}

// Appends everything up to the end of the file to the bytes, whatever size the file had when it
// was opened: a file that grew since (a log being written), or one that reports no size at all
// (under /proc), is read to its end, the buffer growing as needed. 0, or the errno of a failed
// read.
int readRest(int fd, qsizetype expectedMore, QByteArray& bytes)
{
    qsizetype filled = bytes.size();
    // One byte beyond what is expected, so that the read that finds the end needs no growing.
    bytes.resize(filled + std::max<qsizetype>(expectedMore, 0) + 1);
    adviseHugePages(bytes.data(), size_t(bytes.size()));
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qsizetype got = readSome(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            return int(-got);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return 0;
}

// An open regular file, or why there is none. The path is checked before it is opened, and the
// open does not wait (O_NONBLOCK), so a file swapped for a FIFO in between cannot hang the read.
struct OpenedFile
{
    int fd = -1;
    qsizetype size = 0;
    std::optional<TextFileContent> failure;
};

OpenedFile openRegularFile(const QString& path)
{
    OpenedFile file;
    const QByteArray name = encodeFileName(path);
    struct stat info
    {
    };
    if (name.isEmpty() || name.contains('\0'))
        file.failure = failureFromErrno(ENOENT, path);
    else if (::stat(name.constData(), &info) != 0)
        file.failure = failureFromErrno(errno, path);
    else
        file.failure = refuseUnlessRegular(info.st_mode, path);
    if (file.failure)
        return file;
    file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0)
        file.failure = failureFromErrno(errno, path);
    else if (::fstat(file.fd, &info) != 0)
        file.failure = failureFromErrno(errno, path);
    else
        file.failure = refuseUnlessRegular(info.st_mode, path);
    file.size = qsizetype(info.st_size);
    return file;
}

// The null device reads as an empty file: git hands it over for the missing side of a file that
// was added or deleted. Any other device is still refused.
bool isNullDevice(const QString& path)
{
    struct stat info
    {
    };
    struct stat null
    {
    };
    const QByteArray name = encodeFileName(path);
    return !name.contains('\0') && ::stat(name.constData(), &info) == 0 && S_ISCHR(info.st_mode) &&
           ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && info.st_rdev == null.st_rdev;
}

bool isAscii(QByteArrayView bytes)
{
    const char* const data = bytes.data();
    qsizetype i = 0;
#if defined(__SSE2__)
    __m128i high = _mm_setzero_si128();
    for (; i + 16 <= bytes.size(); i += 16)
        high = _mm_or_si128(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
    if (_mm_movemask_epi8(high) != 0)
        return false;
#endif
    uint8_t rest = 0;
    for (; i < bytes.size(); ++i)
        rest |= uint8_t(data[i]);
    return rest < 0x80;
}

// A text of the given length to be filled in, its memory advised before the first touch.
QString unfilledText(qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    adviseHugePages(text.data(), size_t(length) * sizeof(QChar));
    return text;
}

// Every byte one character: Latin-1, and ASCII as the UTF-8 it also is.
void widenInto(QByteArrayView bytes, QChar* text)
{
    const char* const in = bytes.data();
    char16_t* const out = reinterpret_cast<char16_t*>(text);
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(sixteen, zero));
    }
#endif
    for (; i < bytes.size(); ++i)
        out[i] = uint8_t(in[i]);
}

QString widened(QByteArrayView bytes)
{
    QString text = unfilledText(bytes.size());
    widenInto(bytes, text.data());
    return text;
}

std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return widened(bytes);
    // An initial BOM in the bytes given is a character of the text, not a mark to drop.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = unfilledText(decoder.requiredSpace(bytes.size()));
    const QChar* const end = decoder.appendToBuffer(text.data(), bytes);
    if (decoder.hasError())
        return std::nullopt;
    text.truncate(end - text.constData());
    return text;
}

// UTF-16 code units copied as they are, so even an unpaired surrogate survives.
std::optional<QString> decodeUtf16(QByteArrayView bytes, bool littleEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text = unfilledText(bytes.size() / 2);
    if (littleEndian)
        qFromLittleEndian<char16_t>(bytes.data(), text.size(), text.data());
    else
        qFromBigEndian<char16_t>(bytes.data(), text.size(), text.data());
    return text;
}

TextFileContent decoded(std::optional<QString> text, TextEncoding encoding)
{
    TextFileContent content;
    content.text = std::move(*text);
    content.encoding = encoding;
    return content;
}

// A byte-order mark selects its encoding when the rest decodes cleanly in it; otherwise the
// bytes are read as UTF-8 when valid, else as Latin-1.
TextFileContent decode(const QByteArray& bytes)
{
    const QByteArrayView all(bytes);
    if (all.startsWith("\xEF\xBB\xBF")) {
        if (auto text = decodeUtf8(all.sliced(3)))
            return decoded(std::move(text), TextEncoding::Utf8Bom);
    } else if (all.startsWith("\xFF\xFE")) {
        if (auto text = decodeUtf16(all.sliced(2), true))
            return decoded(std::move(text), TextEncoding::Utf16LE);
    } else if (all.startsWith("\xFE\xFF")) {
        if (auto text = decodeUtf16(all.sliced(2), false))
            return decoded(std::move(text), TextEncoding::Utf16BE);
    } else if (auto text = decodeUtf8(all)) {
        return decoded(std::move(text), TextEncoding::Utf8);
    }
    return decoded(widened(all), TextEncoding::Latin1);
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
        widenInto(QByteArrayView(chunk.constData(), got), text.data() + filled);
        filled += got;
    }
    text.truncate(filled);
    content = decoded(std::move(text), TextEncoding::Latin1);
    content.size = filled;
    return 0;
}

// Reads to the end and decodes, chunk by chunk straight into the text: ASCII (by far the most
// common) widened, other UTF-8 decoded, a sequence cut by the chunk's end carried over to the
// next. Bytes that are not UTF-8 make the file Latin-1: it is read again from its start. A
// UTF-16 byte-order mark gathers all bytes and goes through decode.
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
            if (piece.startsWith("\xFF\xFE") || piece.startsWith("\xFE\xFF")) {
                QByteArray bytes(piece.data(), piece.size());
                if (const int error = readRest(fd, expectedSize - bytes.size(), bytes))
                    return error;
                content = decode(bytes);
                content.size = bytes.size();
                return 0;
            }
            if (piece.startsWith("\xEF\xBB\xBF")) {
                encoding = TextEncoding::Utf8Bom;
                piece = piece.sliced(3);
            }
        }
        consumed += got;
        if (filled + piece.size() + 1 > text.size())
            text.resize(std::max(filled + piece.size() + 1, 2 * text.size())); // grown since opened
        if (carried == 0 && isAscii(piece)) {
            widenInto(piece, text.data() + filled);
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

// Sorts the bytes as decode() reads them: a UTF-16 byte-order mark makes them wide; a UTF-8 one
// is skipped when the rest is UTF-8.
void classify(TextFileBytes& file)
{
    const QByteArrayView all(file.bytes);
    if (all.startsWith("\xFF\xFE") || all.startsWith("\xFE\xFF")) {
        file.encoding = ByteEncoding::Wide;
        return;
    }
    file.textStart = all.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArrayView text = all.sliced(file.textStart);
    if (isAscii(text)) {
        file.encoding = ByteEncoding::Ascii;
    } else if (text.isValidUtf8()) {
        file.encoding = ByteEncoding::Utf8;
    } else {
        file.textStart = 0;
        file.encoding = isAscii(all) ? ByteEncoding::Ascii : ByteEncoding::Latin1;
    }
}

// Files from this size on are mapped rather than read.
constexpr qsizetype kMapFrom = qsizetype(1) << 20;

// Maps the whole file into the bytes when it is large and ends at the size it reported (one
// that grew since it was opened, or under /proc, is read instead).
bool mapWhole(const OpenedFile& opened, TextFileBytes& file)
{
    if (opened.size < kMapFrom)
        return false;
    std::shared_ptr<const MappedFile> mapping = MappedFile::map(opened.fd, size_t(opened.size));
    char beyond = 0;
    if (!mapping || ::pread(opened.fd, &beyond, 1, opened.size) != 0)
        return false;
    file.bytes = QByteArray::fromRawData(mapping->data(), qsizetype(mapping->size()));
    file.mapping = std::move(mapping);
    return true;
}

} // namespace

TextFileBytes readTextFileBytes(const QString& path)
{
    TextFileBytes file;
    if (isNullDevice(path))
        return file;
    OpenedFile opened = openRegularFile(path);
    std::optional<TextFileContent> failure;
    try {
        if (opened.failure)
            failure = std::move(opened.failure);
        else if (mapWhole(opened, file))
            classify(file);
        else if (const int error = readRest(opened.fd, opened.size, file.bytes))
            failure = failureFromErrno(error, path);
        else
            classify(file);
    } catch (const std::bad_alloc&) {
        file.bytes = QByteArray();
        file.mapping.reset();
        failure = Failure(kOutOfMemory, outOfMemoryDescription(path, opened.size));
    }
    if (opened.fd >= 0)
        ::close(opened.fd);
    if (failure) {
        file.bytes = QByteArray();
        file.errorNumber = failure->errorNumber;
        file.errorDescription = failure->errorDescription;
    }
    return file;
}

bool comparableAsBytes(ByteEncoding a, ByteEncoding b)
{
    if (a == ByteEncoding::Wide || b == ByteEncoding::Wide)
        return false;
    return a == b || a == ByteEncoding::Ascii || b == ByteEncoding::Ascii;
}

TextFileContent decodeTextFileBytes(const TextFileBytes& file)
{
    TextFileContent content = decode(file.bytes);
    content.size = file.bytes.size();
    return content;
}

QString outOfMemoryDescription(const QString& path, qint64 size)
{
    return QStringLiteral("Out of memory: ") + path + QStringLiteral(" (") + QString::number(size) +
           QStringLiteral(" bytes) is too large to read.");
}

TextFileContent readTextFileContent(const QString& path)
{
    if (isNullDevice(path))
        return TextFileContent{};
    OpenedFile file = openRegularFile(path);
    TextFileContent content;
    try {
        if (file.failure)
            content = *std::move(file.failure);
        else if (const int error = readAndDecode(file.fd, file.size, content))
            content = failureFromErrno(error, path);
    } catch (const std::bad_alloc&) {
        content = Failure(kOutOfMemory, outOfMemoryDescription(path, file.size));
    }
    if (file.fd >= 0)
        ::close(file.fd);
    return content;
}

} // namespace zorvane
