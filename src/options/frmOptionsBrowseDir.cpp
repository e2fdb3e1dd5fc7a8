/*
 * Lets the user choose a folder through a drive list and a folder list, with a text box that shows
 * the chosen path. Choosing a drive moves the folder list to that drive's root, and a move of the
 * folder list rewrites the text box, but nothing moves the drive list in return. The caller can
 * place the lists with setPath before showing the dialog and read path or folderName afterwards.
 * Both buttons record how the dialog ended in m_okPressed, and Escape and the close box are routed
 * through Cancel so that they leave the same state.
 */
#include "options/frmOptionsBrowseDir.h"

#include "options/FolderList.h"
#include "options/FolderListing.h"
#include "options/FormLayout.h"
#include "ui/DialogService.h"
#include "ui/basFormControl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>

#include <algorithm>

namespace zorvane {

namespace {

const QString ErrorTitle = QStringLiteral("Select Drive");

// The machine's mount points that are folders, by path.
QList<QStorageInfo> folderVolumes()
{
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    volumes.removeIf([](const QStorageInfo& volume) {
        return !volume.isValid() || !QFileInfo(volume.rootPath()).isDir();
    });
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    return volumes;
}

// A volume at /media/usb named DATA is shown as "/media/usb [DATA]", one without a name as its
// path alone. The caption is for display only; fillDrives stores the bare path as item data.
QString driveCaption(const QStorageInfo& volume)
{
    const QString label = volume.name();
    return label.isEmpty() ? volume.rootPath()
                           : volume.rootPath() + QStringLiteral(" [") + label + QLatin1Char(']');
}

} // namespace

frmOptionsBrowseDir::frmOptionsBrowseDir(DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmOptionsBrowseDir"));
    setWindowTitle(QStringLiteral("Select Folder..."));
    setModal(true);
    FixSizeInTwips(this, 6360, 4065);
    UseDesignFont(this);
    createControls();

    const QString start = QDir::homePath();
    // The lists are filled before the signals are connected. Otherwise selecting the home folder's
    // drive would run onDriveChanged and move the folder list from the home folder up to the
    // drive's root.
    dirLook->setPath(start);
    fillDrives(start);
    connect(dirLook, &FolderList::pathChanged, this, &frmOptionsBrowseDir::onFolderListChanged);
    connect(dirLook, &FolderList::openFailed, this, &frmOptionsBrowseDir::showError);
    connect(drvChange, &QComboBox::currentIndexChanged, this, &frmOptionsBrowseDir::onDriveChanged);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // Set before done(), which emits finished() and ends exec(), so that whoever reacts to
        // either already finds the new value.
        m_okPressed = true;
        done(Accepted);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_okPressed = false;
        done(Rejected);
    });
    CenterForm(this);
}

void frmOptionsBrowseDir::createControls()
{
    // The numbers are left, top, width and height in the units of the form size: the buttons end
    // at 5040 + 1215 = 6255, inside the width of 6360.
    Label1 = AddControl<QLabel>(this, "Label1", {120, 120, 615, 255});
    drvChange = AddControl<QComboBox>(this, "drvChange", {840, 120, 3135, 315});
    dirLook = AddControl<FolderList>(this, "dirLook", {120, 480, 4815, 2955});
    Label2 = AddControl<QLabel>(this, "Label2", {120, 3600, 975, 255});
    txtFolderName = AddControl<QLineEdit>(this, "txtFolderName", {1080, 3600, 3855, 285});
    cmdOk = AddControl<QPushButton>(this, "cmdOk", {5040, 600, 1215, 375});
    cmdCancel = AddControl<QPushButton>(this, "cmdCancel", {5040, 1080, 1215, 375});

    Label1->setText(QStringLiteral("Look &in:"));
    Label1->setBuddy(drvChange);
    Label2->setText(QStringLiteral("Folder &name:"));
    Label2->setBuddy(txtFolderName);
    cmdOk->setText(QStringLiteral("&OK"));
    cmdCancel->setText(QStringLiteral("&Cancel"));
    // Enter presses OK wherever the focus is, also on the Cancel button.
    for (QPushButton* button : {cmdOk, cmdCancel})
        button->setAutoDefault(false);
    cmdOk->setDefault(true);
}

// The drive list starts on the drive holding startFolder and is not moved by the folder list.
void frmOptionsBrowseDir::fillDrives(const QString& startFolder)
{
    const QString startDrive = QStorageInfo(startFolder).rootPath();
    for (const QStorageInfo& volume : folderVolumes())
        drvChange->addItem(driveCaption(volume), volume.rootPath());
    // The start drive can be absent from the filtered volumes; it is then appended without a label
    // so that the search below finds it. An empty root is not added, and the index of -1 leaves
    // the box without a selection.
    if (drvChange->findData(startDrive) < 0 && !startDrive.isEmpty())
        drvChange->addItem(startDrive, startDrive);
    drvChange->setCurrentIndex(drvChange->findData(startDrive));
}

void frmOptionsBrowseDir::setPath(const QString& path)
{
    dirLook->setPath(FolderListing::startingFolder(path, dirLook->path()));
    // Also when the list already stood there, so that OK returns the starting folder.
    onFolderListChanged();
}

QString frmOptionsBrowseDir::path() const
{
    return dirLook->path();
}

// The text as it stands in the box, which the user may have edited since the folder list last
// moved; it can therefore differ from path().
QString frmOptionsBrowseDir::folderName() const
{
    return txtFolderName->text();
}

void frmOptionsBrowseDir::onFolderListChanged()
{
    txtFolderName->setText(dirLook->path());
}

// Runs when the index changes, so choosing the drive already shown does not take the folder list
// back to its root. After a failure the message appears and the drive box keeps the new choice.
void frmOptionsBrowseDir::onDriveChanged()
{
    if (const auto error = dirLook->setPath(drvChange->currentData().toString()))
        showError(*error);
}

void frmOptionsBrowseDir::showError(const QString& description)
{
    m_dialogs.showMessage(this, description, ErrorTitle, MessageIcon::None);
}

// QDialog calls this for Escape. Cancel's handler ends in done(), not reject(), so the click
// cannot come back here.
void frmOptionsBrowseDir::reject()
{
    cmdCancel->click();
}

void frmOptionsBrowseDir::closeEvent(QCloseEvent* event)
{
    // The close event itself is refused; the click hides the dialog through done().
    event->ignore();
    cmdCancel->click();
}

} // namespace zorvane
