#pragma once
#include <QString>

// Signed whole numbers as the system reads them from texts: 32 bits
// wherever the program counts or steps, 64 bits where values and prices
// are only compared and subtracted (the reaction table).
namespace WholeNumber {

// Reads an optional sign and ASCII digits; anything else, the empty text, or
// a value beyond 32 bits raises "'%s' は整数ではありません".
int parse(const QString &text);

// The same, for a value of up to 64 bits.
qint64 parse64(const QString &text);

// Reads a text that may be empty; the empty text reads as 0.
int parseOrZero(const QString &text);

// Sum and difference that raise "整数のオーバーフロー" instead of wrapping.
int add(int a, int b);
int subtract(int a, int b);
qint64 subtract64(qint64 a, qint64 b);

} // namespace WholeNumber
