#pragma once

#include <QFont>
#include <QString>

namespace zanto::report {

// The families the reports name ("Arial", "Verdana", "Tahoma") are bound to font files that
// the project installs, so that a report measures and prints alike on every machine,
// whatever else it has installed. Arial is Liberation Sans, which has Arial's metrics;
// Verdana and Tahoma are DejaVu Sans. The report's own font keeps the family it names.

// The family a report family prints in; an Error for a family without a binding.
QString boundFamily(const QString& reportFamily);

// The font to measure and draw with: the report's font in its bound family. An Error, naming
// the missing file, when the bound files are not installed.
QFont boundFont(const QFont& reportFont);

}  // namespace zanto::report
