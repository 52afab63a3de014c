#include "support/ui/NumericEntryWidget.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "support/Msg.h"

namespace quillon {

TnmLineEdit::TnmLineEdit(const QString& tag, QWidget* parent) : QLineEdit(parent), tag_(tag) {
    static quint64 next = 0;
    serial_ = ++next;
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A drop would put text in the field past its rules; a paste is checked instead.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

void TnmLineEdit::setSeparators(const QString& decimal, const QString& thousands) {
    const QString before = TnmDecimalSeparator(*this);
    decimal_ = decimal;
    thousands_ = thousands;
    const QString after = TnmDecimalSeparator(*this);
    const QString t = SwapSeparator(QLineEdit::text(), before, after);
    if (t == QLineEdit::text()) return;
    const bool untouched = untouchedValue().has_value();
    QLineEdit::setText(t);
    // The same figure in another dress: a value nobody changed stays unchanged.
    if (untouched) loadedText_ = t;
}

void TnmLineEdit::pasteChecked(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const std::optional<QString> paste =
        TnmPasteText(*this, QGuiApplication::clipboard()->text(mode), maxLength());
    if (!paste) {
        WarningBeep();
        return;
    }
    insert(*paste);
    edited_ = true;
}

void TnmLineEdit::mouseReleaseEvent(QMouseEvent* e) {
    // A middle click pastes the selection where the system has one; it is checked as any paste.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            pasteChecked(QClipboard::Selection);
        }
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TnmLineEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    // The menu's own Paste would pass the key filter by; it goes through the field's rules. The
    // entries are known by their name, or (where the toolkit gives them none) by the shortcut
    // their text ends with.
    auto is = [](const QAction* a, const char* name, QKeySequence::StandardKey key) {
        return a->objectName() == QLatin1String(name) ||
               a->text().endsWith(QLatin1Char('\t') +
                                  QKeySequence(key).toString(QKeySequence::NativeText));
    };
    for (QAction* a : menu->actions()) {
        if (is(a, "edit-paste", QKeySequence::Paste)) {
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { pasteChecked(); });
        }
        if (is(a, "edit-cut", QKeySequence::Cut))
            connect(a, &QAction::triggered, this, [this] { edited_ = true; });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

// Must be called after the text has been set, because the text shown now is what untouchedValue
// later compares with.
void TnmLineEdit::valueSet(double value) {
    loaded_ = value;
    loadedText_ = QLineEdit::text();
    edited_ = false;
}

// Keeps digits the text does not show: 0.12345 loaded and shown as "0.12" still gives 0.12345.
// Comparing the text also catches a later setText, which leaves edited_ false.
std::optional<double> TnmLineEdit::untouchedValue() const {
    if (edited_ || !loaded_ || QLineEdit::text() != loadedText_) return std::nullopt;
    return loaded_;
}

int TnmLineEdit::selStart() const {
    // selectionStart is -1 without a selection, so the caret position is given instead.
    return hasSelectedText() ? QLineEdit::selectionStart() : cursorPosition();
}

int TnmLineEdit::selLength() const {
    return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}

void TnmLineEdit::setCharWidth(int chars) {
    const QFontMetrics fm(font());
    // With digits 8 pixels wide and chars 6, the minimum is 6 * 8 + 14 = 62 and the maximum 62 +
    // 16 = 78.
    const int w = fm.horizontalAdvance(QLatin1Char('9')) * std::max(chars, 3) + 14;
    setMinimumWidth(w);
    setMaximumWidth(w + fm.horizontalAdvance(QLatin1Char('9')) * 2);
}

void TnmLineEdit::keyPressEvent(QKeyEvent* e) {
    // Select all, copy, cut and paste are commands, not typed characters: the key filter is for
    // what is typed, and a paste is checked against the same rules.
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        copy();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        if (hasSelectedText() && !isReadOnly()) {
            cut();
            edited_ = true;
        }
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        pasteChecked();
        e->accept();
        return;
    }
    // Escape belongs to the dialog (Cancel), not to the field.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    const QString t = e->text();
    // Keys without a character (arrows, Home, Delete) move and delete as usual.
    if (t.isEmpty() || e->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter validates; only a valid field passes it on to the dialog's default button, so
        // a repaired value is seen before the dialog can close with it.
        if (!ValidtnmData(*this)) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    int key = t[0].unicode();
    if (e->key() == Qt::Key_Backspace) key = KeyBackspace;
    tnmKeyPress(*this, key);
    if (key == 0) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TnmLineEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Select after the click that gave the focus has placed the caret.
    QTimer::singleShot(0, this, [this] {
        // Focus may have moved on before the timer runs.
        if (hasFocus()) selectAll();
    });
}

TnmSpinButton::TnmSpinButton(QWidget* parent) : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        b->setFixedWidth(16);
        box->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, &TnmSpinButton::up);
    connect(down_, &QToolButton::clicked, this, &TnmSpinButton::down);
}

NumericEntryWidget::NumericEntryWidget(const QString& fieldName, const QString& spinName,
                                       const QString& tag, int maxLength, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    field_ = new TnmLineEdit(tag, this);
    field_->setObjectName(fieldName);
    if (maxLength > 0) field_->setMaxLength(maxLength);
    // A limit of 3 gives room for 6 characters, one of 20 gives 10, and no limit gives 8.
    field_->setCharWidth(maxLength > 0 ? std::clamp(maxLength, 6, 10) : 8);
    spin_ = new TnmSpinButton(this);
    spin_->setObjectName(spinName);
    row->addWidget(field_);
    row->addWidget(spin_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(spin_, &TnmSpinButton::up, field_, [this] {
        // Marked here because a text set by the program emits no textEdited; a disabled field
        // keeps its loaded value.
        if (field_->isEnabled()) field_->markEdited();
        tnmSpinUp(*field_);
    });
    connect(spin_, &TnmSpinButton::down, field_, [this] {
        if (field_->isEnabled()) field_->markEdited();
        tnmSpinDown(*field_);
    });
}

bool ValidateAlltnms(QWidget* window) {
    QList<TnmLineEdit*> edits;
    if (window) edits = window->findChildren<TnmLineEdit*>();
    // Child order changes when a page is raised; the making order does not.
    std::sort(edits.begin(), edits.end(),
              [](const TnmLineEdit* a, const TnmLineEdit* b) { return a->serial() < b->serial(); });
    QList<TnmField*> fields;
    for (TnmLineEdit* f : edits) fields.append(f);
    return ValidateAlltnms(fields);
}

}  // namespace quillon
