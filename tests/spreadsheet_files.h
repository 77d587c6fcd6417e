/*
 * A CSV file is read whole and walked once, one character at a time, with a flag for being inside
 * quotes. Workbook parts are pulled out one by one by an external unzip process, and each is fed
 * to a streaming XML reader. Shared strings are read before the sheet, because its cells hold only
 * positions in that list. The style number kept with a cell is a position in the list of format
 * codes, which a test gets by a separate call. Failures are recorded without ending the test, and
 * the caller then gets whatever was read, possibly nothing.
 */
#pragma once

// Reads back the files the grid export writes: CSV split into fields, XLSX cells through
// unzip and the sheet's own XML.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace zanto::test {

// The rows of a ';' CSV with quoted fields; fails the test without a UTF-8 byte-order mark.
inline QList<QStringList> readCsv(const QString& path) {
    // Opened without the Text flag, so CRLF arrives unchanged on every platform and the row check
    // below can see it.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no file " << path.toStdString();
        return {};
    }
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    // The expectation above does not end the function, so three bytes are dropped whether or not
    // the mark was there.
    const QString text = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote must be tested before a closing one: "a""b" gives a"b, and the
            // second quote of the pair is skipped. Semicolons and line breaks inside quotes are
            // plain content.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row << field;
            // Only the CRLF pair ends a row; a lone CR or LF goes into the field. An empty line
            // therefore gives a row with one empty field.
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            row << field;
            field.clear();
            rows << row;
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Rows are stored only at a CRLF, so anything left over here is an unterminated last line,
    // which is missing from the result.
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "last line without CRLF";
    return rows;
}

inline QByteArray unzipMember(const QString& zip, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    // The exit status means something only once the process has finished, so the wait comes first.
    // It also returns false when unzip could not be started.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "unzip -p " << zip.toStdString() << " " << member.toStdString()
                      << " failed (unzip installed?)";
        return {};
    }
    return p.readAllStandardOutput();
}

struct SheetCell {
    bool number = false;  // stored as a number (no type, or t="n")
    QString text;         // the number as stored, or the string
    // Position in the list from xlsxStyleFormats; 0 when the cell names no style.
    int style = 0;
};

// Cells of the first sheet by reference ("A1"), shared strings resolved.
inline QMap<QString, SheetCell> readXlsx(const QString& path) {
    QStringList shared;
    {
        QXmlStreamReader x(unzipMember(path, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        while (!x.atEnd()) {
            x.readNext();
            // One string may be split over several t elements, so the pieces are joined until its
            // si closes. An empty si is still appended, which keeps later positions right.
            if (x.isStartElement() && x.name() == QLatin1String("si")) current.clear();
            if (x.isStartElement() && x.name() == QLatin1String("t"))
                current += x.readElementText();
            if (x.isEndElement() && x.name() == QLatin1String("si")) shared << current;
        }
    }
    QMap<QString, SheetCell> cells;
    QXmlStreamReader x(unzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    SheetCell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
            // Starting from a fresh cell keeps the text of the previous one from leaking into a
            // cell without a value.
            cell = SheetCell{type.isEmpty() || type == QLatin1String("n"),
                             {},
                             x.attributes().value(QLatin1String("s")).toInt()};
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // With type "s" the value is a position: 3 means the fourth shared string, and one out
            // of range gives an empty text. Other types keep the value as written.
            cell.text = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            cells.insert(ref, cell);
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return cells;
}

// The number format codes of the workbook's cell styles, in style order ("" for General).
inline QStringList xlsxStyleFormats(const QString& path) {
    QXmlStreamReader x(unzipMember(path, QStringLiteral("xl/styles.xml")));
    QMap<int, QString> codes;
    QStringList styles;
    // The styles part also has xf elements under cellStyleXfs; counting those would shift the
    // positions that cells refer to.
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            codes.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                         x.attributes().value(QLatin1String("formatCode")).toString());
        if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) inCellXfs = true;
        if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) inCellXfs = false;
        // The numFmt elements come earlier in the part, so their codes are known by now. An id
        // without such an element gives "", built-in formats included.
        if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
            styles << codes.value(x.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    return styles;
}

}  // namespace zanto::test
