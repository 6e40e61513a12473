// An edit field that holds one decimal number with a fixed number of decimals. It filters the typed and
// pasted characters (a comma, the decimal separator of a Turkish keyboard, is taken as the point under the
// point's rules and shown as the point; Turkish grouping, "482.759,566", is taken as the number it writes
// and shown as "482759.566" as soon as its comma shows the points were grouping), shows the value formatted with its decimals (always with a decimal point, whatever
// the locale), and re-reads and re-formats its text when it loses the focus. With the range check on it
// refuses values outside [m_dMin, m_dMax] with a message and brings the previous value back.
#pragma once
#include <QLineEdit>
#include <limits>
#include <string>

class IUserPrompt;

class CNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // Sets the decimals and the value and forbids the minus sign; shows the formatted value.
    void Init(int decimals, double value);
    // Lets a minus sign be typed (after Init, which forbids it).
    void SetAllowNegative(bool allow) { m_bAllowNegative = allow; }
    bool AllowNegative() const { return m_bAllowNegative; }
    // "%.<decimals>f" of the value, in the C locale.
    std::string FormatValue(double value) const;
    // The text as last formatted (not the window's current text).
    std::string GetText() const { return m_strText; }
    void SetValue(double value);
    void RefreshText();
    // Reads the window text into m_dValue: a prefix that is no number reads as 0; a single comma is the
    // decimal point; Turkish grouping ("482.759,566", "4.417.106") reads as the number it writes. Points
    // and a comma that contradict each other ("4.417.1", "482,759.566") are reported and refused, as is,
    // with the range check on, a value outside the range (or not a number).
    bool Validate();
    // What leaving the field does: validate, then re-format, or bring the previous value back. The owning
    // dialog calls it for the focused field before it closes. False when the value was refused.
    bool Commit();
    // The character filter for a character typed at the current caret (and selection). A text that holds
    // two points or more is Turkish grouping being typed: a point or digit is taken only when the groups
    // still fit ("4.417.1"), in a field that has decimals at all.
    bool IsValidChar(QChar ch) const;
    // The rule for one decimal point (or none), for a given text and selection start.
    static bool IsValidCharFor(QChar ch, const QString& text, int selectionStart, int decimals,
                               bool allowNegative);
    // Where the range message goes; nullptr shows a message box of its own.
    void SetPrompt(IUserPrompt* prompt) { m_pPrompt = prompt; }

    double m_dValue = 0;
    int m_nDecimals = 2;
    bool m_bAllowNegative = true;
    std::string m_strText = "0.00";
    // An unset bound means no bound.
    double m_dMin = std::numeric_limits<double>::lowest();
    double m_dMax = std::numeric_limits<double>::max();
    bool m_bRangeCheck = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void PasteChecked();
    void ShowMessage(const std::string& text);
    // A comma typed after Turkish grouping: the text becomes the number in the field's own form. False when
    // the text is no grouping (the comma is then the decimal point).
    bool TypeGroupingComma();

    IUserPrompt* m_pPrompt = nullptr;
    bool m_bCommitting = false;
};
