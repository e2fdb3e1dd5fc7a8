/*
 * Runs the options dialog on m_edited, a working copy of the settings. Showing the dialog fills
 * the controls through loadForm unless they are still loaded; edits then reach markChanged, which
 * enables Apply. OK and Apply both run validateOptions and then saveOptions, which gathers the
 * controls into m_edited and emits settingsApplied; m_settings itself is only read here. m_loaded
 * decides whether the next showing reloads, m_inLoad mutes markChanged during loading, and
 * m_fontChosen carries an unsaved font across a reload.
 */
#include "options/OptionsDialog.h"

#include "app/Settings.h"
#include "app/SettingsPersistence.h"
#include "options/EntrySearch.h"
#include "options/FolderBrowserDialog.h"
#include "options/FormLayout.h"
#include "ui/DialogService.h"
#include "ui/Twips.h"
#include "ui/WindowGeometry.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <array>

namespace zorvane {

namespace {

const QString DirectoryErrorTitle = QStringLiteral("Error in Directory Name");

// Push buttons in a dialog are auto-default, so Enter in a text box would press one of them unless
// both properties are cleared.
void unbindFromEnter(QPushButton* button)
{
    button->setAutoDefault(false);
    button->setDefault(false);
}

} // namespace

// settings is held by reference and read again at each load, so it must outlive the dialog, as
// must dialogs. createControls runs first because connectControls uses the pointers it sets.
OptionsDialog::OptionsDialog(const Settings& settings, DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_settings(settings), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    fixSizeInTwips(this, 7770, 4575);
    useDesignFont(this);
    createControls();
    connectControls();
}

void OptionsDialog::createFrame()
{
    m_formatFrame = addControl<QGroupBox>(this, "fraSplitPaneFormat", {120, 120, 3735, 1215});
    m_formatFrame->setTitle(QStringLiteral("Split-Pane Window Format"));
    // Both options have the frame as parent, which makes them mutually exclusive and their
    // coordinates relative to the frame. controlValues can therefore read m_sideBySide alone.
    m_stacked = addControl<QRadioButton>(m_formatFrame, "optSplitPaneWindowFormatHorizontal",
                                         {240, 360, 1455, 255});
    m_stacked->setText(QStringLiteral("&Horizontal"));
    m_sideBySide = addControl<QRadioButton>(m_formatFrame, "optSplitPaneWindowFormatVertical",
                                            {240, 720, 1575, 195});
    m_sideBySide->setText(QStringLiteral("&Vertical"));
    m_font = addControl<QPushButton>(m_formatFrame, "cmdFont", {2400, 600, 855, 375});
    m_font->setText(QStringLiteral("&Font..."));
}

// Beside the frame: how wide a tab is drawn in the panes.
void OptionsDialog::createTabWidth()
{
    auto* label = addControl<QLabel>(this, "lblTabWidth", {4080, 240, 1335, 255});
    m_tabWidth = addControl<QSpinBox>(this, "txtTabWidth", {5520, 195, 855, 315});
    m_tabWidth->setRange(SettingsPersistence::MinTabWidth, SettingsPersistence::MaxTabWidth);
    label->setText(QStringLiteral("&Tab width:"));
    label->setBuddy(m_tabWidth);
    // Connected only after setRange: if the range excludes the spin box's initial 0, setRange
    // changes the value, and markChanged would then use m_apply while it is still null.
    connect(m_tabWidth, &QSpinBox::valueChanged, this, &OptionsDialog::markChanged);
}

void OptionsDialog::createControls()
{
    createFrame();
    createTabWidth();
    m_directory1Label = addControl<QLabel>(this, "Label1", {120, 1560, 2175, 255});
    m_directory1 = addControl<QLineEdit>(this, "txtDefaultDirectory1", {120, 1800, 6495, 285});
    m_browse1 = addControl<QPushButton>(this, "cmdBrowse1", {6720, 1800, 855, 375});
    m_directory2Label = addControl<QLabel>(this, "Label2", {120, 2280, 2175, 255});
    m_directory2 = addControl<QLineEdit>(this, "txtDefaultDirectory2", {120, 2520, 6495, 285});
    m_browse2 = addControl<QPushButton>(this, "cmdBrowse2", {6720, 2520, 855, 375});
    m_fileTypesLabel = addControl<QLabel>(this, "Label3", {120, 3240, 1215, 255});
    m_fileTypes = addControl<QLineEdit>(this, "txtFileTypes", {1320, 3165, 5295, 345});
    m_ok = addControl<QPushButton>(this, "cmdOk", {4440, 3960, 975, 375});
    m_cancel = addControl<QPushButton>(this, "cmdCancel", {5520, 3960, 975, 375});
    m_apply = addControl<QPushButton>(this, "cmdApply", {6600, 3960, 975, 375});

    m_directory1Label->setText(QStringLiteral("Default Directory &1:"));
    m_directory1Label->setBuddy(m_directory1);
    m_directory2Label->setText(QStringLiteral("Default Directory &2:"));
    m_directory2Label->setBuddy(m_directory2);
    m_fileTypesLabel->setText(QStringLiteral("Text File Types:"));
    m_browse1->setText(QStringLiteral("Browse..."));
    m_browse2->setText(QStringLiteral("Browse..."));
    m_fileTypes->setText(OptionsValues::InitialFileTypes);
    m_ok->setText(QStringLiteral("&OK"));
    m_cancel->setText(QStringLiteral("&Cancel"));
    m_apply->setText(QStringLiteral("A&pply"));
    m_apply->setEnabled(false);
    for (QPushButton* button : {m_font, m_browse1, m_browse2, m_ok, m_cancel, m_apply})
        unbindFromEnter(button);
}

void OptionsDialog::connectControls()
{
    // Toggled as well as clicked: assistive technology and the keyboard select an option without
    // a click.
    for (QRadioButton* option : {m_stacked, m_sideBySide}) {
        connect(option, &QRadioButton::clicked, this, &OptionsDialog::markChanged);
        connect(option, &QRadioButton::toggled, this, &OptionsDialog::markChanged);
    }
    for (QLineEdit* box : {m_directory1, m_directory2, m_fileTypes})
        connect(box, &QLineEdit::textChanged, this, &OptionsDialog::markChanged);
    connect(m_font, &QPushButton::clicked, this, &OptionsDialog::chooseFont);
    connect(m_browse1, &QPushButton::clicked, this, [this] { browse(m_directory1); });
    connect(m_browse2, &QPushButton::clicked, this, [this] { browse(m_directory2); });
    connect(m_ok, &QPushButton::clicked, this, &OptionsDialog::onOk);
    connect(m_apply, &QPushButton::clicked, this, &OptionsDialog::onApply);
    connect(m_cancel, &QPushButton::clicked, this, &OptionsDialog::onCancel);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // Show events also arrive when a minimised window is restored; m_loaded keeps those from
    // overwriting edits.
    if (!m_loaded)
        loadForm();
    QDialog::showEvent(event);
}

// The close box discards the controls' state: nothing is saved, and the next showing loads the
// controls afresh from Settings. A chosen font stays chosen, as the font button's choice is the
// settings' own until the dialog saves it.
void OptionsDialog::closeEvent(QCloseEvent* event)
{
    m_loaded = false;
    // done is called directly because reject does nothing in this class.
    done(Rejected);
    event->accept();
}

void OptionsDialog::loadForm()
{
    // Filling the controls emits the same signals as user edits; the flag keeps markChanged from
    // counting them as changes.
    m_inLoad = true;
    // The font must be taken before m_edited is overwritten. If font A was chosen but not saved
    // and the settings hold font B, m_edited ends up with A.
    const DisplayFont font = m_fontChosen ? m_edited.displayFont : m_settings.displayFont;
    m_edited = m_settings;
    m_edited.displayFont = font;
    const OptionsValues values = OptionsValues::fromSettings(m_edited);
    (values.compareWindowVertical ? m_sideBySide : m_stacked)->setChecked(true);
    m_fileTypes->setText(values.textFileTypes);
    m_directory1->setText(values.defaultDirectory1);
    m_directory2->setText(values.defaultDirectory2);
    m_tabWidth->setValue(m_edited.tabWidth);
    m_apply->setEnabled(false);
    WindowGeometry::centerOnScreen(*this);
    m_loaded = true;
    m_inLoad = false;
}

void OptionsDialog::markChanged()
{
    if (!m_inLoad)
        m_apply->setEnabled(true);
}

// A fresh folder browser for every Browse, dropped when done.
void OptionsDialog::browse(QLineEdit* directoryBox)
{
    FolderBrowserDialog browser(m_dialogs, this);
    browser.setPath(directoryBox->text());
    browser.exec();
    if (browser.okPressed())
        directoryBox->setText(browser.folderName());
}

// The font dialog edits the copy's font at once; Cancel there changes nothing.
void OptionsDialog::chooseFont()
{
    if (const auto chosen = m_dialogs.chooseFont(this, m_edited.displayFont)) {
        m_edited.displayFont = *chosen;
        m_fontChosen = true;
        // No control holds the font, so no change signal reaches markChanged and Apply is enabled
        // here.
        m_apply->setEnabled(true);
    }
}

// Stops at the first failing box, reports it and moves the focus there; the callers then save
// nothing. An empty box passes, so a default directory is optional. The message counts from 1:
// index 1 reports "Default directory 2".
bool OptionsDialog::validateOptions()
{
    const std::array<QLineEdit*, 2> boxes = {m_directory1, m_directory2};
    for (int index = 0; index < int(boxes.size()); ++index) {
        QLineEdit* box = boxes[index];
        if (box->text().isEmpty() || EntrySearch::findsEntry(box->text()))
            continue;
        m_dialogs.showMessage(this,
                              QStringLiteral("Default directory %1 does not exist.").arg(index + 1),
                              DirectoryErrorTitle, MessageIcon::Warning);
        box->setFocus();
        return false;
    }
    return true;
}

OptionsValues OptionsDialog::controlValues() const
{
    // The values fill OptionsValues by position, so they must follow its field order. Three of
    // them are strings, and a swapped pair would still compile.
    return {m_sideBySide->isChecked(), m_fileTypes->text(), m_directory1->text(),
            m_directory2->text()};
}

// Callers run validateOptions first. OptionsValues has no tab width, so that is copied separately.
// m_fontChosen is cleared because the font now goes out with the emitted settings, and the next
// load takes it from m_settings.
void OptionsDialog::saveOptions()
{
    controlValues().applyTo(m_edited);
    m_fontChosen = false;
    m_edited.tabWidth = m_tabWidth->value();
    Q_EMIT settingsApplied(m_edited);
}

void OptionsDialog::onOk()
{
    if (!validateOptions())
        return;
    saveOptions();
    done(Accepted);
}

void OptionsDialog::onApply()
{
    if (!validateOptions())
        return;
    saveOptions();
    // Reached only after saving, so a rejected directory leaves Apply enabled for another try.
    m_apply->setEnabled(false);
}

void OptionsDialog::onCancel()
{
    // m_loaded stays true, so the next showing skips loadForm and finds the unsaved edits still in
    // the controls.
    done(Rejected);
}

} // namespace zorvane
