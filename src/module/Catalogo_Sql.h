#pragma once

#include <QString>
#include <vector>

// Every statement the module runs, read from the units that hold it and in each form a screen
// gives it (a marker replaced, a lookup of one family or of all). The screens read the units;
// the tests read this list to prepare each statement on every engine, so a statement added to
// a unit is listed here once, beside its siblings, and checked without more.
namespace zanto::module {

struct SentencaCatalogo {
    QString nome;   // unit::function, with the form's arguments: "U_Erro::mensagemErro"
    QString texto;  // the Oracle text as it runs, lines joined by line breaks
};

std::vector<SentencaCatalogo> catalogoSentencas();

}  // namespace zanto::module
