#pragma once

// The item detail screen opened from the workbench, shared by the screen's test files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "requisition/U_Detalhe_Solicitacao_Direta.h"
#include "workbench_fixture.h"

namespace zanto::test {

using zanto::module::TF_Detalhe_Solicitacao_Direta;

// The hand-made family's materials, released for purchase, on the workbench with warehouse
// 90 (company 90) in the filter.
class ItemDetailScreen : public WorkbenchScreen {
  protected:
    void SetUp() override {
        WorkbenchScreen::SetUp();
        exec(
            QStringLiteral("UPDATE MATERIAL SET DATA_VISTO = '2026-01-01 00:00:00', "
                           "CODIGO_IDENTIFICACAO = 90 WHERE CODIGO_FAMILIA = 90"));
    }

    TF_Solicitacao_Compra_Direta& comMaterial(qint64 material, const QString& almox = "90") {
        if (!tela_) abre();
        tela_->Edit1->setText(QString::number(material));
        tela_->Edit4->setText(almox);
        tela_->b_executaClick();
        EXPECT_EQ(grade(), std::vector<qint64>{material});
        return *tela_;
    }
    TF_Detalhe_Solicitacao_Direta& detalhe() { return *tela_->F_Detalhe_Solicitacao_Direta; }
    db::Dataset& lista() { return tela_->Q_Solicitacao_Compra; }
    db::Field& campo(const char* nome) { return lista().field(QString::fromLatin1(nome)); }

    // "&Adiciona" with the detail screen run by `script` while it is shown.
    void adiciona(ui::MessageRecorder& rec,
                  std::function<void(TF_Detalhe_Solicitacao_Direta&)> script) {
        rec.onModal([this, script](QDialog& d) {
            EXPECT_EQ(&d, &detalhe());
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            script(detalhe());
            return d.result();
        });
        const int antes = rec.modalCount();
        tela_->b_adiciona->click();
        ASSERT_EQ(rec.modalCount(), antes + 1) << "the detail screen was not shown";
    }

    db::ResultSet guardada(double numero) {
        return run(QStringLiteral("SELECT * FROM ZANTO_MAT.SOLICITACAO_COMPRA "
                                  "WHERE NUMERO_SOLICITACAO = :n"),
                   {{QStringLiteral("n"), db::Value(numero)}});
    }
    void config(const QString& coluna, int valor) {
        exec(QStringLiteral("UPDATE CONFIG_ZANTO SET %1 = %2").arg(coluna).arg(valor));
    }
};

// Types into a field as the user does: focus, select what is there, keys.
inline void digita(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

inline QStringList textos(std::initializer_list<QLabel*> ls) {
    QStringList out;
    for (QLabel* l : ls) out << l->text();
    return out;
}

}  // namespace zanto::test
