#pragma once

#include <QString>

#include "value.h"

namespace zanto::db {

// Number to text by a Delphi-style mask such as "###,##0.00" or "#,##0.00;(#,##0.00);zero":
// up to three sections (positive; negative; zero), '0' forced and '#' optional digits, '.' the
// decimal point, ',' anywhere in a section asking for thousands grouping, "E+00" scientific
// notation, quoted text and other characters copied. An empty mask (or empty first section)
// gives the general format. Separators come from the settings given, or the workstation's.
QString formatFloat(const QString& mask, double value, const FormatSettings& settings);
QString formatFloat(const QString& mask, double value);

// General format with up to 15 significant digits and no grouping.
QString generalFloat(double value, const FormatSettings& settings);

}  // namespace zanto::db
