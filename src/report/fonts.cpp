/*
 * Translates the font family a report names into one whose files are registered with Qt.
 * boundFamily only looks the name up, while boundFont also registers the files on a family's first
 * use and then swaps the family, keeping size, weight and style. The bindings and the record of
 * registered families are function statics that last as long as the process.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

#include "db/errors.h"

namespace zanto::report {

namespace {

struct Binding {
    QString family;   // the family the files register
    QString package;  // the Debian package that installs them
    QString folder;
    QStringList files;
};

const Binding& liberationSans() {
    // The folder macro has to expand to a string literal, which QStringLiteral requires.
    static const Binding b{
        QStringLiteral("Liberation Sans"),
        QStringLiteral("fonts-liberation"),
        QStringLiteral(ZANTO_LIBERATION_FONT_DIR),
        {QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf"),
         QStringLiteral("LiberationSans-Italic.ttf"),
         QStringLiteral("LiberationSans-BoldItalic.ttf")}};
    return b;
}

const Binding& dejaVuSans() {
    static const Binding b{
        QStringLiteral("DejaVu Sans"),
        QStringLiteral("fonts-dejavu-core"),
        QStringLiteral(ZANTO_DEJAVU_FONT_DIR),
        {QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Bold.ttf"),
         QStringLiteral("DejaVuSans-Oblique.ttf"), QStringLiteral("DejaVuSans-BoldOblique.ttf")}};
    return b;
}

const Binding& bindingOf(const QString& reportFamily) {
    // Keys are in lower case to match the lookup, so " ARIAL " finds "arial". The pointers stay
    // valid because they refer to function statics.
    static const QHash<QString, const Binding*> bindings{
        {QStringLiteral("arial"), &liberationSans()},
        {QStringLiteral("verdana"), &dejaVuSans()},
        {QStringLiteral("tahoma"), &dejaVuSans()},
    };
    const auto it = bindings.find(reportFamily.trimmed().toLower());
    if (it == bindings.end())
        throw db::Error(
            QStringLiteral("No font is bound to the report family '%1'").arg(reportFamily));
    return **it;
}

// Registers the files once; the application's fonts stay for the life of the process.
void registerFiles(const Binding& b) {
    static QHash<QString, bool> registered;
    if (registered.value(b.family)) return;
    for (const QString& file : b.files) {
        const QString path = b.folder + QLatin1Char('/') + file;
        const int id = QFontDatabase::addApplicationFont(path);
        // A negative id means the file did not load; the family test catches a file that loads but
        // carries another name.
        if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(b.family))
            throw db::Error(QStringLiteral("The report font %1 cannot be loaded (package %2)")
                                .arg(path, b.package));
    }
    // Never another family in its place.
    const QFontInfo info{QFont(b.family)};
    if (info.family() != b.family)
        throw db::Error(
            QStringLiteral("The report font %1 resolves to %2").arg(b.family, info.family()));
    // Recorded only after every file and the final check passed, so a failed attempt is made again
    // at the next call.
    registered.insert(b.family, true);
}

}  // namespace

QString boundFamily(const QString& reportFamily) { return bindingOf(reportFamily).family; }

// The binding is looked up before registration, so an unbound family throws without loading a
// file.
QFont boundFont(const QFont& reportFont) {
    const Binding& b = bindingOf(reportFont.family());
    registerFiles(b);
    QFont f = reportFont;
    f.setFamily(b.family);
    return f;
}

}  // namespace zanto::report
