/*
 * Turns a comparison of two files into Qt strings and UTF-16 highlights for display. compareToShow
 * runs the comparison and hands a successful outcome to showComparison, which gets each side's
 * text from shownText. Troubles come back as text, and memory running out in either step ends as a
 * message of the same kind.
 */
#include "compare/ShownComparison.h"

#include "compare/FileNameBytes.h"
#include "compare/FileReading.h"
#include "compare/GuardedCompare.h"
#include "compare/ReadAndCompare.h"
#include "compare/Utf16Offsets.h"

#include <new>

namespace zorvane {

namespace {

QString widened(std::u8string_view bytes)
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    widenInto(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
              reinterpret_cast<char16_t*>(text.data()));
    return text;
}

} // namespace

QString shownText(const ComparisonSide& side)
{
    // With no bytes to decode, the text is what the side already holds in decoded.
    if (!side.file->isRead() || side.file->bytes().empty())
        return QString::fromStdU16String(side.decoded);
    const std::u8string_view bytes = side.file->text();
    if (side.file->encoding == ByteEncoding::Utf8)
        return QString::fromUtf8(
            QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    return widened(bytes); // ASCII or Latin-1: every byte one character
}

ShownComparison showComparison(const Comparison& comparison)
{
    ShownComparison shown;
    shown.result = comparison.result;
    for (size_t side = 0; side < 2; ++side) {
        const ComparisonSide& from = comparison.sides[side];
        shown.paths[side] = decodeFileName(from.path);
        shown.names[side] = decodeFileName(from.name);
        shown.texts[side] = shownText(from);
        shown.encodings[side] = from.encoding;
        shown.sizes[side] = from.size;
        // Highlights of a comparison made on bytes count bytes. In UTF-8, é takes two bytes but
        // one UTF-16 unit, so offsets after it would be one too high; in ASCII and Latin-1 the
        // counts agree.
        if (comparison.asBytes && from.file->encoding == ByteEncoding::Utf8)
            highlightsInUtf16(shown.result.files[side], from.file->text());
    }
    return shown;
}

ShownOutcome compareToShow(std::array<ComparisonSide, 2> sides)
{
    // Copied before sides is moved away, because files refers to these names and the catch still
    // needs them.
    const std::array<std::string, 2> names{sides[0].name, sides[1].name};
    const std::array<FileMention, 2> files{FileMention{names[0], sides[0].size},
                                           FileMention{names[1], sides[1].size}};
    ShownOutcome shown;
    try {
        const ComparisonOutcome outcome = compareFiles(std::move(sides));
        if (outcome.comparison)
            shown.comparison =
                std::make_shared<const ShownComparison>(showComparison(*outcome.comparison));
        for (const TroubleMessage& message : outcome.trouble.messages)
            shown.trouble += (shown.trouble.isEmpty() ? QString() : QStringLiteral("\r\n")) +
                             decodeFileName(message.description);
    } catch (const std::bad_alloc&) {
        // Memory can run out while the messages are joined, after the comparison was set, so both
        // fields are replaced and no half-made outcome is returned.
        shown.comparison.reset();
        shown.trouble = decodeFileName(outOfMemoryComparing(files));
    }
    return shown;
}

QString outOfMemoryShowing(const ShownComparison& comparison)
{
    // These must outlive the call below, since each FileMention only views their bytes.
    const std::array<QByteArray, 2> names{encodeFileName(comparison.names[0]),
                                          encodeFileName(comparison.names[1])};
    return decodeFileName(outOfMemoryComparing(
        {FileMention{std::string_view(names[0].constData(), size_t(names[0].size())),
                     comparison.sizes[0]},
         FileMention{std::string_view(names[1].constData(), size_t(names[1].size())),
                     comparison.sizes[1]}}));
}

} // namespace zorvane
