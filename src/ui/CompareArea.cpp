#include "ui/CompareArea.h"

#include "compare/PathCaption.h"
#include "ui/DifferenceOverview.h"
#include "ui/FindBar.h"
#include "ui/ReadingColours.h"
#include "ui/TextPane.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace zorvane {

namespace {

constexpr int ScrollBarWidthTwips = 250;
constexpr int CaptionHeightTwips = 285;
constexpr int PaneTopTwips = 295;
constexpr int ScrollLargeChange = 10;
// Lines left above a difference the view steps to, so that it reads in its context.
constexpr qsizetype DifferenceContext = 3;

} // namespace

CompareArea::CompareArea(QWidget* parent) : QWidget(parent)
{
    m_splitter = new QSplitter(this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter"));
    m_splitter->setChildrenCollapsible(false);
    const ReadingColours colours = readingColours(palette());
    m_files[0] = buildFilePane(1, colours.file1Background);
    m_files[1] = buildFilePane(2, colours.file2Background);
    buildScrollBar();
    m_overview = new DifferenceOverview(this);
    m_overview->setObjectName(QStringLiteral("overview"));
    connect(m_overview, &DifferenceOverview::topLineRequested, this, [this](qsizetype top) {
        m_scrollBar->setValue(int(std::clamp<qsizetype>(top, 0, m_scrollBar->maximum())));
    });
    m_findBar = new FindBar(this);
    m_findBar->hide();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_splitter, 1);
    row->addWidget(m_scrollBar);
    row->addWidget(m_overview);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row, 1);
    layout->addWidget(m_findBar);
}

CompareArea::FilePane CompareArea::buildFilePane(int number, const QColor& background)
{
    const QString n = QString::number(number);
    FilePane file;
    file.picture = new QWidget;
    file.picture->setObjectName(QStringLiteral("picFile") + n);
    file.label = new QLabel(file.picture);
    file.label->setObjectName(QStringLiteral("lblFile") + n);
    file.label->setTextFormat(Qt::PlainText); // a path is shown as its characters, never as markup
    file.label->setFixedHeight(twipsToPixels(CaptionHeightTwips, this));
    file.label->setAutoFillBackground(true);
    file.label->setIndent(4);
    file.pane = new TextPane(file.picture);
    file.pane->setObjectName(QStringLiteral("rtbFile") + n);
    file.pane->setAccessibleName(QStringLiteral("File ") + n);
    // The shared bar scrolls the panes; a pane that scrolls itself (caret, find, wheel) takes the
    // other pane and the bar along.
    file.pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    file.pane->installEventFilter(this);
    const int side = number - 1;
    connect(file.pane->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, side](int top) { paneScrolled(side, top); });
    connect(file.pane, &TextPane::cursorPositionChanged, this, [this, side](qsizetype position) {
        m_caretLines[side] = m_files[side].pane->lineAt(position);
    });
    // File 1 on the system window colour, file 2 on light grey (or their dark-palette
    // equivalents), caption and pane alike.
    const QColor colour = background;
    QPalette labelPalette = file.label->palette();
    labelPalette.setColor(QPalette::Window, colour);
    file.label->setPalette(labelPalette);
    QPalette panePalette = file.pane->palette();
    panePalette.setColor(QPalette::Base, colour);
    file.pane->setPalette(panePalette);
    auto* layout = new QVBoxLayout(file.picture);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(twipsToPixels(PaneTopTwips - CaptionHeightTwips, this));
    layout->addWidget(file.label);
    layout->addWidget(file.pane, 1);
    return file;
}

void CompareArea::buildScrollBar()
{
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("vsbScrollBar"));
    m_scrollBar->setMinimum(0);
    m_scrollBar->setMaximum(0);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setPageStep(ScrollLargeChange);
    m_scrollBar->setFixedWidth(twipsToPixels(ScrollBarWidthTwips, this));
    // Dragging, clicking and the keyboard all change the value; each change moves both panes.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CompareArea::scrollPanesTo);
}

void CompareArea::arrange(bool sideBySide, const QFont& font)
{
    m_splitter->setOrientation(sideBySide ? Qt::Horizontal : Qt::Vertical);
    if (m_splitter->count() == 0) {
        m_splitter->addWidget(m_files[0].picture);
        m_splitter->addWidget(m_files[1].picture);
    }
    const int extent = sideBySide ? m_splitter->width() : m_splitter->height();
    m_splitter->setSizes({std::max(extent / 2, 1), std::max(extent - extent / 2, 1)});
    for (const FilePane& file : m_files)
        file.pane->setFont(font);
}

void CompareArea::clear()
{
    for (const FilePane& file : m_files) {
        file.label->setText(QString());
        file.label->hide();
    }
    m_syncing = true;
    for (int side = 0; side < 2; ++side) {
        TextPane* pane = m_files[side].pane;
        pane->setText(QString());
        pane->setEnabled(false);
        pane->setAccessibleName(QStringLiteral("File %1").arg(side + 1));
        pane->setUnmatchedLines({});
    }
    m_syncing = false;
    m_scrollBar->setEnabled(false);
    m_navigator = DifferenceNavigator();
    m_caretLines = {-1, -1};
    m_overview->setResult(CompareResult());
    m_findBar->close();
    m_comparison.reset();
    Q_EMIT comparisonChanged(m_comparison);
}

void CompareArea::showComparison(std::shared_ptr<const ShownComparison> comparison)
{
    m_comparison = std::move(comparison);
    const CompareResult& result = m_comparison->result;
    showCaptions();
    showTexts(result);
    resetScrollBar(result);
    m_navigator = DifferenceNavigator(result);
    m_caretLines = {-1, -1}; // the first step goes to the first difference, even one on line 0
    m_overview->setResult(result);
    updateOverviewView();
    Q_EMIT comparisonChanged(m_comparison);
}

void CompareArea::showNotice(int side, const QString& text)
{
    m_files[side].pane->setNotice(text);
}

QString CompareArea::paneName(int side) const
{
    return QStringLiteral("File %1: %2").arg(side + 1).arg(m_comparison->names[size_t(side)]);
}

void CompareArea::showCaptions()
{
    for (int side = 0; side < 2; ++side) {
        QLabel* label = m_files[side].label;
        label->setText(
            shortenPathForLabel(captionWidthTwips(side), m_comparison->names[size_t(side)]));
        label->show();
        m_files[side].pane->setAccessibleName(paneName(side));
    }
}

void CompareArea::showTexts(const CompareResult& result)
{
    const QColor unmatched = readingColours(palette()).unmatched;
    m_syncing = true;
    for (int side = 0; side < 2; ++side) {
        TextPane* pane = m_files[side].pane;
        pane->setEnabled(true);
        pane->setText(m_comparison->text(side));
        pane->highlight(result.files[side].highlights, unmatched, true);
        pane->setUnmatchedLines(result.files[side].unmatched);
    }
    m_files[1].pane->setSelStart(0);
    m_files[0].pane->setSelStart(0);
    m_syncing = false;
    m_currentSide = 0;
    m_files[0].pane->setFocus();
}

void CompareArea::resetScrollBar(const CompareResult& result)
{
    m_scrollBar->setValue(0);
    m_topLine = 0; // the panes stand at their first line whether or not the bar moved
    const qsizetype lastLine = std::max(result.files[0].lineCount, result.files[1].lineCount) - 1;
    m_scrollBar->setMaximum(
        int(std::clamp<qsizetype>(lastLine, 0, std::numeric_limits<int>::max())));
    m_scrollBar->setEnabled(true);
}

void CompareArea::scrollToLine(int line)
{
    if (m_scrollBar->isEnabled())
        m_scrollBar->setValue(std::clamp(line, m_scrollBar->minimum(), m_scrollBar->maximum()));
}

int CompareArea::sideAt(const QPoint& point) const
{
    for (int side = 0; side < 2; ++side) {
        const QWidget* picture = m_files[side].picture;
        if (picture->isVisible() && picture->rect().contains(picture->mapFrom(this, point)))
            return side;
    }
    return -1;
}

// A caption spans its picture box. The hidden label's own width may never have been laid out, so
// the box's width is taken, after any pending layout of the window (a resize, a new arrangement)
// has been applied.
int CompareArea::captionWidthTwips(int side)
{
    if (QLayout* windowLayout = window()->layout())
        windowLayout->activate();
    layout()->activate();
    return qRound(pixelsToTwips(m_files[side].picture->width(), this));
}

// Both panes move by the same number of lines as the bar.
void CompareArea::scrollPanesTo(int value)
{
    const int delta = value - m_topLine;
    m_topLine = value;
    if (!m_syncing) {
        m_syncing = true;
        for (const FilePane& file : m_files)
            file.pane->scrollLines(delta);
        m_syncing = false;
    }
    updateOverviewView();
}

// A pane moved its own view: the other pane moves by as many lines and the bar follows, as if
// the bar had been moved. A drop to the pane's new maximum is a range change (the pane grew
// taller), not a scroll, and moves nothing else.
void CompareArea::paneScrolled(int side, int top)
{
    const int delta = top - m_paneTops[side];
    m_paneTops[side] = top;
    const bool clamped = delta < 0 && top == m_files[side].pane->verticalScrollBar()->maximum();
    if (m_syncing || delta == 0 || clamped)
        return;
    m_syncing = true;
    m_files[1 - side].pane->scrollLines(delta);
    m_scrollBar->setValue(int(std::clamp<qsizetype>(m_topLine + delta, 0, m_scrollBar->maximum())));
    m_syncing = false;
}

qsizetype CompareArea::visibleLines() const
{
    return std::max({1, m_files[0].pane->verticalScrollBar()->pageStep(),
                     m_files[1].pane->verticalScrollBar()->pageStep()});
}

void CompareArea::updateOverviewView()
{
    m_overview->setView(m_topLine, visibleLines());
}

void CompareArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateOverviewView();
}

bool CompareArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int side = 0; side < 2; ++side) {
            if (watched == m_files[side].pane)
                m_currentSide = side;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The caret's line while it is in view; otherwise the view itself: a step forward takes the first
// difference from the top line on, a step back the last one above it.
qsizetype CompareArea::readingLine(bool forward) const
{
    const qsizetype top = m_topLine;
    const qsizetype caret = m_caretLines[m_currentSide];
    if (caret >= top && caret < top + visibleLines())
        return caret;
    return forward ? top - 1 : top;
}

CompareArea::Step CompareArea::goToDifference(bool forward)
{
    if (m_navigator.stops().isEmpty())
        return Step::NoDifferences;
    const qsizetype from = readingLine(forward);
    const std::optional<DifferenceStop> stop =
        forward ? m_navigator.next(from) : m_navigator.previous(from);
    if (!stop)
        return Step::NoneFurther;
    m_scrollBar->setValue(
        int(topLineShowing(stop->line, DifferenceContext, m_scrollBar->maximum())));
    placeCaretAt(*stop);
    return Step::Moved;
}

// The caret goes into the focused pane when the run is in its file, otherwise into the other one.
void CompareArea::placeCaretAt(const DifferenceStop& stop)
{
    const int side = stop.inFile[m_currentSide] ? m_currentSide : 1 - m_currentSide;
    TextPane* pane = m_files[side].pane;
    m_currentSide = side;
    pane->setFocus();
    pane->setSelStart(pane->lineSpan(stop.line).start);
}

QString CompareArea::differencePosition() const
{
    const QList<DifferenceStop>& stops = m_navigator.stops();
    const auto it =
        std::lower_bound(stops.cbegin(), stops.cend(), m_caretLines[m_currentSide],
                         [](const DifferenceStop& s, qsizetype line) { return s.line < line; });
    if (it == stops.cend() || it->line != m_caretLines[m_currentSide])
        return QString();
    return QStringLiteral("Difference %1 of %2.").arg(it - stops.cbegin() + 1).arg(stops.size());
}

qsizetype CompareArea::currentCaretLine() const
{
    return std::max<qsizetype>(0, m_caretLines[m_currentSide]);
}

qsizetype CompareArea::currentLineCount() const
{
    return m_comparison ? m_comparison->result.files[size_t(m_currentSide)].lineCount : 0;
}

void CompareArea::goToLine(qsizetype line)
{
    TextPane* pane = m_files[m_currentSide].pane;
    line = std::clamp<qsizetype>(line, 0, pane->lineCount() - 1);
    m_scrollBar->setValue(int(topLineShowing(line, DifferenceContext, m_scrollBar->maximum())));
    pane->setFocus();
    pane->setSelStart(pane->lineSpan(line).start);
}

void CompareArea::setLineNumbersVisible(bool visible)
{
    for (const FilePane& file : m_files)
        file.pane->setLineNumbersVisible(visible);
}

void CompareArea::setShowWhitespace(bool visible)
{
    for (const FilePane& file : m_files)
        file.pane->setShowWhitespace(visible);
}

void CompareArea::setTabWidth(int columns)
{
    for (const FilePane& file : m_files)
        file.pane->setTabWidth(columns);
}

void CompareArea::openFindBar()
{
    m_findBar->setPane(m_files[m_currentSide].pane);
    m_findBar->open();
}

void CompareArea::focusOtherPane()
{
    TextPane* other = m_files[1 - m_currentSide].pane;
    if (!other->isEnabled())
        return;
    m_currentSide = 1 - m_currentSide;
    other->setFocus(Qt::OtherFocusReason);
}

} // namespace zorvane
