#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "db/value.h"

int main(int argc, char** argv) {
    // Screens run headless; tests fix the workstation's separators themselves.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    zanto::db::formatSettings() = zanto::db::FormatSettings{};
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
