/*
 * Runs a modal number prompt, turning the 0-based caret line into a 1-based default and the
 * accepted number back.
 */
#include "ui/GoToLineDialog.h"

#include <QInputDialog>

#include <algorithm>
#include <climits>

namespace zorvane {

std::optional<qsizetype> askLine(QWidget* parent, int fileNumber, qsizetype caretLine,
                                 qsizetype lineCount)
{
    // Counts above INT_MAX are capped because the dialog holds an int; lineCount must be at least
    // 1, since the clamp below needs ordered bounds.
    const int last = int(std::min<qsizetype>(lineCount, INT_MAX));
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgGoToLine"));
    dialog.setWindowTitle(QStringLiteral("Go to Line"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setLabelText(QStringLiteral("Line of File #%1 (1 to %2):").arg(fileNumber).arg(last));
    dialog.setIntRange(1, last);
    dialog.setIntValue(int(std::clamp<qsizetype>(caretLine + 1, 1, last)));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return qsizetype(dialog.intValue()) - 1;
}

} // namespace zorvane
