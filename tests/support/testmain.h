#pragma once

// Every test executable starts through QIR_TEST_MAIN: offscreen platform, and a
// settings store, config, data and state folders of its own under a temporary folder,
// so no test reads or writes a real user's settings.

#include <QApplication>
#include <QtTest>

namespace qirtest {

// Before the application object: platform and XDG folders.
void PrepareEnvironment();
// After it: points QSettings' user and system stores into the temporary folder.
void IsolateSettings();
// Installs services that answer every dialog no test scripted with its
// cancel answer, so no test can wait on a real modal window.
void GuardAgainstModalWindows();
// Empties the isolated store.
void ClearSettings();
// The temporary folder of this run.
QString TempRoot();

} // namespace qirtest

#define QIR_TEST_MAIN(TestClass)                                                                                      \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        qirtest::PrepareEnvironment();                                                                                 \
        QApplication app(argc, argv);                                                                                  \
        qirtest::IsolateSettings();                                                                                    \
        qirtest::GuardAgainstModalWindows();                                                                           \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
