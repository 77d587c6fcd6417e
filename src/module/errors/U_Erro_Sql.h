#pragma once

#include <QString>

// Statements of the module's exception handler.
namespace zanto::module::U_Erro {

// Stores the inconsistencies of the connection's failed accounting.
const QString& gravaInconsistencia();
// Drops what is left of the failed accounting and empties the inconsistency table.
const QString& zeraInconsistencia();
// The user's message for a raw error text, bound as text to parameter 1; column MENSAGEM.
const QString& mensagemErro();

}  // namespace zanto::module::U_Erro

// Statement of the accounting inconsistencies screen.
namespace zanto::module::U_ProcessarContabilizacaoInconsistencia {

// Every inconsistency row, with DESCRICAO holding the first 250 characters of the
// description, by date and kind of document.
const QStringList& Q_Inconsistencia();

}  // namespace zanto::module::U_ProcessarContabilizacaoInconsistencia
