#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "page.h"

class QPainter;
class QPrinter;

namespace zanto::report {

// Draws a page with its paper corner at the painter's origin. Fonts follow the device's
// resolution, so the same page comes out alike on a PDF, a printer and the screen.
void paintPage(QPainter& painter, const Page& page, double pixelsPerMm);

// The page as a picture; zoom 1 is the page's natural size on a 96 dpi screen.
QImage renderPage(const Page& page, double zoom, const QColor& paper = Qt::white);

// Writes every page to a PDF file; Error when the file cannot be written.
void writePdf(const Document& doc, const QString& fileName);

// Draws every page on a printer that is set up already (name, copies and so on).
void printTo(const Document& doc, QPrinter& printer);

struct PrintSettings {
    // Where printing goes when the workstation has no printer; the environment variable
    // ZANTO_PRINT_PDF names it, else a file in the temporary folder.
    QString fallbackPdf;
};
PrintSettings& printSettings();

struct PrintOutcome {
    bool toPrinter = false;
    QString target;  // printer name or PDF file
};

// Prints on the system's default printer, or writes the fallback PDF when there is none.
PrintOutcome print(const Document& doc);

}  // namespace zanto::report
