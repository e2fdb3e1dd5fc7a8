#include "ui/RichTextBox.h"

#include "compare/TextLines.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace zorvane {

namespace {

// How a character inside a line is shown. The document would start a new paragraph or visual
// line at a lone "\r", a Unicode line or paragraph separator and its frame markers; each is shown
// as one visible stand-in instead, so that every line of the text is exactly one document line.
QChar shownInLine(QChar c)
{
    switch (c.unicode()) {
    case u'\r':
        return QChar(0x240D); // the picture of a carriage return, as the text report shows it
    case 0x2028:
    case 0x2029:
        return QChar(0x2424); // the picture of a newline
    case 0xFDD0:
    case 0xFDD1:
        return QChar(QChar::ReplacementCharacter);
    default:
        return c;
    }
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    // Keep the caret visible in a read-only pane so that keyboard navigation shows where it is.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

void RichTextBox::setText(const QString& text)
{
    m_text = text;
    m_pairStarts.clear();
    // The document holds the lines as the compare cuts them, one "\n" between two lines.
    const TextLines lines(text);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype line = 0; line < lines.count(); ++line) {
        const LineSpan span = lines.span(line);
        if (line > 0)
            shown += u'\n';
        shown += lines.lineText(line);
        const qsizetype breakStart = span.start + span.length;
        if (line + 1 < lines.count() && lines.span(line + 1).start - breakStart == 2)
            m_pairStarts.append(breakStart);
    }
    for (QChar& c : shown)
        c = shownInLine(c);
    m_selection = {};
    // Start from the plain base format: the caret may carry a highlight's format otherwise.
    clear();
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(shown);
}

std::pair<int, int> RichTextBox::documentRange(qsizetype start, qsizetype length) const
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    const qsizetype end =
        std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), 0, m_text.size());
    // Pairs whose "\r" lies before the start fold away before it, so a start on the "\n" of a
    // pair lands on its separator; an end right after a "\r" keeps that pair's separator inside.
    const auto before = [this](qsizetype offset) {
        return std::lower_bound(m_pairStarts.cbegin(), m_pairStarts.cend(), offset) -
               m_pairStarts.cbegin();
    };
    const qsizetype docStart = start - before(start);
    const qsizetype docEnd = end - (end > 0 ? before(end - 1) : 0);
    return {int(docStart), int(std::max(docStart, docEnd))};
}

void RichTextBox::placeCaret()
{
    const auto [start, end] = documentRange(m_selection.start, m_selection.length);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RichTextBox::setSelStart(qsizetype start)
{
    m_selection = {std::clamp<qsizetype>(start, 0, m_text.size()), 0};
    placeCaret();
}

void RichTextBox::setSelLength(qsizetype length)
{
    m_selection.length = std::clamp<qsizetype>(length, 0, m_text.size() - m_selection.start);
    placeCaret();
}

void RichTextBox::setSelColor(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    applyFormat({m_selection}, format);
}

void RichTextBox::setSelBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    applyFormat({m_selection}, format);
}

void RichTextBox::highlight(const QList<Highlight>& ranges, const QColor& color, bool bold)
{
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    applyFormat(ranges, format);
}

void RichTextBox::applyFormat(const QList<Highlight>& ranges, const QTextCharFormat& format)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const Highlight& range : ranges) {
        const auto [start, end] = documentRange(range.start, range.length);
        if (start == end)
            continue;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void RichTextBox::scrollLines(int lines)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + lines); // the bar clamps to its range
}

int RichTextBox::topLine() const
{
    return verticalScrollBar()->value();
}

} // namespace zorvane
