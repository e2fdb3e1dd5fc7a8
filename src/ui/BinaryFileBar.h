#pragma once

#include <QFrame>

#include <array>

class QLabel;

namespace zorvane {

// The bar above the panes that warns when a compared file looks like a binary file: its text is
// still shown and compared, but the symbols on screen are bytes, not lines a person wrote.
class BinaryFileBar : public QFrame
{
    Q_OBJECT
  public:
    explicit BinaryFileBar(QWidget* parent = nullptr);

    // Shown when either file looks binary (side 0 file 1, side 1 file 2), hidden otherwise.
    void showFor(const std::array<bool, 2>& binary);

    // The bar's text; empty when neither file looks binary.
    static QString message(const std::array<bool, 2>& binary);

  private:
    QLabel* m_label = nullptr;
};

} // namespace zorvane
