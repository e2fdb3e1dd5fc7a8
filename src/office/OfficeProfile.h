#pragma once

#include <QString>

namespace zorvane {

// Zorvane's own office profile (the office's "user installation"): its settings, such as the
// revision colours, stay apart from the user's own Writer preferences.
class OfficeProfile
{
  public:
    explicit OfficeProfile(QString dir);

    // Creates the folder, for this user only, and seeds a new profile: the installed office
    // version recorded as already set up, so that the office starts quickly and without
    // first-start notes, and no tip of the day. Macros are turned off in every profile, new or
    // found. The folder and every folder above it must be safe from other users (see
    // PrivateFolder), or the office could run on settings that another user made or swapped in;
    // from here on the profile is the path that was checked. Throws WriterCompareFailure when the
    // folder cannot be made or is not private.
    void prepare(const QString& officeProgramDir);

    // The name of the pipe on which the office last started with this profile accepts UNO
    // connections; empty when none is recorded.
    QString pipeName() const;
    void rememberPipeName(const QString& name) const;

    // The office argument that selects this profile, its folder as a file URL.
    QString userInstallationArgument() const;
    // Where the office's own output is written.
    QString logFile() const;

  private:
    QString pipeNameFile() const;

    QString m_dir;
};

} // namespace zorvane
