#pragma once

#include "compare/CompareResult.h"

#include <QList>
#include <QPlainTextEdit>

#include <utility>

namespace zorvane {

// A read-only, non-wrapping text pane whose selection offsets count the text exactly as it was
// set, "\r\n" counting as two characters. Its document lines are the text's lines as TextLines
// cuts them (a lone "\r" stays inside its line, shown as a visible sign). The document folds each
// "\r\n" into one separator, so offsets are mapped onto document positions here.
class RichTextBox : public QPlainTextEdit
{
    Q_OBJECT
  public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole content in the base font; every earlier highlight is gone.
    void setText(const QString& text);
    const QString& text() const { return m_text; }

    void setSelStart(qsizetype start);
    void setSelLength(qsizetype length);
    qsizetype selStart() const { return m_selection.start; }
    qsizetype selLength() const { return m_selection.length; }
    // Applied to the selected characters only.
    void setSelColor(const QColor& color);
    void setSelBold(bool bold);

    // Gives many ranges the same colour and weight in one pass, far faster than one selection
    // at a time.
    void highlight(const QList<Highlight>& ranges, const QColor& color, bool bold);

    // Moves the view by whole lines (negative: up), stopping at the top and bottom; the caret and
    // the selection stay where they are.
    void scrollLines(int lines);
    // The first line shown at the top of the view.
    int topLine() const;

    // Document positions of a range of the original text.
    std::pair<int, int> documentRange(qsizetype start, qsizetype length) const;

  private:
    void applyFormat(const QList<Highlight>& ranges, const QTextCharFormat& format);
    void placeCaret();

    QString m_text;
    QList<qsizetype> m_pairStarts; // offsets of the "\r" of every "\r\n", ascending
    Highlight m_selection;
};

} // namespace zorvane
