// One buyer of the concurrency tests, as a process of its own: opens the ERP database (a file or
// a PostgreSQL conninfo), prints "ready", waits for a line on standard input so that every buyer
// starts at the same moment, then either draws COUNT requisition numbers with the module's
// statement or saves COUNT requisitions of material 1 as the item detail screen does. Prints one
// number a line; a failure prints "error\t<the user's message>" and exits with status 1.
//
//   concurrent_buyer DATABASE numbers|save COUNT
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "db/connection.h"
#include "db/errors.h"
#include "errors/U_Erro_Sql.h"
#include "requisition/U_Gravacao_Solicitacao.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"
#include "requisition_row.h"
#include "server/erp_database.h"

namespace {

namespace principal = zanto::module::U_Solicitacao_Compra_Direta;
using zanto::db::Value;

QString text(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

std::int64_t drawNumber(zanto::db::Connection& c) {
    return c.run(text(principal::Q_Numero_Solicitacao())).rows.at(0).at(0).toInt();
}

// The detail screen's "Grava" of a requisition never stored.
void save(zanto::db::Connection& c, std::int64_t number, const Value& unit) {
    const QDateTime now = QDateTime::currentDateTime();
    const double year = now.date().year();
    zanto::module::gravaSolicitacao(
        c,
        zanto::test::requisitionOfMaterial1(year, number, now, 2.0, unit,
                                            QStringLiteral("concorrência")),
        false, std::nullopt, 1.0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: concurrent_buyer DATABASE numbers|save COUNT\n");
        return 2;
    }
    const QString database = args[1];
    const bool saving = args[2] == QLatin1String("save");
    const int count = args[3].toInt();
    QTextStream out(stdout);
    zanto::server::ErpDatabase erp;
    zanto::db::Connection c(QStringLiteral("Data_Base"));
    try {
        erp = zanto::server::openErpDatabase(database, QStringLiteral("COMPRADOR"));
        c.attach(erp.native());
        const Value unit =
            c.run(QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA FROM ZANTO_MAT.MATERIAL "
                                 "WHERE CODIGO_MATERIAL = 1"))
                .rows.at(0)
                .at(0);
        out << "ready" << Qt::endl;
        std::string go;
        std::getline(std::cin, go);
        for (int i = 0; i < count; ++i) {
            const std::int64_t number = drawNumber(c);
            if (saving) save(c, number, unit);
            out << number << '\n';
        }
        out.flush();
    } catch (const zanto::db::Error& e) {
        // What the user would read: the error package's message for the error, as the error
        // dialog passes it.
        QString message = e.message();
        try {
            if (c.connected())
                message = c.run(zanto::module::U_Erro::mensagemErro(), {{"1", e.technicalText()}})
                              .rows.at(0)
                              .at(0)
                              .toString();
        } catch (const zanto::db::Error&) {
        }
        message.replace(QLatin1Char('\n'), QLatin1Char(' '));
        out << "error\t" << message << '\t' << QString(e.message()).replace(u'\n', u' ')
            << Qt::endl;
        return 1;
    }
    return 0;
}
