#pragma once

// The workbench screen over the embedded database, shared by the screen's test files.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/dataset.h"
#include "db/value.h"
#include "erp_fixture.h"
#include "requisition/U_Solicitacao_Compra_Direta.h"
#include "shell/Biblioteca.h"
#include "ui/data_controls.h"
#include "ui/messages.h"

namespace zanto::test {

using zanto::module::TF_Solicitacao_Compra_Direta;

// The workbench over the embedded database, shown and activated as the buyer opens it, with
// the hand-made family 90 in the family edit and company 90 connected.
class WorkbenchScreen : public ErpTest {
  protected:
    void SetUp() override {
        ErpTest::SetUp();
        saved_ = db::formatSettings();
        db::formatSettings().decimalSeparator = QLatin1Char(',');
        db::formatSettings().thousandSeparator = QLatin1Char('.');
        empresa(kEmpresa);
        // A message no case asked for fails the test instead of waiting for a click.
        fundo_ = std::make_unique<ui::MessageRecorder>();
    }
    void TearDown() override {
        tela_.reset();
        for (const auto& m : fundo_->messages()) ADD_FAILURE() << m.text.toStdString();
        fundo_.reset();
        module::RelogioLocal() = [] { return QDateTime::currentDateTime(); };
        db::formatSettings() = saved_;
        ErpTest::TearDown();
    }

    void empresa(qint64 codigo) {
        run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:e); END;"),
            {{QStringLiteral("e"), db::Value(static_cast<std::int64_t>(codigo))}});
    }

    TF_Solicitacao_Compra_Direta& abre() {
        tela_ = std::make_unique<TF_Solicitacao_Compra_Direta>(nullptr);
        tela_->FormShow();
        tela_->FormActivate();
        tela_->Edit2->setText(QString::number(kFamilia));
        return *tela_;
    }

    // Materials of the grid, in the grid's order.
    std::vector<qint64> grade() {
        std::vector<qint64> out;
        auto* m = tela_->cxGrid1->datasetModel();
        const int col = m->columnOf(QStringLiteral("CODIGO_MATERIAL"));
        for (int r = 0; r < m->rowCount(); ++r)
            out.push_back(m->data(m->index(r, col)).toString().toLongLong());
        return out;
    }
    // Display text of a material's cell in the grid (or of a hidden field of its row).
    QString texto(qint64 material, const QString& campo) {
        db::Dataset& q = tela_->Q_Material;
        EXPECT_TRUE(q.locate(QStringLiteral("CODIGO_MATERIAL"), {db::Value(double(material))}))
            << material;
        return q.field(campo).displayText();
    }

    std::unique_ptr<TF_Solicitacao_Compra_Direta> tela_;
    db::FormatSettings saved_;
    std::unique_ptr<ui::MessageRecorder> fundo_;
};

inline const std::vector<qint64> kFamilia90 = {kMatA, kMatB, kMatC, kMatD, kMatH, kMatI};

}  // namespace zanto::test
