#pragma once
// A spreadsheet formula built together with the value it gives. Each operation writes the text a
// spreadsheet reads and computes the double the same operation gives in the program, in the same
// order, so a workbook's formulas can be checked against the program's figures before they are
// written. Operators bind as spreadsheets read them (^ before * and / before + and -, left to
// right); an operand of the same strength on the right is put in parentheses, so (a + b) + c and
// a + (b + c) stay apart: floating-point sums depend on their order.

#include <QString>
#include <QStringList>

namespace quillon {

struct Formula {
    QString text;      // without the leading "="
    double value = 0;  // what the formula gives
    int strength = 9;  // how strongly its outermost operator binds (9: an operand)
};

// A number, written so that reading it back gives the same double.
Formula Num(double v);
// A cell, a range or a workbook name whose value is known.
Formula Ref(const QString& address, double value);

Formula operator+(const Formula& a, const Formula& b);
Formula operator-(const Formula& a, const Formula& b);
Formula operator*(const Formula& a, const Formula& b);
Formula operator/(const Formula& a, const Formula& b);
Formula Power(const Formula& base, const Formula& exponent);

// Comparisons give 1 or 0. AtLeast keeps apart numbers that differ in their last places (of a
// magnitude of 64 and more) also where a spreadsheet would take them for equal.
Formula Less(const Formula& a, const Formula& b);
Formula AtLeast(const Formula& a, const Formula& b);
Formula Equal(const Formula& a, const Formula& b);
// IF(condition, then, else): the value of the branch the condition picks.
Formula If(const Formula& condition, const Formula& whenTrue, const Formula& whenFalse);

// The program's rounding, Int((x + 0.5 / 10^d) * 10^d) / 10^d with Int the largest whole number
// not above: halves round up, also below zero. A spreadsheet's ROUND rounds halves away from
// zero, so it is not used. Written INT(w) less a guard that is 1 where the spreadsheet's INT
// took a number just below a whole number for that whole number (see Formula.cpp).
Formula Rounded(const Formula& x, int decimals);

// A function call whose value the caller gives (a spreadsheet function the program has its own
// routine for, such as IRR).
Formula Call(const QString& name, const QStringList& args, double value);

// The shortest text that reads back as v ("0.1", "1E+20", "-2.5").
QString NumberText(double v);

}  // namespace quillon
