#pragma once

#include <QDate>
#include <QString>

// A slaughter day for the line checkpoint's tests, on the given date, for company 1: destination
// "TST" (9901) where the DIA, sex, age, breed and reception motives disqualify; lot 9901 (sequence
// 1, 3 heads: 2 males, 1 female received, pen 9901) and lot 9902 (sequence 2, 2 heads); GTA 9901
// with four DIAs in lot 9901: 105500000000001 (M, 20 months, breed 9901),
// 105500000000002 (F, 30 months), 105500000000003 (M, no age) and 105500000000004 (pre-slaughter
// disqualified for "GTA-V"); age bands 91 (0–12), 92 (13–24), 93 (25–36), 94 (37–200); breeds
// 9901 (code 91) and 9902 (code 92); checkpoint parameters of company 1: badge point 1, method
// "C" (badges read, no identification label), comparison mode 2; no EcoTrace integration.
QString sqlDiaPonto1(const QDate& dia);
