#pragma once
// TXTNUM: the rules of the numeric entry field. A field is a text box whose Tag holds the
// descriptor "tnm|type|Min|Max|spin change|decimal places|:"; these routines read the descriptor,
// filter key strokes, step the value, and validate one field or a list of fields. They keep no
// state of their own and work on any control that implements TnmField, so they run without a
// window (the tests use a plain field object).

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace quillon {

// What the TXTNUM routines need of a text box.
class TnmField {
public:
    virtual ~TnmField() = default;
    virtual QString tag() const = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int selStart() const = 0;  // caret when nothing is selected
    virtual int selLength() const = 0;
    virtual bool isEnabled() const = 0;
    virtual bool isShown() const = 0;  // the control's own visible setting
    virtual void takeFocus() = 0;
    virtual void selectAllText() = 0;  // SelText
    // The decimal separator of the field's text; empty means the one in force. A field that
    // edits another country's settings shows that country's separator.
    virtual QString decimalSeparator() const { return QString(); }
    // The thousands separator of the same country (empty: the one in force); only a paste reads
    // it.
    virtual QString thousandsSeparator() const { return QString(); }

    // Told by tnmSetValue (not by the spin and validation routines) which exact value the program
    // put into the field; a whole-number or one-decimal field may show it rounded.
    virtual void valueSet(double value) { (void)value; }
    // That exact value while the user has left the field as it was shown; none otherwise.
    virtual std::optional<double> untouchedValue() const { return std::nullopt; }
};

// Data type codes of the descriptor.
constexpr int16_t TnmInteger = 0;
constexpr int16_t TnmReal = 1;

// Key codes the filter knows besides printable characters.
constexpr int KeyBackspace = 8;
constexpr int KeyTab = 9;
constexpr int KeyEnter = 13;

// Whether the whole text (blanks around it allowed) is one number, the current decimal separator
// standing for the decimal point.
bool IsNumericText(const QString& text);
// The same with a given decimal separator (empty: the one in force).
bool IsNumericText(const QString& text, const QString& decimalSeparator);
// A double written plainly (no grouping, "." as point, no trailing zeros): the form of the range
// message for a text that is not a number.
QString PlainNumber(double v);

// Descriptor access. Missing or unsupported fields beep, show the routine's diagnostic box and
// give the default (integer, 1, 100, 1, 1).
bool fTextBoxIstnm(const TnmField& f);
bool TagIstnm(const QString& tag);
int16_t tnmGetDataType(const TnmField& f);
double tnmGetMin(const TnmField& f);
double tnmGetMax(const TnmField& f);
double tnmGetSpinChange(const TnmField& f);
int16_t tnmGetDecimalPlaces(const TnmField& f);

double tnmGetValue(const TnmField& f);
void tnmSetValue(TnmField& f, double value);
// The figure a window writes back from a field: the exact value it loaded while the user has not
// changed the field, so confirming a window never rounds a figure nobody touched; otherwise
// tnmGetValue.
double tnmGetValueToStore(const TnmField& f);

// The key filter's decision for a text, a selection and a key (the caret is the selection
// start). No messages: tnmKeyPress applies it.
enum class KeyDecision { Accept, Reject, Validate };
KeyDecision TnmFilterKey(const QString& text, int selStart, int selLength, int key, int16_t type,
                         int16_t decimals, const QString& decimalSeparator);
// Filters one key stroke; sets key to 0 (after a beep) to discard it. Enter validates the field
// and passes on unchanged.
void tnmKeyPress(TnmField& f, int& key);

// What a paste of clip over the field's selection inserts, when the field's rules accept it: the
// pasted text, blanks around it removed, must be what the key filter would let the user type
// there, and the whole text must stay within maxLength (0: no limit). Thousands separators of
// the field's country are dropped only where they group whole triples of digits, so "1,5" is
// never read as 15. Nothing when the paste does not fit.
std::optional<QString> TnmPasteText(const TnmField& f, const QString& clip, int maxLength);
// The decimal separator the field's text uses.
QString TnmDecimalSeparator(const TnmField& f);
// text with its first decimal separator from changed to to (as it stands when from is empty or
// not in it).
QString SwapSeparator(const QString& text, const QString& from, const QString& to);

void tnmSpinUp(TnmField& f);
void tnmSpinDown(TnmField& f);

// The range message "Data must be in range <Min> to <Max>".
QString TnmRangeMessage(double min, double max, int16_t decimals, bool plain);

// Range check, repair and focus of one field.
bool ValidtnmData(TnmField& f);
// ValidtnmData on every field of the list that is a numeric entry field, enabled and shown; stops
// at the first failure.
bool ValidateAlltnms(const QList<TnmField*>& fields);
// ValidtnmData on the numeric entry fields of one page, in order; at the first failure stores
// the field's position in the list in failedIndex and answers False.
bool ValidateTab(const QList<TnmField*>& pageFields, int& failedIndex);

// The developer's box listing the descriptor.
void tnmDisplayProperties(const TnmField& f);

// A field with no window: a text, a Tag and a selection. Tests and windowless callers use it.
class PlainTnmField : public TnmField {
public:
    explicit PlainTnmField(QString tag = QString(), QString text = QString())
        : tag_(std::move(tag)), text_(std::move(text)) {}
    QString tag() const override { return tag_; }
    QString text() const override { return text_; }
    void setText(const QString& t) override {
        text_ = t;
        selStart_ = t.size();
        selLen_ = 0;
    }
    int selStart() const override { return selStart_; }
    int selLength() const override { return selLen_; }
    bool isEnabled() const override { return enabled; }
    bool isShown() const override { return shown; }
    void takeFocus() override { ++focusCount; }
    void selectAllText() override {
        selStart_ = 0;
        selLen_ = text_.size();
    }
    void valueSet(double value) override {
        loaded_ = value;
        loadedText_ = text_;
    }
    std::optional<double> untouchedValue() const override {
        if (loaded_ && text_ == loadedText_) return loaded_;
        return std::nullopt;
    }

    void setTag(const QString& t) { tag_ = t; }
    void select(int start, int length) {
        selStart_ = start;
        selLen_ = length;
    }

    bool enabled = true;
    bool shown = true;
    int focusCount = 0;

private:
    QString tag_;
    QString text_;
    int selStart_ = 0;
    int selLen_ = 0;
    std::optional<double> loaded_;
    QString loadedText_;
};

}  // namespace quillon
