#pragma once

#include <QFrame>

#include <array>

class QLabel;
class QPushButton;

namespace zorvane {

// The bar above the panes that says which of the shown files changed on disk (or is gone) and
// offers to reload them. It asks nothing: the panes stay usable while it is shown.
class ReloadBar : public QFrame
{
    Q_OBJECT
  public:
    explicit ReloadBar(QWidget* parent = nullptr);

    // Notes that file 1 (side 0) or 2 (side 1), shown by caption, changed or is gone, and shows
    // the bar.
    void noteChange(int side, const QString& caption, bool exists);
    // Forgets what changed and hides the bar.
    void reset();

    // The bar's text for what changed: captions empty for a side that did not change.
    static QString message(const std::array<QString, 2>& captions, const std::array<bool, 2>& gone);

  Q_SIGNALS:
    void reloadRequested();

  private:
    QLabel* m_label = nullptr;
    QPushButton* m_reload = nullptr;
    std::array<QString, 2> m_captions;
    std::array<bool, 2> m_gone{};
};

} // namespace zorvane
