// Load and unload of the shared library: dlopen runs the module's load steps, dlclose
// its unload steps. Test programs link the module statically and call them themselves.
#include "shell/Biblioteca.h"

namespace {

struct Carga {
    Carga() { zanto::module::CarregaModulo(); }
    ~Carga() { zanto::module::DescarregaModulo(); }
} carga;

}  // namespace
