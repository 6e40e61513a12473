// The field of the rover height dialogs: one number with as many decimals as the user types (12.345 cm,
// 1.8125 m). It lets digits and one decimal point through (a comma, the decimal key of a Turkish keyboard,
// is taken as the point) and nothing else, whether typed, composed or pasted; a minus sign only when the
// owner allows negative values. The value is read when the owner asks, strictly: an empty field or one that
// holds no number has no value.
#pragma once
#include <QLineEdit>
#include <optional>

class CFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFloatEdit(QWidget* parent = nullptr);

    void SetAllowNegative(bool allow) { m_bAllowNegative = allow; }
    // Shows the value as a single-precision number is shown: up to six significant digits ("0", "1.8125").
    void SetValue(float value);
    // The number in the field; nullopt when it holds none (or one that is not finite).
    std::optional<double> Value() const;
    // Whether text (a comma standing for the point) could stand in the field.
    bool Accepts(const QString& text) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Puts text in place of the selection (at the caret) when the result is acceptable; beeps otherwise.
    void InsertChecked(const QString& text);

    bool m_bAllowNegative = false;
};
