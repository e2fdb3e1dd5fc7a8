#pragma once

#include <QString>

#include <stdexcept>

namespace zorvane {

// A failure that stops start-up, reported to the user as "Error " + number + "\r\n" + description.
// Numbers follow the classic run-time numbering: 6 overflow, 13 type mismatch.
class StartupError : public std::runtime_error
{
  public:
    static constexpr int Overflow = 6;
    static constexpr int TypeMismatch = 13;

    StartupError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(description)
    {
    }

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    // The text of the start-up message box.
    QString messageText() const
    {
        return QStringLiteral("Error ") + QString::number(m_number) + QStringLiteral("\r\n") +
               m_description;
    }

  private:
    int m_number;
    QString m_description;
};

} // namespace zorvane
