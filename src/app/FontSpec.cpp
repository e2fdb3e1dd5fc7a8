#include "app/FontSpec.h"

#include "app/SettingConversion.h"
#include "app/basStringFunctions.h"

#include <QStringList>

namespace zorvane {

namespace {

const QString Delimiter = QStringLiteral(";");

QString fieldSubject(const QString& context, int field, const char* what)
{
    return context + QStringLiteral(": field ") + QString::number(field) + QStringLiteral(" (") +
           QString::fromLatin1(what) + QLatin1Char(')');
}

bool toBoolean(const QString& text, const QString& subject)
{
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
    return QStringList({font.Name, QString::number(font.Size), QString::number(font.Color),
                        formatBoolean(font.Bold), formatBoolean(font.Italic),
                        formatBoolean(font.Strikethrough), formatBoolean(font.Underline)})
        .join(Delimiter);
}

DisplayFont FontSpec::parse(const QString& text, const QString& settingContext)
{
    const auto field = [&](int k) { return GetFields(text, Delimiter, k, 0); };
    const auto subject = [&](int k, const char* what) { return fieldSubject(settingContext, k, what); };
    DisplayFont font;
    font.Name = field(1);
    font.Size = ConvertWholeNumber<std::int16_t>(field(2), subject(2, "size"));
    font.Color = ConvertWholeNumber<std::int32_t>(field(3), subject(3, "colour"));
    font.Bold = toBoolean(field(4), subject(4, "bold"));
    font.Italic = toBoolean(field(5), subject(5, "italic"));
    font.Strikethrough = toBoolean(field(6), subject(6, "strikethrough"));
    font.Underline = toBoolean(field(7), subject(7, "underline"));
    return font;
}

} // namespace zorvane
