#pragma once

#include <QString>

#include <stdexcept>

namespace zorvane {

// A step of the word-processor compare failed; the message tells the user what went wrong and
// what to do. Thrown inside the library and turned into a failed result at its surface.
class WriterCompareFailure : public std::runtime_error
{
  public:
    explicit WriterCompareFailure(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    const QString& message() const { return m_message; }

  private:
    QString m_message;
};

} // namespace zorvane
