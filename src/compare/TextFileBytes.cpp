#include "compare/TextFileBytes.h"

#include "compare/EngineTuning.h"
#include "compare/FileReading.h"
#include "compare/Utf8.h"

#include <new>
#include <optional>
#include <utility>

#include <unistd.h>

namespace zorvane {

namespace {

bool startsWith(std::string_view bytes, std::string_view start)
{
    return bytes.substr(0, start.size()) == start;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool hasUtf16Mark(std::string_view bytes)
{
    return startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF");
}

// Sorts the bytes as decodeUnits reads them: a UTF-16 byte-order mark makes them wide; a UTF-8
// one is skipped when the rest is UTF-8.
void classify(TextFileBytes& file)
{
    const std::string_view all = file.bytes();
    if (hasUtf16Mark(all)) {
        file.encoding = ByteEncoding::Wide;
        return;
    }
    file.textStart = startsWith(all, kUtf8Mark) ? qsizetype(kUtf8Mark.size()) : 0;
    const std::string_view text = all.substr(size_t(file.textStart));
    if (isAscii(text)) {
        file.encoding = ByteEncoding::Ascii;
    } else if (isValidUtf8(text)) {
        file.encoding = ByteEncoding::Utf8;
    } else {
        file.textStart = 0;
        file.encoding = isAscii(all) ? ByteEncoding::Ascii : ByteEncoding::Latin1;
    }
}

// Files from kMapFrom bytes on are mapped rather than read.
using tuning::kMapFrom;

// Maps the whole file when it is large and ends at the size it reported (one that grew since it
// was opened, or under /proc, is read instead).
bool mapWhole(const OpenedFile& opened, TextFileBytes& file)
{
    if (opened.size < kMapFrom)
        return false;
    std::shared_ptr<const MappedFile> mapping = MappedFile::map(opened.fd, size_t(opened.size));
    char beyond = 0;
    if (!mapping || ::pread(opened.fd, &beyond, 1, opened.size) != 0)
        return false;
    file.mapping = std::move(mapping);
    return true;
}

std::u16string widened(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    widenInto(bytes, text.data());
    return text;
}

// UTF-16 code units copied as they are, so even an unpaired surrogate survives; none when the
// bytes are not whole units.
std::optional<std::u16string> decodeUtf16(std::string_view bytes, bool littleEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::u16string text(bytes.size() / 2, u'\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < text.size(); ++i, in += 2)
        text[i] = littleEndian ? char16_t(in[0] | in[1] << 8) : char16_t(in[0] << 8 | in[1]);
    return text;
}

// Valid UTF-8 (as classify found it) into UTF-16.
std::u16string decodeUtf8(std::string_view bytes)
{
    if (isAscii(bytes))
        return widened(bytes);
    std::u16string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const std::string_view rest = bytes.substr(i);
        const qsizetype length = utf8SequenceLength(rest);
        appendUnits(text, utf8CodePoint(rest, length));
        i += size_t(length);
    }
    return text;
}

} // namespace

TextFileBytes readTextFileBytes(std::string_view path)
{
    TextFileBytes file;
    if (isNullDevice(path))
        return file;
    const OpenedFile opened(path);
    std::optional<ReadFailure> failure;
    try {
        if (opened.failure)
            failure = opened.failure;
        else if (mapWhole(opened, file))
            classify(file);
        else if (const int error = readRest(opened.fd, opened.size, file.read))
            failure = failureFromErrno(error, path);
        else
            classify(file);
    } catch (const std::bad_alloc&) {
        failure = outOfMemoryFailure(path, opened.size);
    }
    if (failure) {
        file = TextFileBytes();
        file.errorNumber = failure->errorNumber;
        file.errorDescription = std::move(failure->description);
    }
    return file;
}

bool comparableAsBytes(ByteEncoding a, ByteEncoding b)
{
    if (a == ByteEncoding::Wide || b == ByteEncoding::Wide)
        return false;
    return a == b || a == ByteEncoding::Ascii || b == ByteEncoding::Ascii;
}

DecodedUnits decodeUnits(const TextFileBytes& file)
{
    const std::string_view all = file.bytes();
    if (file.encoding == ByteEncoding::Wide) {
        const bool littleEndian = startsWith(all, "\xFF\xFE");
        if (auto text = decodeUtf16(all.substr(2), littleEndian))
            return {std::move(*text), littleEndian ? TextEncoding::Utf16LE : TextEncoding::Utf16BE};
        return {widened(all), TextEncoding::Latin1};
    }
    const std::string_view text = all.substr(size_t(file.textStart));
    if (file.encoding == ByteEncoding::Latin1)
        return {widened(text), TextEncoding::Latin1};
    return {decodeUtf8(text), file.textStart > 0 ? TextEncoding::Utf8Bom : TextEncoding::Utf8};
}

TextEncoding textEncodingOf(const TextFileBytes& file)
{
    const std::string_view all = file.bytes();
    switch (file.encoding) {
    case ByteEncoding::Wide:
        if (all.size() % 2 != 0)
            return TextEncoding::Latin1; // not UTF-16 after all: decoded byte by byte
        return startsWith(all, "\xFF\xFE") ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
    case ByteEncoding::Latin1:
        return TextEncoding::Latin1;
    case ByteEncoding::Ascii:
    case ByteEncoding::Utf8:
        break;
    }
    return file.textStart > 0 ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
}

bool holdsText(const TextFileBytes& file)
{
    const std::string_view all = file.bytes();
    if (file.encoding == ByteEncoding::Wide)
        return all.size() > 2;
    return all.size() > size_t(file.textStart);
}

} // namespace zorvane
