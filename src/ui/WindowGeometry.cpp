#include "ui/WindowGeometry.h"

#include "app/LoadSettings.h"
#include "app/SettingConversion.h"
#include "app/Settings.h"
#include "app/basRegistry.h"
#include "ui/basFormControl.h"

#include <QWidget>

#include <cmath>
#include <optional>

namespace zorvane {

void WindowGeometry::Load(QWidget& window, const RegRoot& root, const QString& key)
{
    const auto read = [&](const QString& name) -> std::optional<int> {
        const QString text = GetRegString(root, key, name, QString());
        if (text.isEmpty())
            return std::nullopt;
        const auto twips = ConvertWholeNumber<std::int32_t>(text, DescribeSetting(root, name));
        return TwipsToPixels(double(twips), &window);
    };
    QRect frame = window.geometry();
    if (const auto left = read(SettingNames::MainWindowLeft))
        frame.moveLeft(*left);
    if (const auto top = read(SettingNames::MainWindowTop))
        frame.moveTop(*top);
    if (const auto width = read(SettingNames::MainWindowWidth))
        frame.setWidth(std::max(*width, 1));
    if (const auto height = read(SettingNames::MainWindowHeight))
        frame.setHeight(std::max(*height, 1));
    window.move(frame.topLeft());
    window.resize(frame.size());
}

void WindowGeometry::Save(const QWidget& window, const RegRoot& root, const QString& key)
{
    const auto write = [&](const QString& name, int pixels) {
        SaveRegString(root, key, name, QString::number(std::lround(PixelsToTwips(pixels, &window))));
    };
    write(SettingNames::MainWindowLeft, window.pos().x());
    write(SettingNames::MainWindowTop, window.pos().y());
    write(SettingNames::MainWindowWidth, window.width());
    write(SettingNames::MainWindowHeight, window.height());
}

} // namespace zorvane
