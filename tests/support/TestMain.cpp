#include <QApplication>
#include <gtest/gtest.h>

// Runs the tests inside a QApplication so that widgets can be created and events delivered.
// CTest sets QT_QPA_PLATFORM=offscreen; a run by hand falls back to it too.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
