/*
 * Turns a set of material filters into the text and parameters of a query, and moves such sets in
 * and out of settings. A set starts from the opening values or a caller's base, over which
 * remembered settings or command line options are laid. The statement and its parameters both
 * depend on `periodo`, so the two have to come from the same filter state. Today's date is always
 * passed in, never read from the clock here, so one run can use a single date throughout.
 */
#include "U_Solicitacao_Compra_Direta_Filtros.h"

#include <QSettings>

#include "db/errors.h"
#include "db/format.h"
#include "db/value.h"

namespace zanto::module {

namespace sql = U_Solicitacao_Compra_Direta;

namespace {

// An empty date edit goes as null.
db::Value data(const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); }

// The keys of the remembered codes, with the member each one fills.
struct ChaveCodigo {
    const char* chave;
    double FiltrosMateriais::*campo;
};
// Saving and restoring both walk this table, so a code added here is handled in both directions.
// Renaming a key makes values stored under the old one unreachable.
constexpr ChaveCodigo kCodigos[] = {
    {"material", &FiltrosMateriais::material},
    {"identificacao", &FiltrosMateriais::identificacao},
    {"familia", &FiltrosMateriais::familia},
    {"grupo", &FiltrosMateriais::grupo},
    {"almoxarifado", &FiltrosMateriais::almoxarifado},
};

QString chave(const char* nome) { return QString::fromLatin1(nome); }

// Accepts whole numbers from 0 up, with blanks around them. Empty text, "1.5", "12a", "-1" and a
// number too large for 64 bits all raise the error, which quotes the text as it was typed.
qint64 codigoDigitado(const QString& texto, const QString& nome) {
    bool ok = false;
    const qint64 c = texto.trimmed().toLongLong(&ok);
    if (!ok || c < 0) throw db::Error(QStringLiteral("%1 inválido: '%2'").arg(nome, texto));
    return c;
}

}  // namespace

// Steps back two months by hand to carry the year: 15 January 2024 goes to December, then
// November, and gives 1 November 2023.
QDate PrimeiroDiaMesM2(const QDate& hoje) {
    int m = hoje.month(), y = hoje.year();
    for (int passo = 0; passo < 2; ++passo) {
        if (--m == 0) {
            m = 12;
            --y;
        }
    }
    return QDate(y, m, 1);
}

FiltrosMateriais FiltrosMateriais::Abertura(const QDate& hoje) {
    FiltrosMateriais f;
    f.dataBase = hoje;
    return f;
}

// Works on its own copy of the lines, so the caller's text keeps the marker and can serve the next
// run. Without a period the marker stays in the result.
QStringList FiltrosMateriais::instrucao(QStringList desenho) const {
    if (periodo)
        for (QString& linha : desenho) linha.replace(sql::kMarcadorFiltro, sql::filtroPeriodo());
    return desenho;
}

db::ParamList FiltrosMateriais::parametros(const QDate& hoje) const {
    // The average covers the current month and the two before it, whatever the base date.
    const QDate primeiraData = PrimeiroDiaMesM2(hoje);
    // Taken from today, while PARAMETRO_ENT_DATA below is the first day of the base date's month.
    // With today 15 January 2024 and base date 20 December 2023, this is 1 January 2024 and that
    // one 1 December 2023.
    const QDate terceiraData(hoje.year(), hoje.month(), 1);
    auto classe = [](bool marcada, const char* nome) {
        return marcada ? db::Value(QString::fromLatin1(nome)) : db::Value(QString());
    };
    return {
        {QStringLiteral("data_inicial"), data(periodo ? inicio : hoje)},
        {QStringLiteral("data_final"), data(periodo ? fim : hoje)},
        {QStringLiteral("estoque"), db::Value(std::int64_t(estoqueMinimo ? 1 : 0))},
        {QStringLiteral("codigo_material"), material},
        {QStringLiteral("codigo_empresa"), empresa ? db::Value(*empresa) : db::Value()},
        {QStringLiteral("codigo_identificacao"), identificacao},
        {QStringLiteral("codigo_familia"), familia},
        {QStringLiteral("codigo_grupo"), grupo},
        {QStringLiteral("codigo_almoxarifado"), almoxarifado},
        {QStringLiteral("primeira_data"), primeiraData},
        {QStringLiteral("TERCEIRA_DATA"), terceiraData},
        {QStringLiteral("PARAMETRO_DATA"), data(dataBase)},
        {QStringLiteral("ANO_SOLICITACAO"), 0.0},
        {QStringLiteral("NUMERO_SOLICITACAO"), 0.0},
        {QStringLiteral("X"), classe(x, "X")},
        {QStringLiteral("Y"), classe(y, "Y")},
        {QStringLiteral("Z"), classe(z, "Z")},
        {QStringLiteral("PARAMETRO_ENT_DATA"),
         data(dataBase.isValid() ? QDate(dataBase.year(), dataBase.month(), 1) : QDate())},
    };
}

void FiltrosMateriais::guarda(QSettings& p, const QDate& hoje) const {
    // The key is removed when no company is chosen, because a leftover would be read back as a
    // choice; 0 is stored like any other value.
    if (empresa)
        p.setValue(QStringLiteral("empresa"), *empresa);
    else
        p.remove(QStringLiteral("empresa"));
    for (const ChaveCodigo& c : kCodigos)
        p.setValue(chave(c.chave), db::generalFloat(this->*c.campo, db::formatSettings()));
    p.setValue(QStringLiteral("periodo"), periodo);
    p.setValue(QStringLiteral("inicio"), inicio.toString(Qt::ISODate));
    p.setValue(QStringLiteral("fim"), fim.toString(Qt::ISODate));
    p.setValue(QStringLiteral("estoqueMinimo"), estoqueMinimo);
    p.setValue(QStringLiteral("x"), x);
    p.setValue(QStringLiteral("y"), y);
    p.setValue(QStringLiteral("z"), z);
    // A base date equal to today is stored empty, which `Lidos` reads as no date and so keeps its
    // base's value. A screen left on today therefore doesn't reopen on an old day.
    p.setValue(QStringLiteral("dataBase"),
               dataBase == hoje ? QString() : dataBase.toString(Qt::ISODate));
}

std::optional<FiltrosMateriais> FiltrosMateriais::Lidos(const QSettings& p,
                                                        const FiltrosMateriais& base) {
    // Only keys of the settings' current group count, so the caller has to open the same group as
    // for saving. No keys at all means nothing was remembered, which differs from remembered
    // defaults.
    if (p.childKeys().isEmpty()) return std::nullopt;
    FiltrosMateriais f = base;
    auto texto = [&](const QString& k) { return p.value(k).toString().trimmed(); };
    auto marcado = [&](const char* k, bool padrao) { return p.value(chave(k), padrao).toBool(); };
    const QVariant empresa = p.value(QStringLiteral("empresa"));
    if (empresa.isValid()) f.empresa = empresa.toDouble();
    for (const ChaveCodigo& c : kCodigos) {
        const QString v = texto(chave(c.chave));
        if (v.isEmpty()) continue;
        try {
            // A code that can't be converted keeps the base's value, and the remaining ones are
            // still read.
            f.*c.campo = db::strToFloat(v);
        } catch (const std::exception&) {
        }
    }
    f.periodo = marcado("periodo", base.periodo);
    // The stored dates matter only with the period on. One that is empty or unreadable then
    // replaces the base's date with an invalid one, which `parametros` sends as null.
    if (f.periodo) {
        f.inicio = QDate::fromString(texto(QStringLiteral("inicio")), Qt::ISODate);
        f.fim = QDate::fromString(texto(QStringLiteral("fim")), Qt::ISODate);
    }
    f.estoqueMinimo = marcado("estoqueMinimo", base.estoqueMinimo);
    f.x = marcado("x", base.x);
    f.y = marcado("y", base.y);
    f.z = marcado("z", base.z);
    const QDate dataBase = QDate::fromString(texto(QStringLiteral("dataBase")), Qt::ISODate);
    if (dataBase.isValid()) f.dataBase = dataBase;
    return f;
}

// Stricter than `Lidos`: an option that is given but can't be read raises an error instead of
// falling back to the base, and one left empty keeps the base's value. Emptiness is tested before
// trimming, so an option of blanks alone is an error too.
FiltrosMateriais FiltrosMateriais::DaLinhaDeComando(const FiltrosExportacao& opcoes,
                                                    const FiltrosMateriais& base) {
    FiltrosMateriais f = base;
    if (!opcoes.dataBase.isEmpty()) {
        f.dataBase = QDate::fromString(opcoes.dataBase.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!f.dataBase.isValid())
            throw db::Error(
                QStringLiteral("Data base inválida: '%1' (aaaa-mm-dd)").arg(opcoes.dataBase));
    }
    if (!opcoes.empresa.isEmpty())
        f.empresa = double(codigoDigitado(opcoes.empresa, QStringLiteral("Código de empresa")));
    if (!opcoes.almoxarifado.isEmpty())
        f.almoxarifado =
            double(codigoDigitado(opcoes.almoxarifado, QStringLiteral("Almoxarifado")));
    return f;
}

}  // namespace zanto::module
