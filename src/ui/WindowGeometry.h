#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace zorvane {

class SettingsStore;

// The main window's outer frame (position and size including the window frame), stored in twips
// as MainWindowLeft, MainWindowTop, MainWindowWidth and MainWindowHeight under the general key.
class WindowGeometry
{
  public:
    // Applies each stored value that is not empty, as the frame's edge or size, kept within the
    // available screen area. Returns the frame size asked for when a width or height was stored,
    // so that it can be applied again once the frame's own size is known. Throws StartupError for
    // a value that is not a 32-bit whole number.
    static std::optional<QSize> load(QWidget& window, const SettingsStore& store);
    // Writes all four, each to the nearest whole twip, or only the position when keepSize (the
    // stored width and height stay); false when the store could not be written.
    static bool save(const QWidget& window, SettingsStore& store, bool keepSize = false);
    // Moves a top-level window so that it is centred on its screen, keeping its size.
    static void centerOnScreen(QWidget& window);

    // Gives the window this outer size, as far as its frame is known.
    static void applyFrameSize(QWidget& window, const QSize& frameSize);
    // A frame no larger than the available area of the screens; one that would lie off every
    // screen is centred on the primary screen's available area.
    static QRect fitToScreens(const QRect& frame, const QList<QRect>& available);
};

} // namespace zorvane
