#include "CNumEdit.h"
#include "NumberText.h"
#include "UserPrompt.h"
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <cmath>

namespace {

// Where the decimal point (or a comma standing for it) is in the text, -1 without one.
int DecimalPointIndex(const QString& text) {
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == u'.' || text[i] == u',') return i;
    return -1;
}

QString WithDecimalPoint(QString text) { return text.replace(u',', u'.'); }

}  // namespace

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setText(QString::fromStdString(m_strText));
}

void CNumEdit::Init(int decimals, double value) {
    m_nDecimals = decimals < 0 ? 0 : decimals;
    m_dValue = value;
    m_bAllowNegative = false;
    m_strText = FormatValue(value);
    setText(QString::fromStdString(m_strText));
}

std::string CNumEdit::FormatValue(double value) const {
    return FormatC(("%." + std::to_string(m_nDecimals) + "f").c_str(), value);
}

void CNumEdit::SetValue(double value) {
    m_dValue = value;
    m_strText = FormatValue(value);
    setText(QString::fromStdString(m_strText));
}

void CNumEdit::RefreshText() {
    m_strText = FormatValue(m_dValue);
    setText(QString::fromStdString(m_strText));
}

bool CNumEdit::Validate() {
    m_dValue = ParseLeadingDecimal(text().toStdString());
    if (m_bRangeCheck && !(m_dValue >= m_dMin && m_dValue <= m_dMax)) {
        ShowRangeMessage(FormatC("Girilen değer %.2lf ve %.2lf aralığında değil", m_dMin, m_dMax));
        return false;
    }
    m_strText = FormatValue(m_dValue);
    return true;
}

bool CNumEdit::Commit() {
    if (m_bCommitting) return true;
    m_bCommitting = true;
    const double previous = m_dValue;
    bool ok = Validate();
    if (ok) {
        RefreshText();
    } else {
        QApplication::beep();
        SetValue(previous);
    }
    m_bCommitting = false;
    return ok;
}

void CNumEdit::ShowRangeMessage(const std::string& text) {
    if (m_pPrompt) {
        m_pPrompt->Show(text, PromptIcon::None, PromptButtons::Ok);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok, this);
    box.exec();
}

bool CNumEdit::IsValidChar(QChar ch) const {
    return IsValidCharFor(ch, text(), hasSelectedText() ? selectionStart() : cursorPosition(), m_nDecimals,
                          m_bAllowNegative);
}

bool CNumEdit::IsValidCharFor(QChar ch, const QString& text, int start, int decimals, bool allowNegative) {
    // A comma is the decimal point a Turkish keyboard types: the same character under the same rules.
    const char16_t c = ch.unicode() == u',' ? u'.' : ch.unicode();
    // First filter: control characters, digits, a minus sign when allowed, a point when there are decimals.
    const bool control = c < 32;
    const bool digit = c >= u'0' && c <= u'9';
    if (!control && !digit && !(c == u'-' && allowNegative) && !(c == u'.' && decimals > 0)) return false;
    if (text.isEmpty()) return true;
    const int point = DecimalPointIndex(text);
    if (c == u'.') {
        if (point >= 0 || start == 0) return false;
    }
    if (c == u'-') {
        if (text.contains(u'-') || start != 0) return false;
    }
    if (c == 8) return true;  // backspace
    if (point >= 0) {
        if (start > point + decimals) return false;
        if (start > point && start < text.size() && text.size() - point - 1 >= decimals) return false;
    }
    return true;
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteChecked();
        return;
    }
    const QString typed = event->text();
    // A comma (the Turkish decimal separator, on the main keys or the keypad) types the point: numbers
    // here are always written with a point.
    if (typed == QStringLiteral(",")) {
        QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                        event->isAutoRepeat(), static_cast<ushort>(event->count()));
        keyPressEvent(&point);
        event->setAccepted(point.isAccepted());
        return;
    }
    // Keys without a printable character (arrows, delete, Enter, shortcuts) keep their usual meaning.
    const bool printable = typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() != 127 &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable && !IsValidChar(typed[0])) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CNumEdit::PasteChecked() {
    const QString pasted = WithDecimalPoint(QApplication::clipboard()->text());
    if (pasted.isEmpty()) return;
    // Every character must pass the filter as if it had been typed at the caret, one after another.
    QString tentative = text();
    int start = hasSelectedText() ? selectionStart() : cursorPosition();
    int end = hasSelectedText() ? start + static_cast<int>(selectedText().size()) : start;
    for (QChar ch : pasted) {
        if (ch.unicode() < 32 || !IsValidCharFor(ch, tentative, start, m_nDecimals, m_bAllowNegative)) {
            QApplication::beep();
            return;
        }
        tentative = tentative.left(start) + ch + tentative.mid(end);
        end = ++start;
    }
    insert(pasted);
}

void CNumEdit::focusInEvent(QFocusEvent* event) {
    if (!m_bCommitting) setText(QString::fromStdString(m_strText));
    QLineEdit::focusInEvent(event);
}

void CNumEdit::focusOutEvent(QFocusEvent* event) {
    Commit();
    QLineEdit::focusOutEvent(event);
}

void CNumEdit::mousePressEvent(QMouseEvent* event) {
    // The right button does nothing; the middle button would paste the selection unchecked.
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Composed text goes through the same filter as typed characters, a comma as the point.
    const QString commit = event->commitString();
    for (QChar ch : commit) {
        if (!IsValidChar(ch)) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    if (commit.contains(u',')) {
        QInputMethodEvent withPoint(event->preeditString(), event->attributes());
        withPoint.setCommitString(WithDecimalPoint(commit), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&withPoint);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
