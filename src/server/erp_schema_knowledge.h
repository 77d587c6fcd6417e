#pragma once

namespace zanto::server {

// Gives the translation what the ERP's schema means: its schema names (ZANTO, ZANTO_MAT, ...),
// that a PKG_ name is a package, and how each engine's rules may write the ledger's routines
// out (postgres/routine_expansions.cpp). Opening or creating an ERP database, and
// registering its opener, call it; a program that translates without either calls it itself.
// Idempotent.
void registerErpSchemaKnowledge();

}  // namespace zanto::server
