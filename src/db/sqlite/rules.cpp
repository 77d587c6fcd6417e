// How the translation writes Oracle's dialect for the embedded engine: the dialect functions
// of functions.cpp by their upper-case names, one file without schemas, dates as text.
#include "rules.h"

#include <QHash>

namespace zanto::db::sqlite {

using namespace translation;

namespace {

// DECODE on the embedded engine: ORA_DECODE compares once, with Oracle's conversions, and
// tells which search value matched.
Node decodeIndexCase(const std::vector<Nodes>& args) {
    // The engine takes at most 127 arguments; Oracle's DECODE at most 255.
    if ((args.size() - 1) / 2 > 126)
        refuse(QStringLiteral("DECODE with more than 126 search values is not translated"));
    Nodes call;
    for (std::size_t i = 0; i < args.size(); i += (i == 0 ? 1 : 2)) {
        if (i + 1 >= args.size() && i > 0) break;  // the default
        if (!call.empty()) append(call, {tok(K::Op, QStringLiteral(",")), space()});
        append(call, args[i]);
    }
    Nodes c{word(QStringLiteral("CASE")), space(), word(QStringLiteral("ORA_DECODE")),
            group(std::move(call))};
    std::size_t i = 1;
    int n = 1;
    for (; i + 1 < args.size(); i += 2, ++n) {
        append(c,
               {space(), word(QStringLiteral("WHEN")), space(), tok(K::Number, QString::number(n)),
                space(), word(QStringLiteral("THEN")), space(), group(args[i + 1])});
    }
    if (i < args.size())
        append(c, {space(), word(QStringLiteral("ELSE")), space(), group(args[i])});
    append(c, {space(), word(QStringLiteral("END"))});
    return group(std::move(c));
}

// Oracle built-ins that become dialect functions of another name.
QString renamedFunction(const QString& upper) {
    if (upper == QLatin1String("NVL")) return QStringLiteral("COALESCE");
    static const QHash<QString, QString> map{
        {QStringLiteral("TRUNC"), QStringLiteral("ORA_TRUNC")},
        {QStringLiteral("ADD_MONTHS"), QStringLiteral("ORA_ADD_MONTHS")},
        {QStringLiteral("LAST_DAY"), QStringLiteral("ORA_LAST_DAY")},
        {QStringLiteral("TO_CHAR"), QStringLiteral("ORA_TO_CHAR")},
        {QStringLiteral("TO_DATE"), QStringLiteral("ORA_TO_DATE")},
        {QStringLiteral("TO_NUMBER"), QStringLiteral("ORA_TO_NUMBER")},
        {QStringLiteral("SUBSTR"), QStringLiteral("ORA_SUBSTR")},
        {QStringLiteral("GREATEST"), QStringLiteral("ORA_GREATEST")},
        {QStringLiteral("LEAST"), QStringLiteral("ORA_LEAST")},
        {QStringLiteral("ROUND"), QStringLiteral("ORA_ROUND")},
        {QStringLiteral("MOD"), QStringLiteral("ORA_MOD")},
        {QStringLiteral("REPLACE"), QStringLiteral("ORA_REPLACE")},
        {QStringLiteral("TRIM"), QStringLiteral("ORA_TRIM")},
        {QStringLiteral("LTRIM"), QStringLiteral("ORA_LTRIM")},
        {QStringLiteral("RTRIM"), QStringLiteral("ORA_RTRIM")},
        {QStringLiteral("LENGTH"), QStringLiteral("ORA_LENGTH")},
        {QStringLiteral("INSTR"), QStringLiteral("ORA_INSTR")},
        {QStringLiteral("LPAD"), QStringLiteral("ORA_LPAD")},
        {QStringLiteral("RPAD"), QStringLiteral("ORA_RPAD")},
        {QStringLiteral("INITCAP"), QStringLiteral("ORA_INITCAP")},
        {QStringLiteral("TRANSLATE"), QStringLiteral("ORA_TRANSLATE")},
        {QStringLiteral("CHR"), QStringLiteral("ORA_CHR")},
        {QStringLiteral("ASCII"), QStringLiteral("ORA_ASCII")},
        {QStringLiteral("CONCAT"), QStringLiteral("ORA_CONCAT")},
        {QStringLiteral("MONTHS_BETWEEN"), QStringLiteral("ORA_MONTHS_BETWEEN")},
        {QStringLiteral("NEXT_DAY"), QStringLiteral("ORA_NEXT_DAY")},
        {QStringLiteral("CEIL"), QStringLiteral("ORA_CEIL")},
        {QStringLiteral("FLOOR"), QStringLiteral("ORA_FLOOR")},
        {QStringLiteral("ABS"), QStringLiteral("ORA_ABS")},
        {QStringLiteral("SIGN"), QStringLiteral("ORA_SIGN")},
        {QStringLiteral("SQRT"), QStringLiteral("ORA_SQRT")},
        {QStringLiteral("EXP"), QStringLiteral("ORA_EXP")},
        {QStringLiteral("LN"), QStringLiteral("ORA_LN")},
        {QStringLiteral("LOG"), QStringLiteral("ORA_LOG")},
        {QStringLiteral("POWER"), QStringLiteral("ORA_POWER")},
    };
    return map.value(upper);
}

// "SELECT ... FOR UPDATE [NOWAIT]": the embedded engine's writing transaction holds the whole
// file already, so the row lock has nothing to add there.
void dropRowLock(Nodes& v) {
    std::vector<int> sig;
    for (int i = 0; i < int(v.size()); ++i)
        if (significant(v[i])) sig.push_back(i);
    int n = int(sig.size());
    if (n > 0 && isOp(v[sig[n - 1]], u';')) --n;
    int at = -1;
    if (n >= 3 && isWord(v[sig[n - 1]], "NOWAIT") && isWord(v[sig[n - 2]], "UPDATE") &&
        isWord(v[sig[n - 3]], "FOR"))
        at = sig[n - 3];
    else if (n >= 2 && isWord(v[sig[n - 1]], "UPDATE") && isWord(v[sig[n - 2]], "FOR"))
        at = sig[n - 2];
    if (at < 0 || !isWord(v[sig[0]], "SELECT")) return;
    const int end = n < int(sig.size()) ? sig[n] : int(v.size());
    v.erase(v.begin() + at, v.begin() + end);
}

class SqliteRules : public EngineRules {
  public:
    QString engineName() const override { return QStringLiteral("the embedded engine"); }
    QString noTimestampReason() const override { return QStringLiteral("it keeps no TIMESTAMP"); }
    QString parameterMark(int position) const override { return u'?' + QString::number(position); }
    QString dialectFunction(const char* name) const override { return QLatin1String(name); }
    QString foldedName(const QString& written) const override { return written.toUpper(); }
    bool sequenceOperation(const QString& operation) const override {
        return operation == QLatin1String("NEXTVAL");
    }
    Nodes sequence(const QString&, const QString& name, const QString&) const override {
        return {word(QStringLiteral("ORA_NEXTVAL")), group({tok(K::String, sqlString(name))})};
    }
    // One file, no schemas: S.P.R is the function S__P__R.
    QString routineName(const QStringList& parts) const override {
        return parts.join(QLatin1String("__"));
    }
    // The qualifier goes, the rest of the name stays.
    Nodes qualifiedTable(const Nodes&, const Nodes& withoutSchema) const override {
        return withoutSchema;
    }
    Node dateLiteral(const QString& text) const override {
        Node date = tok(K::String, text);
        date.typed = true;
        return date;
    }
    Node decode(const std::vector<Nodes>& args) const override { return decodeIndexCase(args); }
    Nodes inTypeOf(const Nodes&, const Nodes& value) const override { return {group(value)}; }
    std::optional<CallRewrite> call(const QString& name, const Nodes& v, int nameAt, int argsAt,
                                    const Ctx&) const override {
        if (name == QLatin1String("SUM") || name == QLatin1String("AVG")) {
            // A sum of binary fractions drifts (0.1 ten times is not 1): the result keeps
            // its first 15 significant digits. A window function keeps its OVER.
            const int over = nextSig(v, argsAt);
            if (over < 0 || !isWord(v[over], "OVER"))
                return CallRewrite{
                    {callNode(QStringLiteral("ORA_NUMBER"), {{v[nameAt], v[argsAt]}})}};
        }
        const QString renamed = renamedFunction(name);
        if (renamed.isEmpty()) return std::nullopt;
        return CallRewrite{{word(renamed)}, false};
    }
    QString innerJoin() const override { return QStringLiteral("JOIN"); }
    void prepareStatement(Nodes& v) const override { dropRowLock(v); }
    // Roles mean nothing to the embedded engine: SET ROLE runs nothing.
    std::optional<TranslatedStatement> setRole(const Nodes&) const override { return std::nullopt; }
};

}  // namespace

const EngineRules& translationRules() {
    static const SqliteRules rules;
    return rules;
}

}  // namespace zanto::db::sqlite
