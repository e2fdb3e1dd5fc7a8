#include "ui/CompareArea.h"

#include "compare/PathCaption.h"
#include "ui/ComparisonState.h"
#include "ui/TextPane.h"
#include "ui/Twips.h"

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
const QColor HighlightColor(255, 0, 0);
const QColor LightGrey(0xE0, 0xE0, 0xE0);

} // namespace

CompareArea::CompareArea(ComparisonState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    m_splitter = new QSplitter(this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_files[0] = buildFilePane(1, QColor());
    m_files[1] = buildFilePane(2, LightGrey);
    buildScrollBar();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_scrollBar);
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
    // File 1 on the system window colour, file 2 on light grey, caption and pane alike.
    const QColor colour = background.isValid() ? background : palette().color(QPalette::Base);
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
    for (const FilePane& file : m_files) {
        file.pane->setText(QString());
        file.pane->setEnabled(false);
    }
    m_scrollBar->setEnabled(false);
    m_state.Result.reset();
    Q_EMIT comparisonShown(false);
}

void CompareArea::showResult(CompareResult result)
{
    m_state.Result = std::move(result);
    showCaptions();
    showTexts(*m_state.Result);
    resetScrollBar(*m_state.Result);
    Q_EMIT comparisonShown(true);
}

void CompareArea::showCaptions()
{
    for (int side = 0; side < 2; ++side) {
        QLabel* label = m_files[side].label;
        label->setText(shortenPathForLabel(captionWidthTwips(side), m_state.name(side)));
        label->show();
    }
}

void CompareArea::showTexts(const CompareResult& result)
{
    for (int side = 0; side < 2; ++side) {
        TextPane* pane = m_files[side].pane;
        pane->setEnabled(true);
        pane->setText(m_state.text(side));
        pane->highlight(result.files[side].highlights, HighlightColor, true);
    }
    m_files[1].pane->setSelStart(0);
    m_files[0].pane->setSelStart(0);
    m_files[0].pane->setFocus();
}

void CompareArea::resetScrollBar(const CompareResult& result)
{
    m_scrollBar->setValue(0);
    m_state.TopLine = 0; // the panes stand at their first line whether or not the bar moved
    const qsizetype lastLine = std::max(result.files[0].lineCount, result.files[1].lineCount) - 1;
    m_scrollBar->setMaximum(
        int(std::clamp<qsizetype>(lastLine, 0, std::numeric_limits<int>::max())));
    m_scrollBar->setEnabled(true);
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
    const int delta = value - m_state.TopLine;
    for (const FilePane& file : m_files)
        file.pane->scrollLines(delta);
    m_state.TopLine = value;
}

} // namespace zorvane
