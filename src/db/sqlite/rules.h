#pragma once

#include "db/translation/engine_rules.h"

namespace zanto::db::sqlite {

// The translation's rules for the embedded engine.
const translation::EngineRules& translationRules();

}  // namespace zanto::db::sqlite
