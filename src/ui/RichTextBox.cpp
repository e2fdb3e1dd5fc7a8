#include "ui/RichTextBox.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace zorvane {

namespace {

QColor fromBgr(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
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
    for (qsizetype i = text.indexOf(QStringLiteral("\r\n")); i >= 0;
         i = text.indexOf(QStringLiteral("\r\n"), i + 2))
        m_pairStarts.append(i);
    m_selection = {};
    // Start from the plain base format: the caret may carry a highlight's format otherwise.
    clear();
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(text);
}

std::pair<int, int> RichTextBox::documentRange(qsizetype start, qsizetype length) const
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    const qsizetype end = std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), 0, m_text.size());
    // Pairs whose "\r" lies before the start fold away before it, so a start on the "\n" of a
    // pair lands on its separator; an end right after a "\r" keeps that pair's separator inside.
    const auto before = [this](qsizetype offset) {
        return std::lower_bound(m_pairStarts.cbegin(), m_pairStarts.cend(), offset) - m_pairStarts.cbegin();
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

void RichTextBox::setSelColor(std::uint32_t bgr)
{
    QTextCharFormat format;
    format.setForeground(fromBgr(bgr));
    applyFormat({m_selection}, format);
}

void RichTextBox::setSelBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    applyFormat({m_selection}, format);
}

void RichTextBox::highlight(const QList<Highlight>& ranges, std::uint32_t bgr, bool bold)
{
    QTextCharFormat format;
    format.setForeground(fromBgr(bgr));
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
