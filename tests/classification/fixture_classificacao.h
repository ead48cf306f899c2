#pragma once

#include <QDate>
#include <QString>

// The first checkpoint's test day (tests/checkpoints/fixture_ponto1.h) arrived at the final
// classification, for company 1:
// - records 9811 (badge 0501, sequence 1, DIA 9901 of 20 months, species 1 "Boi", age 9902),
//   9812 (0502, sequence 2, DIA 9902 of 30 months, species 2 "Vaca", age 9903) and 9813 (0503,
//   sequence 3, DIA 9903 without age, species 1, age 9903) of lot 9901, and 9821 (0504,
//   sequence 4, no DIA) of lot 9902;
// - weighings 99001, 99002, 99003 of lot 9901 at the line scale "BALANCA-TESTE" (120+121,
//   130+131, 140+141 kg), none for lot 9902; DIF scale "BALANCA-DIF";
// - stations "CLASSIF-TESTE" (line) and "CLASSIF-DIF" (DIF), printer port 1 "TSPRN";
// - destination types 9901 "Exportação", 9902 "Mercado Interno"; weight classes of species 1:
//   9901 up to 250 kg, 9902 above; products 9901 "CB01" (species 1) and 9902 "CV01" (species 2);
//   qualities graded by their own id (id_classificacao = id);
// - chamber 9901 (capacity 100) with addresses 9901 collective of 10, 9902 single, 9903 pallets,
//   9904 blocked for "Manutenção", 9905 collective not mixing products; chamber 9902 (capacity 1)
//   with address 9906;
// - plant parameters: whole carcass, classification before weighing, no address, no age panel,
//   method other than "C" (positional badge label), no label layout.
// With comEcoTrace the demo's EcoTrace accounts stay (the first checkpoint's day removes them).
QString sqlDiaClassificacao(const QDate& dia, bool comEcoTrace = false);
