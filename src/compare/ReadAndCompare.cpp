/*
 * Reads two files side by side, settles whether they can be compared as bytes or must be decoded
 * to UTF-16 first, and compares them. Each stage runs only if the one before succeeded: reading,
 * decoding where needed, comparing. Failures end up as messages in the outcome's trouble, and its
 * comparison is set only when all stages went through.
 */
#include "compare/ReadAndCompare.h"

#include "compare/FileReading.h"
#include "compare/GuardedCompare.h"
#include "compare/ParallelTasks.h"

#include <new>
#include <utility>

namespace zorvane {

namespace {

// Texts that cannot be compared as bytes are decoded; false, with the trouble told, when memory
// runs out doing so.
bool decodeBoth(Comparison& comparison, ComparisonTrouble& trouble)
{
    for (ComparisonSide& side : comparison.sides) {
        try {
            DecodedUnits units = decodeUnits(*side.file);
            side.decoded = std::move(units.text);
            side.encoding = units.encoding;
            // Lets go of this side's raw bytes before the next side is decoded, so that both forms
            // of both texts need not be in memory together. From here on the side's text is in
            // decoded only.
            side.file = std::make_shared<const TextFileBytes>();
        } catch (const std::bad_alloc&) {
            trouble.messages.push_back(
                openingTrouble(7, outOfMemoryFailure(side.path, side.size).description));
            return false;
        }
    }
    return true;
}

CompareOutcome compareTexts(const Comparison& comparison)
{
    const auto& [one, two] = comparison.sides;
    const std::array<FileMention, 2> mentions{FileMention{one.name, one.size},
                                              FileMention{two.name, two.size}};
    // Both sides must be of one unit type. The views point into storage the comparison owns, so no
    // text is copied here.
    if (comparison.asBytes)
        return compareWithinMemory(
            std::array<std::u8string_view, 2>{one.file->text(), two.file->text()}, mentions);
    return compareWithinMemory(std::array<std::u16string_view, 2>{one.decoded, two.decoded},
                               mentions);
}

} // namespace

TroubleMessage openingTrouble(int errorNumber, const std::string& description)
{
    return {"Error " + std::to_string(errorNumber) + " opening file.", description};
}

// Goes through both sides, so two unreadable files give two messages. Each side's file must be
// set, even where reading failed.
ComparisonTrouble readingTrouble(const std::array<ComparisonSide, 2>& sides)
{
    ComparisonTrouble trouble;
    for (const ComparisonSide& side : sides)
        if (!side.file->isRead())
            trouble.messages.push_back(
                openingTrouble(side.file->errorNumber, side.file->errorDescription));
    return trouble;
}

ComparisonOutcome compareFiles(std::array<ComparisonSide, 2> sides)
{
    ComparisonOutcome outcome;
    outcome.trouble = readingTrouble(sides);
    if (!outcome.trouble.messages.empty())
        return outcome;
    // A first value from the raw file; decodeBoth replaces it for texts that are decoded.
    for (ComparisonSide& side : sides)
        side.encoding = textEncodingOf(*side.file);
    auto comparison = std::make_shared<Comparison>();
    comparison->sides = std::move(sides);
    // Has to be settled before decodeBoth, which replaces the files whose encodings are looked at
    // here.
    comparison->asBytes =
        comparableAsBytes(comparison->sides[0].file->encoding, comparison->sides[1].file->encoding);
    if (!comparison->asBytes && !decodeBoth(*comparison, outcome.trouble))
        return outcome;
    CompareOutcome compared = compareTexts(*comparison);
    if (!compared.result) {
        outcome.trouble.messages.push_back({"Error 7 comparing files.", compared.trouble});
        return outcome;
    }
    comparison->result = std::move(*compared.result);
    outcome.comparison = std::move(comparison);
    return outcome;
}

std::array<ComparisonSide, 2> readFiles(const std::array<std::string, 2>& paths,
                                        const std::array<std::string, 2>& names)
{
    std::array<ComparisonSide, 2> sides;
    for (size_t side = 0; side < 2; ++side) {
        sides[side].path = paths[side];
        // An empty name falls back to the path, so that messages can still mention the file.
        sides[side].name = names[side].empty() ? paths[side] : names[side];
    }
    // Each call writes to its own side alone, so the two can run at once without a lock. A failed
    // read is kept in the file object, where readingTrouble finds it.
    auto read = [&](size_t side) {
        sides[side].file = std::make_shared<const TextFileBytes>(readTextFileBytes(paths[side]));
        sides[side].size = (long long)sides[side].file->bytes().size();
    };
    runBoth(
        true, [&] { read(0); }, [&] { read(1); });
    return sides;
}

ComparisonOutcome readAndCompare(const std::array<std::string, 2>& paths,
                                 const std::array<std::string, 2>& names)
{
    return compareFiles(readFiles(paths, names));
}

} // namespace zorvane
