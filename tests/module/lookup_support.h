#pragma once

// Driving the lookup dialogs' grids as a user does, shared by their tests.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <set>
#include <vector>

#include "db/errors.h"
#include "ui/guard.h"

namespace zanto::test {

// Makes the shown dialog the active window so that focus and keys behave as for a user.
inline void ativa(QDialog& d) {
    QApplication::setActiveWindow(&d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    QApplication::processEvents();
}

// Index of the column with that title; a failure of the test when there is none.
inline int colunaDoTitulo(QAbstractItemView* grade, const QString& titulo) {
    for (int i = 0; i < grade->model()->columnCount(); ++i)
        if (grade->model()->headerData(i, Qt::Horizontal).toString() == titulo) return i;
    ADD_FAILURE() << "no column " << titulo.toStdString();
    return -1;
}

// Display texts of one grid column (by its title), top to bottom.
inline QStringList coluna(QAbstractItemView* grade, const QString& titulo) {
    const int c = colunaDoTitulo(grade, titulo);
    QStringList out;
    for (int r = 0; c >= 0 && r < grade->model()->rowCount(); ++r)
        out << grade->model()->index(r, c).data().toString();
    return out;
}

inline std::vector<qint64> codigos(QAbstractItemView* grade,
                                   const QString& titulo = QStringLiteral("Código")) {
    std::vector<qint64> out;
    for (const QString& t : coluna(grade, titulo)) out.push_back(t.toLongLong());
    return out;
}

inline std::set<qint64> conjunto(const std::vector<qint64>& v) { return {v.begin(), v.end()}; }

// Titles of the columns a user sees.
inline QStringList titulosVisiveis(QTableView* grade) {
    QStringList out;
    for (int i = 0; i < grade->model()->columnCount(); ++i)
        if (!grade->isColumnHidden(i))
            out << grade->model()->headerData(i, Qt::Horizontal).toString();
    return out;
}

// A mouse click on the title of a column.
inline void clicaTitulo(QTableView* grade, int coluna) {
    ASSERT_GE(coluna, 0);
    QHeaderView* h = grade->horizontalHeader();
    const int x = h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

inline void clicaTitulo(QTableView* grade, const QString& titulo) {
    clicaTitulo(grade, colunaDoTitulo(grade, titulo));
}

// Failures that reach the module's exception handler (the error dialog in the product).
struct ErrosGravados {
    std::vector<QString> textos;
    ErrosGravados() {
        ui::setExceptionHandler([this](const std::exception& e) {
            auto* err = dynamic_cast<const db::Error*>(&e);
            textos.push_back(err ? err->message() : QString::fromUtf8(e.what()));
        });
    }
    ~ErrosGravados() { ui::resetExceptionHandler(); }
};

}  // namespace zanto::test
