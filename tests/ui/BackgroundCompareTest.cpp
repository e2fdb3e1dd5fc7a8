#include "support/MainWindowFixture.h"
#include "support/TestText.h"
#include "ui/CompareRunner.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <semaphore>
#include <thread>

#include <sys/resource.h>

using namespace zorvane;

namespace {

// A pair big enough that its compare takes a while: source-like lines, every 100th changed.
QByteArray bigText(int lines, bool changed)
{
    QByteArray text;
    text.reserve(qsizetype(lines) * 40);
    for (int i = 0; i < lines; ++i) {
        text += "    value_" + QByteArray::number(i) + " = compute(" + QByteArray::number(i * 7);
        text += (changed && i % 100 == 50) ? ", changed);\n" : ");\n";
    }
    return text;
}

// The program's own worker threads alive in this process, as the kernel lists them.
int workerThreads()
{
    int count = 0;
    const QString tasks = S("/proc/self/task/");
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + task + S("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed().startsWith("zorvane-"))
            ++count;
    }
    return count;
}

class BackgroundCompare : public MainWindowFixture
{
  protected:
    void SetUp() override
    {
        big1 = writeFile(S("big1.txt"), bigText(400000, false));
        big2 = writeFile(S("big2.txt"), bigText(400000, true));
        small1 = writeFile(S("a.txt"), "alpha\r\nbeta\r\ngamma");
        small2 = writeFile(S("b.txt"), "alpha\r\ngamma\r\ndelta");
    }
    void compare(const QString& one, const QString& two)
    {
        dialogs.openAnswers = {one, two};
        action("Open")->trigger();
    }
    CompareRunner* runner() const { return window->findChild<CompareRunner*>(); }
    // Waits until every worker, abandoned ones included, has ended.
    void waitForWorkers()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return runner()->workerCount() == 0; }, 120000));
    }
    void expectClearedView()
    {
        for (int n : {1, 2}) {
            EXPECT_EQ(pane(n)->text(), QString()) << n;
            EXPECT_FALSE(pane(n)->isEnabled()) << n;
        }
        EXPECT_FALSE(child<QLabel>("lblFile1")->isVisible());
        EXPECT_FALSE(scrollBar()->isEnabled());
    }

    QString big1, big2, small1, small2;
};

const QString Starting = S("File #2 selected. Generating compare, please wait...");

// While the worker compares, the window's event loop goes on: timers fire, the hourglass shows
// and the status bar says the compare is under way; at the end the result is shown.
TEST_F(BackgroundCompare, TheWindowKeepsAnsweringWhileALongCompareRuns)
{
    start();
    window->show();
    int ticksWhileComparing = 0;
    bool hourglassThroughout = true;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!window->isComparing())
            return;
        ++ticksWhileComparing;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        hourglassThroughout = hourglassThroughout && cursor && cursor->shape() == Qt::WaitCursor;
        EXPECT_EQ(message(), Starting);
    });
    ticker.start(1);

    compare(big1, big2);
    ASSERT_TRUE(window->isComparing()); // the trigger returned with the compare still running
    waitForCompare();

    EXPECT_GT(ticksWhileComparing, 0);
    EXPECT_TRUE(hourglassThroughout);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window->updatesEnabled());
    EXPECT_EQ(
        statusTexts,
        (QStringList{S("File #1 selected."), Starting,
                     S("File 1: 4000 differences found.  File 2: 4000 differences found. ")}));
    EXPECT_EQ(pane(2)->lineCount(), 400001);
    EXPECT_TRUE(pane(1)->isEnabled());
    waitForWorkers();
}

// Cancelling, by the status bar's button or by Esc, leaves the view cleared with the message,
// drops the result when the worker ends, and leaves no thread behind.
TEST_F(BackgroundCompare, CancellingLeavesAClearedViewAndNoThread)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel button", [this] { child<QPushButton>("cmdCancelCompare")->click(); }},
        {"Esc", [this] { QTest::keyClick(pane(1), Qt::Key_Escape); }},
    };
    start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (const auto& [name, cancel] : ways) {
        statusTexts.clear();
        compare(big1, big2);
        ASSERT_TRUE(window->isComparing()) << name;
        cancel();

        EXPECT_FALSE(window->isComparing()) << name;
        EXPECT_EQ(statusTexts.mid(1), (QStringList{Starting, S("Compare cancelled.")})) << name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << name;
        waitForWorkers();
        EXPECT_EQ(message(), S("Compare cancelled.")) << name; // the late result is dropped
        expectClearedView();
    }
}

// A compare started while another runs replaces it: only the second's result is shown, and the
// workers never pile up, however many compares are started.
TEST_F(BackgroundCompare, ANewCompareReplacesTheRunningOne)
{
    start();
    compare(big1, big2);
    ASSERT_TRUE(window->isComparing());
    compare(small1, small2);
    waitForCompare();
    EXPECT_EQ(message(), S("File 1: 1 difference found.  File 2: 1 difference found. "));
    EXPECT_EQ(pane(1)->text(), S("alpha\r\nbeta\r\ngamma"));

    for (int i = 0; i < 6; ++i) {
        compare(big2, big1);
        EXPECT_LE(runner()->workerCount(), 2) << i;
    }
    compare(small2, small1);
    waitForCompare();
    EXPECT_EQ(message(), S("File 1: 1 difference found.  File 2: 1 difference found. "));
    waitForWorkers();
    EXPECT_EQ(pane(1)->text(), S("alpha\r\ngamma\r\ndelta")); // no late result replaced it
    EXPECT_EQ(statusTexts.count(S("File 1: 1 difference found.  File 2: 1 difference found. ")), 2);
}

// A runner destroyed while its worker runs waits for it: the worker is held until the destructor
// has begun, so it surely runs then, and it has finished by the time the destructor returns.
TEST(CompareRunnerLife, DestroyedWhileAWorkerRunsWaitsForIt)
{
    std::binary_semaphore go(0);
    std::atomic<bool> finished = false;
    auto runner =
        std::make_unique<CompareRunner>(nullptr, [&](const std::array<ComparisonSide, 2>&) {
            go.acquire();
            finished = true;
            return ShownOutcome();
        });
    runner->start({});
    ASSERT_EQ(runner->workerCount(), 1);
    // The thread takes its name once it runs.
    EXPECT_TRUE(QTest::qWaitFor([] { return workerThreads() == 1; }, 2000));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        go.release();
    });
    runner.reset();
    EXPECT_TRUE(finished);
    release.join();
    // The kernel drops the thread's entry a moment after it ends.
    EXPECT_TRUE(QTest::qWaitFor([] { return workerThreads() == 0; }, 2000));
}

// Closing and destroying the window during a compare waits for the worker: no thread is left.
// (Whether the compare still runs when the window closes depends on the machine's speed; the
// runner's own test above holds its worker so that it surely does.)
TEST_F(BackgroundCompare, AWindowDestroyedDuringACompareLeavesNoThread)
{
    start();
    compare(big1, big2);
    window->close();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    window.reset();
    // The worker was waited for; the kernel drops its entry a moment after it ends.
    EXPECT_TRUE(QTest::qWaitFor([] { return workerThreads() == 0; }, 2000));
}

// The window under a limit on its address space, run as a child process by the test below: the
// budget is what the limit leaves above the memory the started window already uses. It compares
// the pair the parent wrote, then a small pair, and prints what the user saw.
TEST_F(BackgroundCompare, DISABLED_UnderAMemoryBudget)
{
    const QString folder = qEnvironmentVariable("ZORVANE_TEST_PAIR");
    const rlim_t budget = qEnvironmentVariable("ZORVANE_TEST_BUDGET_MB").toULong() << 20;
    start();
    // Qt's raster painting keeps a pool of threads and waits for them forever when none can be
    // made; the window paints once before the limit, so that the pool stands.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(50);
    QFile status(S("/proc/self/status"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QByteArray all = status.readAll();
    const qsizetype at = all.indexOf("VmSize:") + 7;
    const rlim_t used = all.mid(at, all.indexOf("kB", at) - at).trimmed().toULong() << 10;
    const rlimit limit{used + budget, used + budget};
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);

    compare(folder + S("/first.txt"), folder + S("/second.txt"));
    waitForCompare();
    for (const auto& box : dialogs.messages)
        std::printf("box: %s\n", qPrintable(QString(box.text).replace(S("\r\n"), S(" / "))));
    if (dialogs.messages.isEmpty())
        std::printf("compared: %s\n", qPrintable(message()));
    compare(small1, small2);
    waitForCompare();
    std::printf("then: %s\n", qPrintable(message()));
    std::fflush(stdout);
}

// Running out of memory in reading or comparing shows a message box naming the files and their
// size, and the window goes on to compare the next pair; it never aborts. A one-line pair of
// 20 MB each is compared under budgets from far too small to enough.
TEST(WindowOutOfMemory, IsToldInAMessageBoxAndTheWindowStaysUsable)
{
    QTemporaryDir pair;
    QByteArray line(20'000'000, Qt::Uninitialized);
    quint32 state = 1;
    for (char& c : line) {
        state = state * 1664525u + 1013904223u; // a fixed pseudo-random text of eight letters
        c = char('a' + (state >> 29));
    }
    for (const char* name : {"first.txt", "second.txt"}) {
        QFile file(pair.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line);
        line[line.size() / 2] = 'z';
    }
    bool readingFailed = false, comparingFailed = false, compared = false;
    for (int budget = 40; budget <= 400; budget += 40) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(S("ZORVANE_TEST_PAIR"), pair.path());
        environment.insert(S("ZORVANE_TEST_BUDGET_MB"), QString::number(budget));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {S("--gtest_filter=BackgroundCompare.DISABLED_UnderAMemoryBudget"),
                     S("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForFinished(120000)) << budget;
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString where = QString::number(budget) + S(" MB: ") + out;
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << qPrintable(where);
        EXPECT_EQ(child.exitCode(), 0) << qPrintable(where);
        EXPECT_TRUE(out.contains(S("then: File 1: 1 difference found.  File 2: 1 difference "
                                   "found. ")))
            << qPrintable(where);
        if (out.contains(S("compared: File 1: 1 difference found."))) {
            compared = true;
            continue;
        }
        EXPECT_TRUE(out.contains(S("box: "))) << qPrintable(where);
        EXPECT_TRUE(out.contains(S("(20000000 bytes)"))) << qPrintable(where);
        if (out.contains(S("box: Error 7 opening file."))) {
            readingFailed = true;
        } else {
            EXPECT_TRUE(out.contains(S("box: Out of memory comparing ") + pair.path() +
                                     S("/first.txt (20000000 bytes) and ") + pair.path() +
                                     S("/second.txt (20000000 bytes).")))
                << qPrintable(where);
            comparingFailed = true;
        }
    }
    EXPECT_TRUE(readingFailed);
    EXPECT_TRUE(comparingFailed);
    EXPECT_TRUE(compared);
}

} // namespace
