#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "db/connection.h"

namespace zanto::module {

// Keeps the active language number; no screen of the module registers translations.
struct TsiLangDispatcher {
    QStringList languages{QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                          QStringLiteral("English")};
    int activeLanguage = 1;
};

// Translations of the grid components' built-in texts, from "traducaodevexpress.ini".
// The file is UTF-8 INI text: a "[language]" line opens each language, then one
// "built-in text=translation" line per text. The second language of the file is used (the
// first when the file has only one).
class TcxLocalizer {
  public:
    bool active() const { return active_; }
    bool loadFromFile(const QString& path);
    QString text(const QString& builtIn) const;  // the built-in text when inactive or untranslated

  private:
    bool active_ = false;
    QHash<QString, QString> texts_;
};

class TDataModule_Library : public QObject {
  public:
    explicit TDataModule_Library(QObject* owner = nullptr);

    void DataModuleCreate();
    void Database1AfterConnect(db::Connection& connection);
    void SetEmpresa(double empresa);
    // The host session's current company, kept so that a connection the server dropped and the
    // engine brought back gets it again.
    void LembraEmpresa();
    void Database1AfterReconnect(db::Connection& connection);

    db::Connection Database1{QStringLiteral("Data_Base")};
    TsiLangDispatcher siLangDispatcher_Main;
    TcxLocalizer cxLocalizer;

  private:
    std::optional<double> empresaSessao_;
};

// The role password of connections the module opens itself: ZANTO_ROLE_PASSWORD, else
// role_password in the [database] group of ~/.config/zanto/zanto.conf. Never shown or logged.
QString rolePassword();

}  // namespace zanto::module
