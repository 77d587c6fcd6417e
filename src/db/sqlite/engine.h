#pragma once

namespace zanto::db::sqlite {

// Registers the embedded engine: the opener of a plain file ("SQLITE"), the attacher of a
// host's handle, its handle check and its translation rules.
void registerEngine();

}  // namespace zanto::db::sqlite
