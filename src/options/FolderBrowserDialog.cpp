/*
 * A modal folder picker in which choices flow one way: picking a drive moves the folder list, and
 * a move of the list rewrites the name field. Neither the drive box nor the typed name follows the
 * other way round. path() therefore reports the list's folder and folderName() the field's text,
 * and the two can differ once the user types. Every way of cancelling goes through the Cancel
 * button, so that m_okPressed and the dialog result are set together.
 */
#include "options/FolderBrowserDialog.h"

#include "options/FolderList.h"
#include "options/FolderListing.h"
#include "options/FormLayout.h"
#include "ui/DialogService.h"
#include "ui/Twips.h"
#include "ui/WindowGeometry.h"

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

// Titles every message shown here, including those for folders that fail to open.
const QString ErrorTitle = QStringLiteral("Select Drive");

// The machine's mount points that are folders, by path.
QList<QStorageInfo> folderVolumes()
{
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    // A mount point can also be a single file, as with bind mounts, and the folder list could not
    // show that.
    volumes.removeIf([](const QStorageInfo& volume) {
        return !volume.isValid() || !QFileInfo(volume.rootPath()).isDir();
    });
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    return volumes;
}

QString driveCaption(const QStorageInfo& volume)
{
    // A volume labelled "Data" at "/mnt/data" reads "/mnt/data [Data]"; an unlabelled one shows
    // its path alone.
    const QString label = volume.name();
    return label.isEmpty() ? volume.rootPath()
                           : volume.rootPath() + QStringLiteral(" [") + label + QLatin1Char(']');
}

} // namespace

FolderBrowserDialog::FolderBrowserDialog(DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmOptionsBrowseDir"));
    setWindowTitle(QStringLiteral("Select Folder..."));
    setModal(true);
    fixSizeInTwips(this, 6360, 4065);
    useDesignFont(this);
    createControls();

    const QString start = QDir::homePath();
    // The list and the drive box are filled before the signals are connected. Otherwise selecting
    // the starting drive would run onDriveChanged and move the list from the home folder to that
    // drive's root.
    m_folders->setPath(start);
    fillDrives(start);
    connect(m_folders, &FolderList::pathChanged, this, &FolderBrowserDialog::onFolderListChanged);
    connect(m_folders, &FolderList::openFailed, this, &FolderBrowserDialog::showError);
    connect(m_drives, &QComboBox::currentIndexChanged, this, &FolderBrowserDialog::onDriveChanged);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Set before done(), which emits the dialog's finishing signals, so that their receivers
        // already see the right value.
        m_okPressed = true;
        done(Accepted);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_okPressed = false;
        done(Rejected);
    });
    WindowGeometry::centerOnScreen(*this);
}

void FolderBrowserDialog::createControls()
{
    m_driveLabel = addControl<QLabel>(this, "Label1", {120, 120, 615, 255});
    m_drives = addControl<QComboBox>(this, "drvChange", {840, 120, 3135, 315});
    m_folders = addControl<FolderList>(this, "dirLook", {120, 480, 4815, 2955});
    m_nameLabel = addControl<QLabel>(this, "Label2", {120, 3600, 975, 255});
    m_folderName = addControl<QLineEdit>(this, "txtFolderName", {1080, 3600, 3855, 285});
    m_ok = addControl<QPushButton>(this, "cmdOk", {5040, 600, 1215, 375});
    m_cancel = addControl<QPushButton>(this, "cmdCancel", {5040, 1080, 1215, 375});

    m_driveLabel->setText(QStringLiteral("Look &in:"));
    m_driveLabel->setBuddy(m_drives);
    m_nameLabel->setText(QStringLiteral("Folder &name:"));
    m_nameLabel->setBuddy(m_folderName);
    m_ok->setText(QStringLiteral("&OK"));
    m_cancel->setText(QStringLiteral("&Cancel"));
    // Enter presses OK wherever the focus is, also on the Cancel button.
    for (QPushButton* button : {m_ok, m_cancel})
        button->setAutoDefault(false);
    m_ok->setDefault(true);
}

// The drive list starts on the drive holding startFolder and is not moved by the folder list.
void FolderBrowserDialog::fillDrives(const QString& startFolder)
{
    const QString startDrive = QStorageInfo(startFolder).rootPath();
    for (const QStorageInfo& volume : folderVolumes())
        m_drives->addItem(driveCaption(volume), volume.rootPath());
    // The starting drive may have been filtered out or not listed at all; it is then added without
    // a label, so that the box can still select it.
    if (m_drives->findData(startDrive) < 0 && !startDrive.isEmpty())
        m_drives->addItem(startDrive, startDrive);
    // If the drive is unknown, findData gives -1 and the box shows no selection.
    m_drives->setCurrentIndex(m_drives->findData(startDrive));
}

void FolderBrowserDialog::setPath(const QString& path)
{
    m_folders->setPath(FolderListing::startingFolder(path, m_folders->path()));
    // Also when the list already stood there, so that OK returns the starting folder.
    onFolderListChanged();
}

QString FolderBrowserDialog::path() const
{
    return m_folders->path();
}

QString FolderBrowserDialog::folderName() const
{
    return m_folderName->text();
}

void FolderBrowserDialog::onFolderListChanged()
{
    // Replaces whatever the user typed in the field.
    m_folderName->setText(m_folders->path());
}

void FolderBrowserDialog::onDriveChanged()
{
    // The item's data holds the bare root path, whereas its text may carry a label. A returned
    // error is shown at once.
    if (const auto error = m_folders->setPath(m_drives->currentData().toString()))
        showError(*error);
}

void FolderBrowserDialog::showError(const QString& description)
{
    m_dialogs.showMessage(this, description, ErrorTitle, MessageIcon::None);
}

void FolderBrowserDialog::reject()
{
    // QDialog calls this for Escape. The Cancel handler ends with done() and not reject(), so the
    // click does not lead back here.
    m_cancel->click();
}

void FolderBrowserDialog::closeEvent(QCloseEvent* event)
{
    // The window's close request is declined because the Cancel click itself ends the dialog, with
    // Rejected as its result.
    event->ignore();
    m_cancel->click();
}

} // namespace zorvane
