/*
 * Edits a number whose only store is the text itself: Value() parses it on each call and
 * setValue() rewrites it. A key passes OnKeyDown, becomes a character, passes OnKeyPress, and then
 * filterKey and fitsBox decide whether it is inserted. The focus events keep entered_ true from a
 * real entry to an accepted exit, so switching windows or a refused exit does not count as
 * leaving. Without the focus, painting shows DisplayText() while text() stays unformatted.
 */
#include "NumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <algorithm>

#include "db/format.h"
#include "db/value.h"
#include "ui/guard.h"

namespace zanto::module {

namespace {

// Control characters standing for editing keys, so that OnKeyPress and filterKey handle them like
// typed ones. A Ctrl+letter has the letter's place in the alphabet: C is 3, V is 22, X is 24.
const QChar kBackspace(8);
const QChar kCopy(3);
const QChar kPaste(22);
const QChar kCut(24);

QChar decimalSeparator() { return db::formatSettings().decimalSeparator; }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

Qt::Alignment qtAlignment(TAlignment a) {
    switch (a) {
        case TAlignment::taLeftJustify:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case TAlignment::taRightJustify:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TAlignment::taCenter:
            return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// A focus change that is only the window losing or regaining activation, not the user
// moving between controls.
bool windowOnly(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(qtAlignment(FAlignment));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) ui::guarded(OnChange);
    });
}

// Reads digits and the first decimal separator and skips the rest, so with ',' as separator
// "-1.234,56" collects "01234.56" and gives -1234.56. The leading "0" turns empty text into 0 and
// ",5" into 0.5. A minus counts only in first place, and a lone "-" gives plain 0. Text equal to
// the object name also reads as 0.
double TNumEdit::Value() const {
    const QString t = text();
    if (!objectName().isEmpty() && t == objectName()) return 0;
    const QChar sep = decimalSeparator();
    QString number = QStringLiteral("0");
    bool separator = false;
    bool collected = false;
    for (QChar c : t) {
        if (isDigit(c)) {
            number += c;
            collected = true;
        } else if (c == sep && !separator) {
            number += QLatin1Char('.');
            separator = true;
            collected = true;
        }
    }
    double v = number.toDouble();
    if (t.startsWith(QLatin1Char('-')) && collected) v = -v;
    return v;
}

// Gives the editing form, without thousands separators: 1234.5 with two decimals and ',' becomes
// "1234,50".
QString TNumEdit::fixedText(double value) const {
    if (value == 0) value = 0;  // no "-0,00"
    QString s = QString::number(value, 'f', FDecimals);
    s.replace(QLatin1Char('.'), decimalSeparator());
    return s;
}

void TNumEdit::setValue(double value) {
    setText(fixedText(value));
    // A dialog hands its first control a focus-in before the real focus arrives.
    if (hasFocus() || entered_) selectAll();
    update();
}

// Rewrites the text at the new precision, so digits cut off are lost: 12,349 set to one decimal
// becomes 12,3, and going back to three gives 12,300.
void TNumEdit::setDecimals(int decimals) {
    const double v = Value();
    FDecimals = std::clamp(decimals, 0, 255);
    setValue(v);
}

void TNumEdit::setAlignment(TAlignment alignment) {
    FAlignment = alignment;
    QLineEdit::setAlignment(qtAlignment(alignment));
}

void TNumEdit::setShowSeparator(bool show) {
    FShowSeparator = show;
    update();
}

QString TNumEdit::DisplayText() const {
    QString mask = FShowSeparator ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (FDecimals > 0) mask += QLatin1Char('.') + QString(FDecimals, QLatin1Char('0'));
    return db::formatFloat(mask, Value());
}

void TNumEdit::beep() { QApplication::beep(); }

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyDown) {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        // The handler gets a copy of the key. Changing it to another nonzero key affects only the
        // choice of ch below; QLineEdit still receives the original event.
        ui::guarded([&] { OnKeyDown(key, modifiers); });
        if (key == 0) {
            event->accept();
            return;
        }
    }

    QChar ch;
    if (event->modifiers() & Qt::ControlModifier) {
        if (key == Qt::Key_C) {
            ch = kCopy;
        } else if (key == Qt::Key_V) {
            ch = kPaste;
        } else if (key == Qt::Key_X) {
            ch = kCut;
        } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            // Gives 1 for Ctrl+A up to 26 for Ctrl+Z. Unless OnKeyPress changes them, filterKey
            // refuses these with a beep, so they do not reach QLineEdit.
            ch = QChar(key - Qt::Key_A + 1);
        }
    } else if (key == Qt::Key_Backspace) {
        ch = kBackspace;
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        ch = event->text().at(0);
    }
    // Navigation, Delete, Enter, Tab and the like are keys, not characters.
    if (ch.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (OnKeyPress) {
        ui::guarded([&] { OnKeyPress(ch); });
        if (ch.isNull()) {
            event->accept();
            return;
        }
    }
    if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) ch = decimalSeparator();
    event->accept();
    if (!filterKey(ch)) return;
    if (ch == kBackspace || ch == kCopy || ch == kPaste || ch == kCut) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString after = text();
    if (hasSelectedText())
        after.replace(selectionStart(), selectedText().length(), ch);
    else
        after.insert(cursorPosition(), ch);
    if (!fitsBox(after)) {
        beep();
        return;
    }
    // Inserts ch rather than passing the event on, since OnKeyPress or the separator rule may have
    // changed the character.
    insert(QString(ch));
}

bool TNumEdit::fitsBox(const QString& t) const {
    // The edit does not scroll sideways: typing stops when the box is full.
    if (!isVisible()) return true;
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    return fontMetrics().horizontalAdvance(t) <= r.width() - 4;
}

// False means the key is finished with: either refused with a beep or already carried out here by
// changing the text or moving the cursor.
bool TNumEdit::filterKey(QChar ch) {
    const QChar sep = decimalSeparator();
    bool allowed = isDigit(ch) || ch == QLatin1Char('-') || ch == sep || ch == kBackspace ||
                   ch == kCopy || ch == kPaste || ch == kCut;
    // Nothing may be typed in front of the minus sign.
    if (allowed && ch != QLatin1Char('-') && Value() < 0 && cursorPosition() == 0 &&
        !hasSelectedText())
        allowed = false;
    if (allowed && ch == sep && FDecimals == 0) allowed = false;
    if (!allowed) {
        beep();
        return false;
    }

    const QString t = text();
    // Also true for an empty box, where a minus or separator is then simply inserted.
    const bool whole = selectedText().length() == t.length();

    // Minus switches the sign wherever the cursor is: "12" with the cursor at 1 becomes "-12" with
    // it at 2, and a second minus undoes both. A zero value stays as it is.
    if (ch == QLatin1Char('-')) {
        if (whole) return true;
        const double v = Value();
        const int pos = cursorPosition();
        if (v > 0) {
            setText(QLatin1Char('-') + t);
            setCursorPosition(pos + 1);
        } else if (v < 0) {
            setText(t.mid(1));
            setCursorPosition(std::max(0, pos - 1));
        }
        return false;
    }

    if (ch == sep) {
        const int existing = t.indexOf(sep);
        if (existing >= 0 && !whole) {
            setCursorPosition(existing + 1);
            return false;
        }
        if (whole) return true;
        // Splits the number at the cursor and drops digits beyond the allowed decimals: "12345"
        // with the cursor at 1 and two decimals is cut to "123" and becomes "1,23".
        const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
        QString cut = t;
        if (cut.length() - pos > FDecimals) cut.truncate(pos + FDecimals);
        cut.insert(pos, sep);
        setText(cut);
        setCursorPosition(pos + 1);
        return false;
    }

    if (isDigit(ch)) {
        const int existing = t.indexOf(sep);
        const int pos = cursorPosition();
        // With the decimals full, a digit typed among them pushes out the last one: in "12,34"
        // with the cursor at 3, typing 9 first leaves "12,3", then gives "12,93". At the very end
        // there is nothing to push out, so it beeps.
        if (existing >= 0 && pos > existing && !hasSelectedText() &&
            t.length() - existing - 1 >= FDecimals) {
            if (pos >= t.length()) {
                beep();
                return false;
            }
            setText(t.left(t.length() - 1));
            setCursorPosition(pos);
        }
    }
    return true;
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (holdingFocus_) return;
    if (entered_) return;  // the window came back; the user never left the edit
    entered_ = true;
    setText(fixedText(Value()));
    selectAll();
    // The click that brought the focus still has to place the cursor, which would undo this
    // selection; mousePressEvent selects again, once.
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    if (OnEnter) ui::guarded(OnEnter);
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (windowOnly(event->reason()) || !entered_) {
        update();
        return;
    }
    const double v = Value();
    // Both limits at 0 mean no limits; with 0 and 100, a value of 150 is refused.
    const bool bounded = !(FMaxValue == 0 && FMinValue == 0);
    if (bounded && (v < FMinValue || v > FMaxValue) && isVisible()) {
        if (OnOutOfRange)
            ui::guarded(OnOutOfRange);
        else
            beep();
        selectAll();
        // Taking the focus back here cancels the move before anyone else hears of it.
        holdingFocus_ = true;
        // This calls focusInEvent at once; holdingFocus_ makes it return before it reformats the
        // text or runs OnEnter again.
        setFocus(Qt::OtherFocusReason);
        holdingFocus_ = false;
        return;
    }
    entered_ = false;
    update();
    if (OnExit) ui::guarded(OnExit);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectOnClick_) {
        selectOnClick_ = false;
        selectAll();
    }
}

void TNumEdit::hideEvent(QHideEvent* event) {
    QLineEdit::hideEvent(event);
    // Shown again, the edit is entered anew.
    entered_ = false;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).adjusted(2, 0, -2, 0);
    if (FAlignment == TAlignment::taRightJustify) r.adjust(0, 0, -1, 0);
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    p.drawText(r, static_cast<int>(qtAlignment(FAlignment)), DisplayText());
}

}  // namespace zanto::module
