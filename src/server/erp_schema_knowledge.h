#pragma once

namespace zanto::server {

// Gives the translation what the ERP's schema means: its schema names (ZANTO, ZANTO_MAT, ...),
// that a PKG_ name is a package, and how each engine's rules may write the ledger's routines
// out (postgres/routine_expansions.cpp). It runs before main() in every program that links
// this file, which every program that links an ERP opener does; opening or creating an ERP
// database and registering its opener call it too. Idempotent.
void registerErpSchemaKnowledge();

}  // namespace zanto::server
