#pragma once

#include <QString>

namespace zanto::server::postgres {

// The ERP's stored routines on PostgreSQL (routines.sql): functions named after their Oracle
// names (schema, then package and routine joined by "__"), the accounting trigger on
// SOLICITACAO_COMPRA, and the error package. Runs once the tables exist; running it again
// replaces every object.
QString routinesSql();

}  // namespace zanto::server::postgres
