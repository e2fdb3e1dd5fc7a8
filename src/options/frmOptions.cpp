/*
 * Shows the options form and writes its result into m_settings and the registry. showEvent loads
 * the controls from m_settings while m_loaded is false; edits reach markChanged, which enables
 * Apply unless InLoad is set. OK and Apply validate first, then SaveOptions copies the controls
 * into m_settings and stores the resulting values under m_root. The font takes another path:
 * chooseFont changes m_settings at once, before either button is pressed.
 */
#include "options/frmOptions.h"

#include "app/Settings.h"
#include "app/basRegistry.h"
#include "options/EntrySearch.h"
#include "options/FormLayout.h"
#include "options/frmOptionsBrowseDir.h"
#include "ui/DialogService.h"
#include "ui/basFormControl.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace zorvane {

namespace {

const QString DirectoryErrorTitle = QStringLiteral("Error in Directory Name");

// Without this, Enter in a text box would click one of the form's buttons, since push buttons in a
// dialog are auto-default.
void unbindFromEnter(QPushButton* button)
{
    button->setAutoDefault(false);
    button->setDefault(false);
}

} // namespace

// connectControls comes last because it needs the widgets, and so that the initial file types text
// does not call markChanged. The controls show the settings only from the first showEvent on.
frmOptions::frmOptions(Settings& settings, const RegRoot& root, DialogService& dialogs,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_settings(settings)
    , m_root(root)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    FixSizeInTwips(this, 7770, 4575);
    UseDesignFont(this);
    createControls();
    connectControls();
}

void frmOptions::createFrame()
{
    fraSplitPaneFormat = AddControl<QGroupBox>(this, "fraSplitPaneFormat", {120, 120, 3735, 1215});
    fraSplitPaneFormat->setTitle(QStringLiteral("Split-Pane Window Format"));
    // Positions are relative to the frame: left 240 inside a frame at 120 lies 360 twips from the
    // form's edge. The shared parent also makes the two options exclude each other.
    optSplitPaneWindowFormatHorizontal = AddControl<QRadioButton>(
        fraSplitPaneFormat, "optSplitPaneWindowFormatHorizontal", {240, 360, 1455, 255});
    optSplitPaneWindowFormatHorizontal->setText(QStringLiteral("&Horizontal"));
    optSplitPaneWindowFormatVertical = AddControl<QRadioButton>(
        fraSplitPaneFormat, "optSplitPaneWindowFormatVertical", {240, 720, 1575, 195});
    optSplitPaneWindowFormatVertical->setText(QStringLiteral("&Vertical"));
    cmdFont = AddControl<QPushButton>(fraSplitPaneFormat, "cmdFont", {2400, 600, 855, 375});
    cmdFont->setText(QStringLiteral("&Font..."));
}

void frmOptions::createControls()
{
    createFrame();
    Label1 = AddControl<QLabel>(this, "Label1", {120, 1560, 2175, 255});
    txtDefaultDirectory1 = AddControl<QLineEdit>(this, "txtDefaultDirectory1", {120, 1800, 6495, 285});
    cmdBrowse1 = AddControl<QPushButton>(this, "cmdBrowse1", {6720, 1800, 855, 375});
    Label2 = AddControl<QLabel>(this, "Label2", {120, 2280, 2175, 255});
    txtDefaultDirectory2 = AddControl<QLineEdit>(this, "txtDefaultDirectory2", {120, 2520, 6495, 285});
    cmdBrowse2 = AddControl<QPushButton>(this, "cmdBrowse2", {6720, 2520, 855, 375});
    Label3 = AddControl<QLabel>(this, "Label3", {120, 3240, 1215, 255});
    txtFileTypes = AddControl<QLineEdit>(this, "txtFileTypes", {1320, 3165, 5295, 345});
    cmdOk = AddControl<QPushButton>(this, "cmdOk", {4440, 3960, 975, 375});
    cmdCancel = AddControl<QPushButton>(this, "cmdCancel", {5520, 3960, 975, 375});
    cmdApply = AddControl<QPushButton>(this, "cmdApply", {6600, 3960, 975, 375});

    Label1->setText(QStringLiteral("Default Directory &1:"));
    // The buddy is what the label's & shortcut focuses, so Alt+1 goes to this box. Label3 has no
    // shortcut and gets no buddy.
    Label1->setBuddy(txtDefaultDirectory1);
    Label2->setText(QStringLiteral("Default Directory &2:"));
    Label2->setBuddy(txtDefaultDirectory2);
    Label3->setText(QStringLiteral("Text File Types:"));
    cmdBrowse1->setText(QStringLiteral("Browse..."));
    cmdBrowse2->setText(QStringLiteral("Browse..."));
    txtFileTypes->setText(OptionsValues::InitialFileTypes);
    cmdOk->setText(QStringLiteral("&OK"));
    cmdCancel->setText(QStringLiteral("&Cancel"));
    cmdApply->setText(QStringLiteral("A&pply"));
    cmdApply->setEnabled(false);
    for (QPushButton* button : {cmdFont, cmdBrowse1, cmdBrowse2, cmdOk, cmdCancel, cmdApply})
        unbindFromEnter(button);
}

void frmOptions::connectControls()
{
    // setChecked does not emit clicked, so loading an option never reaches markChanged. setText
    // does emit textChanged, which is why LoadForm needs InLoad.
    for (QRadioButton* option : {optSplitPaneWindowFormatHorizontal, optSplitPaneWindowFormatVertical})
        connect(option, &QRadioButton::clicked, this, &frmOptions::markChanged);
    for (QLineEdit* box : {txtDefaultDirectory1, txtDefaultDirectory2, txtFileTypes})
        connect(box, &QLineEdit::textChanged, this, &frmOptions::markChanged);
    connect(cmdFont, &QPushButton::clicked, this, &frmOptions::chooseFont);
    connect(cmdBrowse1, &QPushButton::clicked, this, [this] { browse(txtDefaultDirectory1); });
    connect(cmdBrowse2, &QPushButton::clicked, this, [this] { browse(txtDefaultDirectory2); });
    connect(cmdOk, &QPushButton::clicked, this, &frmOptions::onOk);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::onApply);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::onCancel);
}

void frmOptions::showEvent(QShowEvent* event)
{
    // After OK or Cancel the flag is still true, and the form comes back with its controls as they
    // were left. The first showing and one that follows the close box load them.
    if (!m_loaded)
        LoadForm();
    QDialog::showEvent(event);
}

// The close box discards the dialog's state: nothing is saved, and the next showing loads the
// controls afresh from Settings.
void frmOptions::closeEvent(QCloseEvent* event)
{
    m_okPressed = false;
    m_loaded = false;
    done(Rejected);
    event->accept();
}

void frmOptions::LoadForm()
{
    InLoad = true;
    const OptionsValues values = OptionsValues::fromSettings(m_settings);
    (values.CompareWindowVertical ? optSplitPaneWindowFormatVertical
                                  : optSplitPaneWindowFormatHorizontal)
        ->setChecked(true);
    txtFileTypes->setText(values.TextFileTypes);
    txtDefaultDirectory1->setText(values.DefaultDirectory1);
    txtDefaultDirectory2->setText(values.DefaultDirectory2);
    // Clears an enabled state left by edits that the close box discarded.
    cmdApply->setEnabled(false);
    CenterForm(this);
    m_loaded = true;
    InLoad = false;
}

void frmOptions::markChanged()
{
    if (!InLoad)
        cmdApply->setEnabled(true);
}

// A fresh folder browser for every Browse, dropped when done.
void frmOptions::browse(QLineEdit* directoryBox)
{
    frmOptionsBrowseDir browser(m_dialogs, this);
    browser.setPath(directoryBox->text());
    browser.exec();
    // With OK, setText emits textChanged if the folder differs from the old text, and that enables
    // Apply.
    if (browser.OkPressed())
        directoryBox->setText(browser.folderName());
}

// The font dialog edits DisplayFont at once; Cancel there changes nothing.
void frmOptions::chooseFont()
{
    if (const auto chosen = m_dialogs.chooseFont(this, m_settings.DisplayFont)) {
        // Written straight to m_settings, so a later Cancel or close box does not take the font
        // back. No connected control changes, so Apply is enabled by hand.
        m_settings.DisplayFont = *chosen;
        cmdApply->setEnabled(true);
    }
}

// Only the first failing box is reported: with both wrong, the user is told of directory 1 and,
// once that is corrected, of directory 2 on the next attempt. Empty boxes pass.
bool frmOptions::ValidateOptions()
{
    const std::array<QLineEdit*, 2> boxes = {txtDefaultDirectory1, txtDefaultDirectory2};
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

OptionsValues frmOptions::controlValues() const
{
    // The vertical option alone decides the format; unchecked means horizontal.
    return {optSplitPaneWindowFormatVertical->isChecked(), txtFileTypes->text(),
            txtDefaultDirectory1->text(), txtDefaultDirectory2->text()};
}

void frmOptions::SaveOptions()
{
    // m_settings is updated first because the stored values are built from it; in the other order
    // the registry would get the previous ones.
    controlValues().applyTo(m_settings);
    for (const StoredValue& value : OptionsValues::storedValues(m_settings))
        SaveRegString(m_root, SettingNames::GeneralKey, value.name, value.text);
}

void frmOptions::onOk()
{
    // A failed check returns before anything is saved or hidden, so the form stays open with the
    // focus in the box to correct.
    if (!ValidateOptions())
        return;
    SaveOptions();
    m_okPressed = true;
    done(Accepted);
}

void frmOptions::onApply()
{
    if (!ValidateOptions())
        return;
    SaveOptions();
    // Apply stays disabled until the next edit. The form remains open and m_okPressed is
    // untouched, as that flag is set by OK.
    cmdApply->setEnabled(false);
}

void frmOptions::onCancel()
{
    // False even if Apply saved something earlier: the flag tells how the form was left, not
    // whether settings changed.
    m_okPressed = false;
    done(Rejected);
}

} // namespace zorvane
