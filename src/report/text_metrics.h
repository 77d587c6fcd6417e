#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace zanto::report {

// Text measured in millimetres at a fixed fine resolution, in the font's bound family, so
// that the layout is the same whatever device later draws it and whatever fonts the machine has.
class TextMetrics {
  public:
    explicit TextMetrics(const QFont& font);
    double lineHeight() const { return lineHeight_; }
    double width(const QString& line) const;
    // Paragraphs split at line breaks (empty ones kept); each wrapped at word boundaries
    // to the width, a word longer than the width broken where it must.
    QStringList wrap(const QString& text, double width) const;

  private:
    QFont font_;
    QFontMetricsF metrics_;  // of the bound font, looked up once
    double lineHeight_ = 0;
};

QStringList splitParagraphs(const QString& text);

}  // namespace zanto::report
