#pragma once

#include <QDialog>

namespace zanto::module {

// The shared lookup dialogs. Their searching arrives with the lookup screens; for now they
// exist, hidden, for the life of the module as every caller expects.
class TF_PesquisaGlobal : public QDialog {
public:
    explicit TF_PesquisaGlobal(QWidget* owner, const char* nome = "F_PesquisaGlobal") : QDialog(owner) {
        setObjectName(QString::fromLatin1(nome));
    }
};
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal {
public:
    explicit TF_PesquisaGlobal2(QWidget* owner, const char* nome = "F_PesquisaGlobal2")
        : TF_PesquisaGlobal(owner, nome) {}
};
class TF_PesquisaGlobal5 : public TF_PesquisaGlobal2 {
public:
    explicit TF_PesquisaGlobal5(QWidget* owner) : TF_PesquisaGlobal2(owner, "F_PesquisaGlobal5") {}
};
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal {
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner)
        : TF_PesquisaGlobal(owner, "F_PesquisaGlobal5Report") {}
};

}  // namespace zanto::module
