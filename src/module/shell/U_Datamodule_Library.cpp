/*
 * Keeps the translated interface texts and prepares the database sessions the module works in. The
 * constructor hooks two callbacks onto the connection and then loads the texts from beside the
 * executable. A new connection gets the role, the NLS settings and the company named in its
 * parameters; a re-made one gets the NLS settings and the company held in empresaSessao_.
 * SetEmpresa and LembraEmpresa keep that field in step with the server, the first by writing the
 * company, the second by reading it.
 */
#include "U_Datamodule_Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <vector>

#include "db/errors.h"

namespace zanto::module {

// Parses into a local list and touches texts_ only at the end, so a file that cannot be opened or
// has no group leaves the earlier texts in force.
bool TcxLocalizer::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // Groups in the order the file gives them; QSettings would sort them by name.
    std::vector<QHash<QString, QString>> idiomas;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')) ||
            linha.startsWith(QLatin1Char('#')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            idiomas.emplace_back();
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Drops lines without a key and entries ahead of the first group, which have no table to
        // go into. Only the first equals sign splits, so "A=b=c" gives key A and value "b=c"; a
        // repeated key keeps its last value.
        if (igual <= 0 || idiomas.empty()) continue;
        idiomas.back().insert(linha.left(igual).trimmed(), linha.mid(igual + 1).trimmed());
    }
    if (idiomas.empty()) return false;
    // The choice goes by position, since group names are not kept: the second group wins, or the
    // first when it is alone. Reordering the file changes the language shown.
    texts_ = idiomas.size() > 1 ? idiomas[1] : idiomas[0];
    active_ = true;
    return true;
}

QString TcxLocalizer::text(const QString& builtIn) const {
    return active_ ? texts_.value(builtIn, builtIn) : builtIn;
}

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.afterConnect = [this](db::Connection& c) { Database1AfterConnect(c); };
    Database1.afterReconnect = [this](db::Connection& c) { Database1AfterReconnect(c); };
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("traducaodevexpress.ini"));
    cxLocalizer.loadFromFile(path);
}

QString rolePassword() {
    QString pw = qEnvironmentVariable("ZANTO_ROLE_PASSWORD");
    // An empty environment variable counts as unset and falls through to the file; with neither,
    // the result is empty and no role is enabled.
    if (pw.isEmpty()) {
        const QString file =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath(QStringLiteral("zanto/zanto.conf"));
        QSettings conf(file, QSettings::IniFormat);
        pw = conf.value(QStringLiteral("database/role_password")).toString();
    }
    return pw;
}

void TDataModule_Library::Database1AfterConnect(db::Connection& connection) {
    // SET ROLE takes no bind variable: the setting is spliced in, so only its documented
    // alphabet may pass. Without a setting there is no role to enable (the embedded database).
    const QString pw = rolePassword();
    static const QRegularExpression safe(QStringLiteral("^[A-Z0-9]+$"));
    if (!pw.isEmpty()) {
        if (!safe.match(pw).hasMatch())
            throw db::Error(QStringLiteral("The role password setting is malformed"));
        connection.run(QStringLiteral("SET ROLE ZANTO_USER IDENTIFIED BY ") + pw);
    }
    connection.run(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
    // Company 1 stands in when the parameter is blank or not a number: "3" selects 3, "abc"
    // selects 1.
    double empresa = 1;
    try {
        const QString v = connection.param(QStringLiteral("DEFAULT COMPANY"));
        if (!v.trimmed().isEmpty()) empresa = db::strToFloat(v);
    } catch (const db::ConversionError&) {
        empresa = 1;
    }
    connection.run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"),
                   {{QStringLiteral("empresa"), empresa}});
}

void TDataModule_Library::SetEmpresa(double empresa) {
    Database1.run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"),
                  {{QStringLiteral("empresa"), empresa}});
    // Remembered only after the server accepted it; if the call throws, a reconnect still restores
    // the previous company.
    empresaSessao_ = empresa;
}

void TDataModule_Library::LembraEmpresa() {
    const db::ResultSet rs =
        Database1.run(QStringLiteral("select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"));
    // Cleared after the query has succeeded, so a failure keeps the old value, while a null answer
    // leaves no company to restore.
    empresaSessao_.reset();
    if (!rs.rows.empty() && !rs.rows[0].empty() && !rs.rows[0][0].isNull())
        empresaSessao_ = rs.rows[0][0].toDouble();
}

void TDataModule_Library::Database1AfterReconnect(db::Connection& connection) {
    // The server forgot the host's session: its settings and current company are made again,
    // as they were when the module last knew them.
    connection.run(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
    if (empresaSessao_)
        connection.run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"),
                       {{QStringLiteral("empresa"), *empresaSessao_}});
}

}  // namespace zanto::module
