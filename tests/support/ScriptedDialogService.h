#pragma once

#include "ui/DialogService.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

// A DialogService that answers from prepared queues and records every request, so that tests
// can drive windows without real dialogs. An unprepared open, save, printer, font or confirm
// request counts as a cancel. A printer answer sets the printer up (for example to write a PDF
// file) and says whether the user pressed Print.
class ScriptedDialogService : public zorvane::DialogService
{
  public:
    struct Message
    {
        QString text;
        QString title;
        zorvane::MessageIcon icon;
    };

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<zorvane::DisplayFont>> fontAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::function<bool(QPrinter&)>> printerAnswers;
    std::deque<bool> confirmAnswers;

    QList<zorvane::OpenFileRequest> openRequests;
    QList<Message> messages;
    QList<Message> notices; // boxes that do not block the window
    QStringList confirmRequests;
    QList<zorvane::DisplayFont> fontRequests;
    QList<zorvane::SaveFileRequest> saveRequests;
    int printerRequests = 0;

    std::optional<QString> getOpenFileName(QWidget*,
                                           const zorvane::OpenFileRequest& request) override
    {
        openRequests.append(request);
        return next(openAnswers);
    }
    std::optional<QString> getSaveFileName(QWidget*,
                                           const zorvane::SaveFileRequest& request) override
    {
        saveRequests.append(request);
        return next(saveAnswers);
    }
    bool setUpPrinter(QWidget*, QPrinter& printer) override
    {
        ++printerRequests;
        if (printerAnswers.empty())
            return false;
        const auto answer = std::move(printerAnswers.front());
        printerAnswers.pop_front();
        return answer(printer);
    }
    void showMessage(QWidget*, const QString& text, const QString& title,
                     zorvane::MessageIcon icon) override
    {
        messages.append({text, title, icon});
    }
    void showNotice(QWidget*, const QString& text, const QString& title,
                    zorvane::MessageIcon icon) override
    {
        notices.append({text, title, icon});
    }
    bool confirm(QWidget*, const QString& text, const QString&) override
    {
        confirmRequests.append(text);
        if (confirmAnswers.empty())
            return false;
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    std::optional<zorvane::DisplayFont> chooseFont(QWidget*,
                                                   const zorvane::DisplayFont& initial) override
    {
        fontRequests.append(initial);
        return next(fontAnswers);
    }

  private:
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
