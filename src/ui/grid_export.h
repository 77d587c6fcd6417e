#pragma once

#include <QString>
#include <optional>

class QTableView;

namespace zanto::ui {

enum class ExportFormat { Csv, Xlsx };

// The format a file name asks for by its suffix (".csv", ".xlsx", any case).
std::optional<ExportFormat> exportFormatOf(const QString& path);

// Writes what a grid over a dataset shows: its visible columns in their on-screen order under
// their titles, then its visible rows in their order.
// CSV: UTF-8 with a byte-order mark (spreadsheets take the file for ANSI without it), ';'
// between fields, CRLF lines, numbers by their field's display format with ',' as decimal
// separator and no grouping, dates dd/mm/yyyy, fields quoted when they hold ';', '"' or a
// line break.
// XLSX: one sheet named `sheet`, titles in bold on a frozen first row, numbers and dates
// stored as such with their field's display format as the cell's format.
// Throws db::Error when the file cannot be written; a failed write leaves no file behind.
void exportGrid(const QTableView& grid, const QString& path, ExportFormat format,
                const QString& sheet);

}  // namespace zanto::ui
