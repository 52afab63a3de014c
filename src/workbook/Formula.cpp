#include "workbook/Formula.h"

#include <charconv>
#include <cmath>

namespace quillon {

namespace {

constexpr int kCompare = 0;
constexpr int kAdd = 1;
constexpr int kMultiply = 2;
constexpr int kPower = 3;

// The operand's text, in parentheses when it binds more loosely than the operator (on the
// right: also when it binds as strongly, which keeps the order of evaluation).
QString Operand(const Formula& f, int strength, bool right) {
    const bool wrap = right ? f.strength <= strength : f.strength < strength;
    return wrap ? QLatin1Char('(') + f.text + QLatin1Char(')') : f.text;
}

Formula Binary(const Formula& a, const char* op, const Formula& b, int strength, double value) {
    return {Operand(a, strength, false) + QLatin1String(op) + Operand(b, strength, true), value,
            strength};
}

}  // namespace

QString NumberText(double v) {
    if (v == 0) return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    QString t = QString::fromLatin1(buf, int(res.ptr - buf));
    return t.replace(QLatin1Char('e'), QLatin1Char('E'));
}

Formula Num(double v) {
    // A negative number is an operand in parentheses, so that "-2^2" never arises.
    const QString t = NumberText(v);
    return {v < 0 ? QLatin1Char('(') + t + QLatin1Char(')') : t, v, 9};
}

Formula Ref(const QString& address, double value) { return {address, value, 9}; }

Formula operator+(const Formula& a, const Formula& b) {
    return Binary(a, "+", b, kAdd, a.value + b.value);
}
Formula operator-(const Formula& a, const Formula& b) {
    return Binary(a, "-", b, kAdd, a.value - b.value);
}
Formula operator*(const Formula& a, const Formula& b) {
    return Binary(a, "*", b, kMultiply, a.value * b.value);
}
Formula operator/(const Formula& a, const Formula& b) {
    return Binary(a, "/", b, kMultiply, a.value / b.value);
}
Formula Power(const Formula& base, const Formula& exponent) {
    return Binary(base, "^", exponent, kPower, std::pow(base.value, exponent.value));
}

Formula Less(const Formula& a, const Formula& b) {
    return Binary(a, "<", b, kCompare, a.value < b.value ? 1 : 0);
}
Formula AtLeast(const Formula& a, const Formula& b) {
    // A spreadsheet may take two numbers a few units in the last place apart for equal (it does
    // so when it subtracts or compares them), where the program tells them apart. Both are first
    // brought near 1 by subtracting the whole number just below a, which is exact, so that their
    // difference, taken last, is far enough from zero to be kept.
    const Formula below{QStringLiteral("(INT(") + a.text + QStringLiteral(")-1)"), 0, 9};
    const Formula near = Binary(a, "-", below, kAdd, 0);
    const Formula other = Binary(b, "-", below, kAdd, 0);
    const Formula difference = Binary(near, "-", other, kAdd, 0);
    return Binary(difference, ">=", Num(0), kCompare, a.value >= b.value ? 1 : 0);
}
Formula Equal(const Formula& a, const Formula& b) {
    return Binary(a, "=", b, kCompare, a.value == b.value ? 1 : 0);
}

Formula If(const Formula& condition, const Formula& whenTrue, const Formula& whenFalse) {
    return {QStringLiteral("IF(") + condition.text + QLatin1Char(',') + whenTrue.text +
                QLatin1Char(',') + whenFalse.text + QLatin1Char(')'),
            condition.value != 0 ? whenTrue.value : whenFalse.value, 9};
}

Formula Rounded(const Formula& x, int decimals) {
    const Formula scale = Power(Num(10), Num(decimals));
    const Formula scaled = (x + Num(0.5) / scale) * scale;
    const Formula whole{QStringLiteral("INT(") + scaled.text + QLatin1Char(')'),
                        std::floor(scaled.value), 9};
    // A spreadsheet may take a number a few units in the last place below a whole number for
    // that whole number (LibreOffice's INT does), where the program's Int gives the one below.
    // The guard undoes that: the distance to the whole number below INT's answer is computed
    // exactly (each subtraction is between numbers close enough to be exact, and the last one is
    // small enough that no spreadsheet takes the remainder for zero), and is below 1 exactly when
    // INT went one too high. Where INT is exact the guard is 0.
    const Formula below = whole - Num(1);
    const Formula distance = scaled - below - Num(0.984375) - Num(0.015625);
    const Formula guard = If(Less(distance, Num(0)), Num(1), Num(0));
    const Formula exact{
        QLatin1Char('(') + whole.text + QLatin1Char('-') + guard.text + QLatin1Char(')'),
        whole.value, 9};
    return exact / scale;
}

Formula Call(const QString& name, const QStringList& args, double value) {
    return {name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')'), value, 9};
}

}  // namespace quillon
