#include "app/FontSpec.h"

#include "app/StartupError.h"
#include "app/basStringFunctions.h"

#include <QStringList>

#include <limits>

namespace zorvane {

namespace {

const QString Delimiter = QStringLiteral(";");

[[noreturn]] void fail(int number, const QString& context, int field, const QString& what,
                       const QString& text, const QString& reason)
{
    throw StartupError(number, context + QStringLiteral(": field ") + QString::number(field) +
                                   QStringLiteral(" (") + what + QStringLiteral(") is \"") + text +
                                   QStringLiteral("\", ") + reason + QLatin1Char('.'));
}

template <typename Int>
Int toInteger(const QString& context, int field, const QString& what, const QString& text)
{
    const auto value = parseWholeNumber(text);
    if (!value)
        fail(StartupError::TypeMismatch, context, field, what, text, QStringLiteral("not a whole number"));
    if (*value < std::numeric_limits<Int>::min() || *value > std::numeric_limits<Int>::max())
        fail(StartupError::Overflow, context, field, what, text,
             QStringLiteral("out of range %1 to %2")
                 .arg(std::numeric_limits<Int>::min())
                 .arg(std::numeric_limits<Int>::max()));
    return static_cast<Int>(*value);
}

bool toBoolean(const QString& context, int field, const QString& what, const QString& text)
{
    const auto value = parseBoolean(text);
    if (!value)
        fail(StartupError::TypeMismatch, context, field, what, text,
             QStringLiteral("neither True nor False"));
    return *value;
}

} // namespace

std::optional<qint64> parseWholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<bool> parseBoolean(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString formatBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString FontSpec::format(const DisplayFont& font)
{
    return QStringList({font.Name,
                       QString::number(font.Size),
                       QString::number(font.Color),
                       formatBoolean(font.Bold),
                       formatBoolean(font.Italic),
                       formatBoolean(font.Strikethrough),
                       formatBoolean(font.Underline)})
        .join(Delimiter);
}

DisplayFont FontSpec::parse(const QString& text, const QString& settingContext)
{
    const auto field = [&](int k) { return GetFields(text, Delimiter, k, 0); };
    DisplayFont font;
    font.Name = field(1);
    font.Size = toInteger<std::int16_t>(settingContext, 2, QStringLiteral("size"), field(2));
    font.Color = toInteger<std::int32_t>(settingContext, 3, QStringLiteral("colour"), field(3));
    font.Bold = toBoolean(settingContext, 4, QStringLiteral("bold"), field(4));
    font.Italic = toBoolean(settingContext, 5, QStringLiteral("italic"), field(5));
    font.Strikethrough = toBoolean(settingContext, 6, QStringLiteral("strikethrough"), field(6));
    font.Underline = toBoolean(settingContext, 7, QStringLiteral("underline"), field(7));
    return font;
}

} // namespace zorvane
