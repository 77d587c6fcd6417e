#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include "db/value.h"

// Small database reads shared by every screen. Each runs one statement on "Data_Base" and
// keeps nothing between calls.
namespace zanto::module {

using db::Value;

QString NomeEmpresa(double empresa);
QImage LogotipoEmpresa();  // a null image when there is no logo; never fails
QString UsuarioBanco();
Value BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                 const QString& extra, const Value& valor);
Value BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                 const Value& valor);
Value LeConfiguracao(const QString& coluna);
Value EmpresaAtual();
QDateTime DataServidor();
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
void SubstituiLinhas(QStringList& linhas, const QString& antigo, const QString& novo);
Value Iif(const Value& condicao, const Value& a, const Value& b);
bool VerificaPermissao(const QString& a, const QString& b);
QString LeParametrosSessao();

}  // namespace zanto::module
