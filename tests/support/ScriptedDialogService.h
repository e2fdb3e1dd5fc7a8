#pragma once

#include "ui/DialogService.h"

#include <QList>
#include <QStringList>

#include <deque>

// A DialogService that answers from prepared queues and records every request, so that tests
// can drive windows without real dialogs. An unprepared open or font request counts as a cancel.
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

    QList<zorvane::OpenFileRequest> openRequests;
    QList<Message> messages;
    QList<zorvane::DisplayFont> fontRequests;

    std::optional<QString> getOpenFileName(QWidget*, const zorvane::OpenFileRequest& request) override
    {
        openRequests.append(request);
        return next(openAnswers);
    }
    void showMessage(QWidget*, const QString& text, const QString& title,
                     zorvane::MessageIcon icon) override
    {
        messages.append({text, title, icon});
    }
    std::optional<zorvane::DisplayFont> chooseFont(QWidget*, const zorvane::DisplayFont& initial) override
    {
        fontRequests.append(initial);
        return next(fontAnswers);
    }

private:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
