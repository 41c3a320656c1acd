// Test entry point for tests that need a QApplication (offscreen platform).
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Backups taken before a reset or an update go into the user's data folder: in tests that
    // is a folder of this run, never the real home.
    QTemporaryDir dataHome;
    if (!dataHome.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    // The remembered settings (language, window position, dialog folders) likewise.
    QTemporaryDir configHome;
    if (!configHome.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication app(argc, argv);
    // Until a language is chosen, the window starts in the system's: the tests' windows start
    // in the default, Japanese, whatever this machine's locale. Only the locale of messages, set
    // after the application has taken its locale (which need not be installed): font names and
    // the rest stay as they were.
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "ja_JP.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
