/*
 * Writes a DisplayFont as seven fields joined by ";" and reads it back. format and parse must
 * agree on the order: name, size, colour, bold, italic, strikethrough, underline. The default font
 * becomes "Courier New;9;0;False;False;False;False".
 */
#include "app/FontSpec.h"

#include "app/SettingConversion.h"
#include "store/Fields.h"

#include <QStringList>

namespace zorvane {

namespace {

const QString Delimiter = QStringLiteral(";");

// Names the field at fault for an error message, such as "Font: field 4 (bold)" for the context
// "Font".
QString fieldSubject(const QString& context, int field, const char* what)
{
    return context + QStringLiteral(": field ") + QString::number(field) + QStringLiteral(" (") +
           QString::fromLatin1(what) + QLatin1Char(')');
}

bool toBoolean(const QString& text, const QString& subject)
{
    // An unreadable flag is an error here, not replaced by a default.
    const auto value = parseBoolean(text);
    if (!value)
        throw StartupError(StartupError::TypeMismatch,
                           subject + QStringLiteral(" is ") + quotedStoredValue(text) +
                               QStringLiteral(", neither True nor False."));
    return *value;
}

} // namespace

QString FontSpec::format(const DisplayFont& font)
{
    return QStringList({font.name, QString::number(font.size), QString::number(font.color),
                        formatBoolean(font.bold), formatBoolean(font.italic),
                        formatBoolean(font.strikethrough), formatBoolean(font.underline)})
        .join(Delimiter);
}

DisplayFont FontSpec::parse(const QString& text, const QString& settingContext)
{
    // Fields are numbered from 1, and the same number goes into the error's subject.
    const auto field = [&](int k) { return fields(text, Delimiter, k, 0); };
    const auto subject = [&](int k, const char* what) {
        return fieldSubject(settingContext, k, what);
    };
    // Filled locally, so a field that throws leaves the caller without a half-read font.
    DisplayFont font;
    font.name = field(1);
    font.size = convertWholeNumber<std::int16_t>(field(2), subject(2, "size"));
    font.color = convertWholeNumber<std::int32_t>(field(3), subject(3, "colour"));
    font.bold = toBoolean(field(4), subject(4, "bold"));
    font.italic = toBoolean(field(5), subject(5, "italic"));
    font.strikethrough = toBoolean(field(6), subject(6, "strikethrough"));
    font.underline = toBoolean(field(7), subject(7, "underline"));
    return font;
}

} // namespace zorvane
