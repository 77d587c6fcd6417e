#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include "db/value.h"

int main(int argc, char** argv) {
    // Screens run headless; tests fix the workstation's separators themselves.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What screens remember between sessions goes to a folder of this run, not the user's.
    QTemporaryDir preferencias;
    qputenv("XDG_CONFIG_HOME", preferencias.path().toUtf8());
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    zanto::db::formatSettings() = zanto::db::FormatSettings{};
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
