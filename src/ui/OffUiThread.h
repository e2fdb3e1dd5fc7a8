#pragma once

#include <QEventLoop>
#include <QThread>

#include <memory>

namespace zorvane {

// Runs a function on a worker thread and returns its result, keeping the window painting and its
// timers running meanwhile (or runs it here when no thread can be made). User input waits until the
// function is done, so the step that asked for the result cannot be started again under itself.
template <typename Function> auto runOffUiThread(Function function)
{
    decltype(function()) result{};
    const std::unique_ptr<QThread> thread(QThread::create([&] { result = function(); }));
    thread->setObjectName(QStringLiteral("zorvane-read"));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    if (thread->isRunning() || thread->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    else
        result = function(); // no thread could be made: run it here
    thread->wait();
    return result;
}

} // namespace zorvane
