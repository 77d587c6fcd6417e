#pragma once

#include <QLineEdit>
#include <functional>

namespace zanto::module {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A single-line edit for numbers: it takes only numeric input, keeps a fixed number of
// decimals and, while it does not have the focus, shows the value with thousands separators.
class TNumEdit : public QLineEdit {
  public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    void setValue(double value);
    int Decimals() const { return FDecimals; }
    void setDecimals(int decimals);
    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment alignment);
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double v) { FMaxValue = v; }
    double MinValue() const { return FMinValue; }
    void setMinValue(double v) { FMinValue = v; }

    // What the edit shows while it does not have the focus.
    QString DisplayText() const;

    // Events, each run guarded. OnKeyDown sees keys before the edit (setting the key to 0
    // consumes it); OnKeyPress sees each typed character before the numeric filter and
    // may change it (a null character drops it). OnExit runs only when the value is within
    // the bounds as the focus leaves.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    std::function<void()> OnChange;
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    std::function<void(QChar& key)> OnKeyPress;
    std::function<void()> OnOutOfRange;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A refused character; tests listen here instead of to the speaker.
    virtual void beep();

  private:
    QString fixedText(double value) const;
    bool filterKey(QChar key);  // true when the edit should insert the character itself
    bool fitsBox(const QString& text) const;

    int FDecimals = 2;
    TAlignment FAlignment = TAlignment::taRightJustify;
    bool FShowSeparator = true;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool selectOnClick_ = false;
    bool entered_ = false;       // between a real entry and a real exit
    bool holdingFocus_ = false;  // taking the focus back from an out-of-range exit
};

}  // namespace zanto::module
