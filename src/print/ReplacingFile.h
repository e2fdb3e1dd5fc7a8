#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace zorvane {

// Writes a file so that it is replaced whole or not at all: the bytes go to a fresh temporary file
// in the target's folder, every write is checked, and commit() flushes and closes it and renames
// it over the target. Until then, and whenever anything fails, the target stays as it was and the
// temporary file is removed. The target is named by its bytes, so that any file name works.
class ReplacingFile : public QIODevice
{
  public:
    explicit ReplacingFile(QByteArray target);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file and opens this device for writing; false (see failure()) when
    // the folder takes no new file.
    bool start();
    // Puts the written file in the target's place; false (see failure()) when any write, the
    // flush to disk, the close or the rename failed.
    bool commit();
    // Why the file could not be written: the system's reason for the first failure.
    QString failure() const { return m_failure; }

    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

  private:
    void fail(int error);
    void discard();
    void removeTemporary();

    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    QString m_failure;
};

} // namespace zorvane
