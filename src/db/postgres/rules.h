#pragma once

#include "db/translation/engine_rules.h"

namespace zanto::db::postgres {

// The translation's rules for PostgreSQL.
const translation::EngineRules& translationRules();

}  // namespace zanto::db::postgres
