// The stored-value conversions: the font text, whole numbers, booleans and the quoting of stored
// values in messages. Whatever is stored, parsing either gives a value that formats and parses
// back to itself or a start-up error of bounded size; never a crash.
#include "FuzzCheck.h"

#include "app/FontSpec.h"
#include "app/SettingConversion.h"
#include "app/StartupError.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace zorvane;

namespace {

const QString kContext = QStringLiteral("The setting Font");

void checkFont(const QString& text)
{
    try {
        const DisplayFont font = FontSpec::parse(text, kContext);
        FUZZ_CHECK(FontSpec::parse(FontSpec::format(font), kContext) == font);
    } catch (const StartupError& error) {
        FUZZ_CHECK(error.number() == StartupError::TypeMismatch ||
                   error.number() == StartupError::Overflow);
        // The context, a field subject, two quoted values of at most 205 characters and words.
        FUZZ_CHECK(error.messageText().size() < 600);
    }
}

void checkWholeNumber(const QString& text)
{
    if (const auto value = parseWholeNumber(text)) {
        FUZZ_CHECK(parseWholeNumber(QString::number(*value)) == value);
        try {
            const auto narrow = convertWholeNumber<std::int16_t>(text, kContext);
            FUZZ_CHECK(narrow == *value);
        } catch (const StartupError& error) {
            FUZZ_CHECK(error.number() == StartupError::Overflow);
            FUZZ_CHECK(*value < -32768 || *value > 32767);
        }
    } else {
        try {
            convertWholeNumber<std::int32_t>(text, kContext);
            FUZZ_CHECK(false);
        } catch (const StartupError& error) {
            FUZZ_CHECK(error.number() == StartupError::TypeMismatch);
        }
    }
}

void checkBoolean(const QString& text)
{
    const auto value = parseBoolean(text);
    const QString trimmed = text.trimmed();
    FUZZ_CHECK(value.has_value() ==
               (trimmed.compare(formatBoolean(true), Qt::CaseInsensitive) == 0 ||
                trimmed.compare(formatBoolean(false), Qt::CaseInsensitive) == 0));
    if (value)
        FUZZ_CHECK(parseBoolean(formatBoolean(*value)) == value);
}

void checkQuoted(const QString& text)
{
    const QString quoted = quotedStoredValue(text);
    FUZZ_CHECK(quoted.size() <= QuotedStoredValueLength + 5);
    FUZZ_CHECK(quoted.startsWith(u'"') && quoted.endsWith(u'"'));
    if (text.size() <= QuotedStoredValueLength)
        FUZZ_CHECK(quoted == u'"' + text + u'"');
    else
        FUZZ_CHECK(text.startsWith(QStringView(quoted).sliced(1, quoted.size() - 5)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkFont(text);
    checkWholeNumber(text);
    checkBoolean(text);
    checkQuoted(text);
    if (size >= 8) { // any 64-bit number, written as the store holds it, with spaces around
        qint64 number = 0;
        std::memcpy(&number, data, sizeof number);
        const QString stored = QStringLiteral(" ") + QString::number(number) + QStringLiteral(" ");
        FUZZ_CHECK(parseWholeNumber(stored) == number);
        checkWholeNumber(stored);
    }
    return 0;
}
