/*
 * Carries a window's outer frame to and from the settings store, in twips there and in pixels
 * here. load() lays the stored values over the current frame, fits the result to the screens, then
 * moves and resizes the window; save() writes the frame back. Qt's resize() takes the size without
 * the frame, so applyFrameSize() subtracts the difference, which can be wrong until the window has
 * its real frame. That is why load() hands back the size to apply again.
 */
#include "ui/WindowGeometry.h"

#include "app/SettingConversion.h"
#include "app/SettingNames.h"
#include "app/SettingsPersistence.h"
#include "store/SettingsStore.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zorvane {

namespace {

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    // The primary screen goes first because fitToScreens() falls back to the first area when the
    // frame overlaps none.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    return areas;
}

} // namespace

std::optional<QSize> WindowGeometry::load(QWidget& window, const SettingsStore& store)
{
    const auto read = [&](const QString& name) -> std::optional<int> {
        const QString text = store.text(SettingNames::GeneralKey, name);
        if (text.isEmpty())
            return std::nullopt;
        const auto twips = convertWholeNumber<std::int32_t>(
            text, SettingsPersistence::describeSetting(store, name));
        return twipsToPixels(double(twips), &window);
    };
    QRect frame = window.frameGeometry();
    if (const auto left = read(SettingNames::MainWindowLeft))
        frame.moveLeft(*left);
    if (const auto top = read(SettingNames::MainWindowTop))
        frame.moveTop(*top);
    const auto width = read(SettingNames::MainWindowWidth);
    // A stored zero or negative width becomes one pixel, since an empty frame would count as
    // overlapping no screen.
    if (width)
        frame.setWidth(std::max(*width, 1));
    const auto height = read(SettingNames::MainWindowHeight);
    if (height)
        frame.setHeight(std::max(*height, 1));
    frame = fitToScreens(frame, availableAreas());
    window.move(frame.topLeft()); // a window's position is its frame's
    applyFrameSize(window, frame.size());
    if (!width && !height)
        return std::nullopt;
    // This is the fitted size; a dimension that was not stored comes from the window's current
    // frame.
    return frame.size();
}

bool WindowGeometry::save(const QWidget& window, SettingsStore& store, bool keepSize)
{
    bool saved = true;
    const auto write = [&](const QString& name, int pixels) {
        const long twips = std::lround(pixelsToTwips(pixels, &window));
        // setText() stands before the && so that a failed write does not keep the later values
        // from being written.
        saved = store.setText(SettingNames::GeneralKey, name, QString::number(twips)) && saved;
    };
    const QRect frame = window.frameGeometry();
    write(SettingNames::MainWindowLeft, frame.x());
    write(SettingNames::MainWindowTop, frame.y());
    if (keepSize)
        return saved;
    write(SettingNames::MainWindowWidth, frame.width());
    write(SettingNames::MainWindowHeight, frame.height());
    return saved;
}

void WindowGeometry::centerOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Uses the whole screen, while load() fits to the available area.
    const QRect area = screen->geometry();
    const QSize size = window.frameGeometry().size();
    window.move(area.x() + (area.width() - size.width()) / 2,
                area.y() + (area.height() - size.height()) / 2);
}

void WindowGeometry::applyFrameSize(QWidget& window, const QSize& frameSize)
{
    // A frame of 810 x 640 around a window of 800 x 600 leaves 10 x 40 to subtract.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    window.resize((frameSize - frameExtra).expandedTo(QSize(1, 1)));
}

QRect WindowGeometry::fitToScreens(const QRect& frame, const QList<QRect>& available)
{
    if (available.isEmpty())
        return frame;
    // The screen holding the frame's top left corner, else the one it overlaps most.
    const auto overlap = [&frame](const QRect& area) {
        const QRect common = area.intersected(frame);
        return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
    };
    const auto holdsCorner =
        std::find_if(available.cbegin(), available.cend(),
                     [&frame](const QRect& area) { return area.contains(frame.topLeft()); });
    const QRect area = holdsCorner != available.cend()
                           ? *holdsCorner
                           : *std::max_element(available.cbegin(), available.cend(),
                                               [&](const QRect& x, const QRect& y) {
                                                   // Equal overlaps keep the earlier area, so with no
                                                   // overlap at all the first one is chosen.
                                                   return overlap(x) < overlap(y);
                                               });
    const bool onScreen = overlap(area) > 0;
    // Shrinking comes first, so the upper bounds of the clamps below cannot fall under the lower
    // ones.
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (!onScreen) {
        fitted.moveCenter(area.center());
        return fitted;
    }
    // On an area from 0 to 1920, a frame 800 wide at 1500 moves to 1120. The limit uses left plus
    // width because QRect's right() is one less.
    fitted.moveLeft(
        std::clamp(fitted.left(), area.left(), area.left() + area.width() - fitted.width()));
    fitted.moveTop(
        std::clamp(fitted.top(), area.top(), area.top() + area.height() - fitted.height()));
    return fitted;
}

} // namespace zorvane
