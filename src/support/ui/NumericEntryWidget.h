#pragma once
// The numeric entry field as a widget: a line edit that carries its Tag descriptor and applies the
// TXTNUM key filter, and the up/down spin button that steps it.

#include <QClipboard>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "support/Txtnum.h"

namespace quillon {

class TnmLineEdit : public QLineEdit, public TnmField {
    Q_OBJECT
    Q_PROPERTY(QString Tag READ tag WRITE setTag)

public:
    explicit TnmLineEdit(const QString& tag = QString(), QWidget* parent = nullptr);

    QString tag() const override { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    QString text() const override { return QLineEdit::text(); }
    void setText(const QString& t) override { QLineEdit::setText(t); }
    int selStart() const override;
    int selLength() const override;
    bool isEnabled() const override { return QWidget::isEnabled(); }
    bool isShown() const override { return !isHidden(); }
    void takeFocus() override { setFocus(Qt::OtherFocusReason); }
    void selectAllText() override { selectAll(); }
    QString decimalSeparator() const override { return decimal_; }
    QString thousandsSeparator() const override { return thousands_; }
    // The separators of the country whose figure the field edits; empty: those in force. The
    // text shown is rewritten with the new decimal separator.
    void setSeparators(const QString& decimal, const QString& thousands);
    // Paste of the clipboard's text (or of the selection a middle click pastes) when the field's
    // rules accept it; otherwise a beep and no change.
    void pasteChecked(QClipboard::Mode mode = QClipboard::Clipboard);
    // The value the program loaded stays the field's value until the user changes the field:
    // typing, pasting, the spin button, or a repair that changes the text.
    void valueSet(double value) override;
    std::optional<double> untouchedValue() const override;
    // Called for every change the user makes (the spin button calls it before it steps).
    void markEdited() { edited_ = true; }
    bool edited() const { return edited_; }

    // Width for the given number of characters, so the field grows with the font.
    void setCharWidth(int chars);
    // Fields are numbered as they are made: the order of the window's control collection.
    quint64 serial() const { return serial_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString tag_;
    QString decimal_;
    QString thousands_;
    quint64 serial_;
    std::optional<double> loaded_;
    QString loadedText_;
    bool edited_ = false;
};

// Two small arrow buttons stacked; up() and down() step the paired field.
class TnmSpinButton : public QWidget {
    Q_OBJECT

public:
    explicit TnmSpinButton(QWidget* parent = nullptr);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void up();
    void down();

private:
    QToolButton* up_;
    QToolButton* down_;
};

// The field and its spin button side by side. The field is named tnm<name>, the button spn<name>
// (e.g. "tnm12" and "spn12", "tnmNosLic3" and "spnNosLic3").
class NumericEntryWidget : public QWidget {
    Q_OBJECT

public:
    NumericEntryWidget(const QString& fieldName, const QString& spinName, const QString& tag,
                       int maxLength, QWidget* parent = nullptr);
    TnmLineEdit* field() const { return field_; }
    TnmSpinButton* spin() const { return spin_; }

private:
    TnmLineEdit* field_;
    TnmSpinButton* spin_;
};

// ValidtnmData on every numeric entry field of a window that is enabled and shown, in the order
// the fields were made; stops at the first failure.
bool ValidateAlltnms(QWidget* window);

}  // namespace quillon
